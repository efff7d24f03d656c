/*
 * Reads the target's position afresh each frame, so the orbit follows it.
 */
#include "presentation/rotate_around.hpp"

namespace game {

void RotateAround::update() {
    if (!target) {
        return;
    }
    transform().rotateAround(target->transform().position(), engine::kUp, speed);
}

}  // namespace game
