/*
 * The flag is set before the level manager is told, so repeated contacts add one count at most
 * until something clears it.
 */
#include "kitchen/filler_collision_point.hpp"

#include "kitchen/filler.hpp"
#include "kitchen/pancake_level_manager.hpp"

namespace game {

void FillerCollisionPoint::onTriggerEnter(engine::GameObject& other) {
    if (IsCollidedWithFiller || !other.compareTag(Filler::kFillerTag)) {
        return;
    }
    IsCollidedWithFiller = true;
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        level->UpdateNumberOfFilledPoints();
    }
}

}  // namespace game
