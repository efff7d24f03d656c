/*
 * Steps an image through a list of sprites, one a frame, while fading it out, then deactivates the
 * object. Enabling starts the coroutine once the image and sprite list are found present, and the
 * coroutine checks both again each frame.
 */
#include "presentation/ui_texture_animate.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/phase.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void UITextureAnimate::StartEffect() {
    if (!image) {
        warnMissingReference(*this, "UITextureAnimate", "image");
        return;
    }
    if (sprites.empty()) {
        warnMissingReference(*this, "UITextureAnimate", "sprites");
        return;
    }
    startTask(AnimatTxture());
}

void UITextureAnimate::onEnable() {
    StartEffect();
}

engine::Task UITextureAnimate::AnimatTxture() {
    const engine::Color transparentWhite{1, 1, 1, 0};
    for (float elapsed = 0; elapsed < duration;) {
        if (!image || sprites.empty()) {
            co_return;
        }
        // The list may have shrunk since the index was stored: index 5 with 3 sprites left becomes
        // 2.
        currentNumber %= static_cast<int>(sprites.size());
        image->setSprite(sprites[currentNumber]);
        currentNumber = (currentNumber + 1) % static_cast<int>(sprites.size());
        image->setColor(blend(engine::Color::white, transparentWhite, engine::clamp01(elapsed / duration)));
        elapsed += time().deltaTime();
        co_await engine::nextFrame();
    }
    gameObject().setActive(false);
}

}  // namespace game
