/*
 * Filters trigger contacts by tag; a repeated contact only sets the flag again.
 */
#include "kitchen/syrup_points.hpp"

#include "platform/core/game_object.hpp"

namespace game {

void SyrupPoints::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag(kSyrupTag)) {
        IsCollidedWithFiller = true;
    }
}

}  // namespace game
