#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Orbits its object about the world up axis through `target`, by `speed` degrees every frame: a fixed
// angle per frame, so the orbit runs faster at a higher frame rate and stands still only when frames do.
// Without a target it stays put.
class RotateAround : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float speed = 1;

    void update() override;
};

}  // namespace game
