#pragma once

#include "platform/core/component.hpp"

namespace game {

// For physics objects around the pancake: a collision with anything that is not the pancake, a topping on
// it or a drop ("Pancake", "OnPancake", "liquids") destroys this component's object.
class CheckPancake : public engine::Component {
public:
    void onCollisionEnter(engine::GameObject& other) override;
};

}  // namespace game
