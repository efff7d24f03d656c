/*
 * Adds a small local turn each frame, scaled by the frame's delta.
 */
#include "presentation/rotate.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace game {

void Rotate::update() {
    if (glm::length(axis) < 1e-6f) {
        return;
    }
    const engine::Quat turn = engine::angleAxis(speed * time().deltaTime(), axis);
    // Multiplying on the right applies the turn in the object's own axes.
    transform().setLocalRotation(transform().localRotation() * turn);
}

}  // namespace game
