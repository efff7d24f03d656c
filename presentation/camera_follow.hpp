#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Keeps its object (a camera) at a fixed offset from `target`: x follows at once, y and z ease after it
// with a critically damped spring. Moves in the physics step. Without a target it stays put.
class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    // Smoothing time of the y and z axes, in seconds.
    float SmoothTime = 0.1f;

    // Follows `trans` from now on, at the offset the two have at this moment.
    void SetTarget(engine::GameObject& trans);

    // Takes the offset from the target set in the scene, if any.
    void start() override;
    void fixedUpdate() override;

private:
    engine::Vec3 offset{0, 0, 0};
    float yVelocity = 0;
    float zVelocity = 0;
};

// Critically damped smoothing of current towards target over smoothTime seconds, carrying velocity from
// call to call; it never overshoots the target. A deltaTime of 0 or less leaves current as it is.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace game
