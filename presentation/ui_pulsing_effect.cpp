/*
 * Drives a scale pulse as a coroutine that takes one step a frame until its handle is stopped.
 * Enabling copies the rest length and may start the loop; disabling goes through PauseEffect.
 * Starting and pausing share the one task handle.
 */
#include "presentation/ui_pulsing_effect.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/phase.hpp"

namespace game {

void UIPulsingEffect::StartEffect() {
    // The old loop is stopped while the handle still refers to it, because the next line
    // overwrites the handle.
    effectTask.stop();
    effectTask = startTask(StartRotate());
}

void UIPulsingEffect::PauseEffect() {
    effectTask.stop();
    transform().setRotation(engine::Quat(1, 0, 0, 0));
}

void UIPulsingEffect::ChangeDuration(float newDuration, float newDelay) {
    duration = newDuration;
    delay = newDelay;
}

void UIPulsingEffect::onEnable() {
    delayWait = delay;
    if (startAutomaticly) {
        StartEffect();
    }
}

void UIPulsingEffect::onDisable() {
    PauseEffect();
}

engine::Task UIPulsingEffect::StartRotate() {
    for (;;) {
        // With a duration of 2, growing gets 1 second and shrinking the other.
        for (Phase grow(duration * 0.5f); grow.running();) {
            setScale(blend(1.0f, scaleMultiplier, grow.advance(time().deltaTime())));
            co_await engine::nextFrame();
        }
        for (Phase shrink(duration * 0.5f); shrink.running();) {
            setScale(blend(scaleMultiplier, 1.0f, shrink.advance(time().deltaTime())));
            co_await engine::nextFrame();
        }
        co_await engine::waitSeconds(delayWait);
    }
}

void UIPulsingEffect::setScale(float scale) {
    transform().setLocalScale(engine::Vec3(scale));
}

}  // namespace game
