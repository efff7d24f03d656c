/*
 * Compares the other object's tag with three allowed ones; on a mismatch it destroys its own
 * object, not the other.
 */
#include "kitchen/check_pancake.hpp"

#include "kitchen/pancake.hpp"
#include "platform/core/game_object.hpp"

namespace game {

void CheckPancake::onCollisionEnter(engine::GameObject& other) {
    if (other.compareTag(Pancake::kPancakeTag) || other.compareTag(Pancake::kOnPancakeTag) ||
        other.compareTag(Pancake::kLiquidsTag)) {
        return;
    }
    gameObject().destroy();
}

}  // namespace game
