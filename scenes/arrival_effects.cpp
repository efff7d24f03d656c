/*
 * Two effects that act from onEnable and only once their Mark has passed: one lowers its object
 * over several frames in a task, the other fires a flash and a camera shake at once.
 */
#include "scenes/arrival_effects.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/camera_shake.hpp"

namespace game {

void DropIn::onEnable() {
    if (Mark && Mark->Passed()) {
        startTask(drop());
    }
}

engine::Task DropIn::drop() {
    engine::Transform& t = transform();
    const engine::Vec3 place = t.localPosition();
    for (double elapsed = 0; elapsed < Seconds; elapsed += time().deltaTime()) {
        // Falling from rest: it picks up speed and lands hard.
        const float fallen = static_cast<float>(elapsed / Seconds);
        // Halfway through, a quarter of the drop is done: with a Height of 1.2 the object is still
        // 0.9 up.
        t.setLocalPosition(place + engine::Vec3(0.0f, Height * (1.0f - fallen * fallen), 0.0f));
        co_await engine::nextFrame();
    }
    // The loop ends before the drop is complete, so the exact place is set here.
    t.setLocalPosition(place);
    if (CameraShake* shake = CameraShake::instance.get()) {
        shake->WeakShake();
    }
}

void RevealFlash::onEnable() {
    if (!Mark || !Mark->Passed()) {
        return;
    }
    if (Flash) {
        Flash->Gold();
    }
    if (CameraShake* shake = CameraShake::instance.get()) {
        shake->ShakeItDeath();
    }
}

}  // namespace game
