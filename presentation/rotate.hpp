#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace game {

// Turns its object about `axis`, in the object's own axes, at `speed` degrees per second of game time.
class Rotate : public engine::Component {
public:
    engine::Vec3 axis{0, 1, 0};
    float speed = 10;

    // A zero axis turns nothing.
    void update() override;
};

}  // namespace game
