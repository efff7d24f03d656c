#pragma once

#include "platform/core/component.hpp"

namespace game {

// A topping piece. It freezes its body completely where it first touches the pancake (an object tagged
// "Pancake"), so it stays on it; touching anything else changes nothing. Needs a Rigidbody on its object.
class Sweet : public engine::Component {
public:
    static constexpr const char* kPancakeTag = "Pancake";

    void onCollisionEnter(engine::GameObject& other) override;
};

}  // namespace game
