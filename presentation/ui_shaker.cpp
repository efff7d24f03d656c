/*
 * Runs an endless wobble as three timed swings and a rest, writing the world z angle and passing x
 * and y back as read. Starting and pausing share one task handle, and onEnable copies the delay
 * that the loop waits on.
 */
#include "presentation/ui_shaker.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/phase.hpp"

namespace game {

void UIShaker::StartEffect() {
    effectTask.stop();
    effectTask = startTask(StartRotate());
}

void UIShaker::PauseEffect() {
    effectTask.stop();
    transform().setRotation(engine::Quat(1, 0, 0, 0));
}

void UIShaker::onEnable() {
    delayWait = delay;
    if (startAutomaticly) {
        StartEffect();
    }
}

void UIShaker::onDisable() {
    PauseEffect();
}

engine::Task UIShaker::StartRotate() {
    for (;;) {
        for (int index = 0; index < 3; ++index) {
            const Swing swing = swingOf(index);
            for (Phase phase(swing.length); phase.running();) {
                setAngle(blend(swing.from, swing.to, phase.advance(time().unscaledDeltaTime())));
                co_await engine::nextFrame();
            }
        }
        co_await engine::waitRealSeconds(delayWait);
    }
}

// The settings are read as each phase begins, as the other effects do.
UIShaker::Swing UIShaker::swingOf(int index) const {
    // With duration 2, fromAngle -10 and toAngle 10, the swings are 0 to -10 in 0.5 s, -10 to 10
    // in 1 s and 10 to 0 in 0.5 s. Each starts where the last ended.
    switch (index) {
        case 0:
            return {0.0f, fromAngle, duration * 0.25f};
        case 1:
            return {fromAngle, toAngle, duration * 0.5f};
        default:
            return {toAngle, 0.0f, duration * 0.25f};
    }
}

void UIShaker::setAngle(float degrees) {
    const engine::Vec3 euler = transform().eulerAngles();
    transform().setEulerAngles({euler.x, euler.y, degrees});
}

}  // namespace game
