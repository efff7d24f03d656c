#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "presentation/ui_effect.hpp"

namespace game {

// A flip-book that fades away: every frame for `duration` seconds of game time the image shows the next
// of `sprites` while its colour fades from opaque to transparent white; then the object hides itself.
// The next sprite to show is kept between runs, so showing the object again goes on from the sprite
// after the last one shown. Without an image or sprites it logs a warning and does nothing.
class UITextureAnimate : public engine::Component, public IUiEffect {
public:
    std::vector<engine::UiSprite> sprites;
    float duration = 1.5f;
    engine::Ref<engine::UiImage> image;

    // Starts a run; it keeps no handle, so a run cannot be paused.
    void StartEffect() override;
    // Does nothing.
    void PauseEffect() override {}

    void onEnable() override;

    // Index of the next sprite to show.
    int CurrentNumber() const { return currentNumber; }

private:
    engine::Task AnimatTxture();

    int currentNumber = 0;
};

}  // namespace game
