#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/ui/ui_image.hpp"
#include "presentation/ui_effect.hpp"

namespace game {

// A spinning pop-in: over `duration` seconds of game time the image's rectangle grows from nothing
// towards full size while it spins about its z axis, fast at first and slowing to a stop (about 562
// degrees in all with the default 1.5 s). Runs once per enable or StartEffect; the scale stops just
// below 1. Without an image it logs a warning and does nothing.
class UIRotateScale : public engine::Component, public IUiEffect {
public:
    float duration = 1.5f;
    engine::Ref<engine::UiImage> image;

    // Starts the pop-in from the beginning; one already running is replaced.
    void StartEffect() override;
    // Stops the pop-in where it is; nothing is reset.
    void PauseEffect() override;

    void onEnable() override;
    void onDisable() override;

private:
    engine::Task AnimatTxture();

    engine::TaskHandle effectTask;
};

}  // namespace game
