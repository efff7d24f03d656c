#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/render/animator.hpp"

namespace engine::clips {

// Ready-made clips for Animator::addState.

// Sets the local scale to a blend from atZero (parameter 0) to atOne (parameter 1), unclamped, so a
// growing amount keeps growing the object.
AnimationClip scaleByParameter(std::string parameter, Vec3 atZero, Vec3 atOne);

// Moves the object up and down about where it was when the state started:
// height * sin(2π · cyclesPerSecond · state time).
AnimationClip bob(float height, float cyclesPerSecond);

// Turns the object about a local axis by degreesPerSecond times the parameter's value each second.
AnimationClip rotateByParameter(std::string parameter, Vec3 axis, float degreesPerSecond);

// Does nothing: a resting state to switch to.
AnimationClip idle();

}  // namespace engine::clips
