#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/ui_image.hpp"

namespace game {

// Flashes an image from one colour to another and back, `duration` seconds of game time each way: a
// damage flash and a gold flash with their own colour pairs. The clock lives in the component, so a
// flash started while another runs restarts the shared clock and both then advance it.
class DamageImageEffect : public engine::Component {
public:
    float duration = 0.2f;
    // Taken from the own object at start (or at the first flash) when unset.
    engine::Ref<engine::UiImage> myimage;
    engine::Color myColor = engine::Color::clear;
    engine::Color colorTranspaarent = engine::Color::clear;
    engine::Color myColor2 = engine::Color::clear;
    engine::Color colorTranspaarent2 = engine::Color::clear;

    // Restarts the clock and flashes colorTranspaarent -> myColor -> back.
    void DamageEffect();
    // Restarts the clock and flashes colorTranspaarent2 -> myColor2 -> back.
    void GoldEffect();

    void start() override;

private:
    engine::Task TakeDamageEffect(engine::Color first, engine::Color second);
    void flash(engine::Color first, engine::Color second);
    bool findImage();

    float currentTime = 0;
};

}  // namespace game
