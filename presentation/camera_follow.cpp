/*
 * Stores the offset between camera and target, then in each physics step aims for target plus
 * offset, copying x and passing y and z through smoothDamp. Each smoothed axis has its own
 * velocity, which must survive between steps for the motion to stay continuous.
 */
#include "presentation/camera_follow.hpp"

#include <algorithm>

#include "platform/core/time.hpp"

namespace game {

void CameraFollow::SetTarget(engine::GameObject& trans) {
    target = trans;
    offset = transform().position() - trans.transform().position();
}

void CameraFollow::start() {
    if (target) {
        offset = transform().position() - target->transform().position();
    }
}

void CameraFollow::fixedUpdate() {
    if (!target) {
        return;
    }
    const engine::Vec3 goal = target->transform().position() + offset;
    const engine::Vec3 current = transform().position();
    const float step = time().deltaTime();
    transform().setPosition({goal.x, smoothDamp(current.y, goal.y, yVelocity, SmoothTime, step),
                             smoothDamp(current.z, goal.z, zVelocity, SmoothTime, step)});
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) {
        return current;
    }
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    // A spring with damping ratio 1, stepped with a polynomial fit of exp(-omega * dt).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // With smoothTime 0.1 and deltaTime 0.02, omega is 20, x is 0.4 and decay about 0.670. From
    // rest at 0 towards 1 that gives an output of about 0.06.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when the step has passed the target: going from 0 to 1, an output of 1.02
    // gives true on both, so the result is pinned to 1 and the velocity dropped.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace game
