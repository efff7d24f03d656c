#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/animator.hpp"

namespace game {

// A set of animation states for an animator, as an animation controller asset holds them: the first
// state plays from the start.
struct AnimatorController {
    std::string name;
    std::vector<std::pair<std::string, engine::AnimationClip>> states;

    // Adds the states to the animator (replacing clips of the same names) and plays the first one.
    void ApplyTo(engine::Animator& animator) const;
};

// Gives the animator on its own object one of runtimeAnimatorControllers, picked uniformly at start.
// With no animator or an empty list it logs a warning and changes nothing.
class RandomAnimatorController : public engine::Component {
public:
    std::vector<AnimatorController> runtimeAnimatorControllers;

    void start() override;
};

}  // namespace game
