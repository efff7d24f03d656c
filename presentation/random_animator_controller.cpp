/*
 * At start one controller is drawn at random and copied state by state into the object's animator.
 */
#include "presentation/random_animator_controller.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

// All states are added before the first is played; an empty set leaves the animator as it was.
void AnimatorController::ApplyTo(engine::Animator& animator) const {
    for (const auto& [state, clip] : states) {
        animator.addState(state, clip);
    }
    if (!states.empty()) {
        animator.play(states.front().first);
    }
}

void RandomAnimatorController::start() {
    auto* animator = getComponent<engine::Animator>();
    if (!animator) {
        warnMissingComponent(*this, "RandomAnimatorController", "an Animator");
        return;
    }
    if (runtimeAnimatorControllers.empty()) {
        warnMissingReference(*this, "RandomAnimatorController", "runtimeAnimatorControllers");
        return;
    }
    // The empty list was ruled out above, since the draw needs a valid index: three controllers
    // allow 0, 1 and 2.
    const int pick = engine::Random::range(0, static_cast<int>(runtimeAnimatorControllers.size()));
    runtimeAnimatorControllers[pick].ApplyTo(*animator);
}

}  // namespace game
