#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/ui/ui_image.hpp"

namespace game {

// On each enable, fades `image` in from transparent black to opaque white over timeTo seconds, out
// again over timeTo, then hides its own object. Runs on real time, so it completes while the game is
// paused. Without an image it logs a warning and does nothing.
class AnimateImageAlpha : public engine::Component {
public:
    float timeTo = 0.5f;
    engine::Ref<engine::UiImage> image;

    void onEnable() override;

private:
    engine::Task AnimateImageA();
};

}  // namespace game
