/*
 * Builds clips as lambdas that capture their settings by value, so they stay valid after the
 * factory returns. Parameters are looked up by name on each run, so a change shows in the next
 * frame.
 */
#include "platform/render/animator_clips.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"

namespace engine::clips {

AnimationClip scaleByParameter(std::string parameter, Vec3 atZero, Vec3 atOne) {
    return [parameter = std::move(parameter), atZero, atOne](Animator& animator, GameObject& object, float) {
        const float t = animator.getFloat(parameter);
        // Sets the scale outright instead of adding to it: from 1 to 3, a parameter of 0.5 gives 2
        // and a parameter of 2 gives 5.
        object.transform().setLocalScale(atZero + (atOne - atZero) * t);
    };
}

AnimationClip bob(float height, float cyclesPerSecond) {
    // Moves by the change of the offset since the last frame, so the clip keeps no state of its own and
    // one clip may be shared by many animators.
    return [height, cyclesPerSecond](Animator& animator, GameObject& object, float deltaTime) {
        const float omega = 2.0f * 3.14159265358979f * cyclesPerSecond;
        const float now = animator.stateTime();
        // The steps add up to height * sin(omega * now): with height 2 and 0.5 cycles per second,
        // the object is 2 above its start after half a second.
        const float step = height * (std::sin(omega * now) - std::sin(omega * (now - deltaTime)));
        object.transform().setLocalPosition(object.transform().localPosition() + Vec3(0.0f, step, 0.0f));
    };
}

AnimationClip rotateByParameter(std::string parameter, Vec3 axis, float degreesPerSecond) {
    const float length = glm::length(axis);
    // An axis of zero length cannot be normalized, so the up axis stands in for it.
    const Vec3 unit = length > 0.0f ? axis / length : kUp;
    return [parameter = std::move(parameter), unit, degreesPerSecond](Animator& animator, GameObject& object,
                                                                      float deltaTime) {
        const float degrees = degreesPerSecond * animator.getFloat(parameter) * deltaTime;
        Transform& t = object.transform();
        // Multiplying on the right turns about the object's own axis; on the left it would be the
        // parent's.
        t.setLocalRotation(t.localRotation() * angleAxis(degrees, unit));
    };
}

AnimationClip idle() {
    // Has to be a real function, since addState refuses an empty one.
    return [](Animator&, GameObject&, float) {};
}

}  // namespace engine::clips
