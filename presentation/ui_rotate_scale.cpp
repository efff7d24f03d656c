/*
 * Plays a one-shot pop-in as a coroutine that adds a turn and sets a growing scale once a frame.
 * Enabling starts it and disabling stops it, both through the shared task handle.
 */
#include "presentation/ui_rotate_scale.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void UIRotateScale::StartEffect() {
    effectTask.stop();
    if (!image) {
        warnMissingReference(*this, "UIRotateScale", "image");
        return;
    }
    effectTask = startTask(AnimatTxture());
}

void UIRotateScale::PauseEffect() {
    effectTask.stop();
}

void UIRotateScale::onEnable() {
    StartEffect();
}

void UIRotateScale::onDisable() {
    PauseEffect();
}

engine::Task UIRotateScale::AnimatTxture() {
    for (float elapsed = 0; elapsed < duration && image;) {
        engine::Transform& rect = image->transform();
        const float delta = time().deltaTime();
        // At the default 1.5 s the rate starts at 750 degrees per second and is 375 halfway, at
        // 0.75 s.
        const float spin = delta * (duration - elapsed) * 500.0f;
        rect.setLocalRotation(rect.localRotation() * engine::angleAxis(spin, engine::kForward));
        rect.setLocalScale(engine::Vec3(engine::clamp01(elapsed / duration)));
        elapsed += delta;
        co_await engine::nextFrame();
    }
}

}  // namespace game
