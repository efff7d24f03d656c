/*
 * Filters contacts by tag and freezes the body on a matching one; without a Rigidbody the contact
 * has no effect.
 */
#include "kitchen/sweet.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"

namespace game {

void Sweet::onCollisionEnter(engine::GameObject& other) {
    if (!other.compareTag(kPancakeTag)) {
        return;
    }
    if (auto* body = getComponent<engine::Rigidbody>()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
}

}  // namespace game
