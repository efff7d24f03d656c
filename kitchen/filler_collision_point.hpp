#pragma once

#include "platform/core/component.hpp"

namespace game {

// One coverage point over the pan. Its flag is cleared when filling starts and latched by the first
// trigger contact with the dispenser's "Filler" collider; nothing in the game reads it.
class FillerCollisionPoint : public engine::Component {
public:
    bool IsCollidedWithFiller = false;

    void onTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
