#pragma once

#include "platform/core/component.hpp"

namespace game {

// A syrup coverage point over the pancake: a trigger that latches IsCollidedWithFiller at its first
// contact with a collider tagged "Syrup". Nothing judges coverage; the flag only ever goes to true.
class SyrupPoints : public engine::Component {
public:
    static constexpr const char* kSyrupTag = "Syrup";

    bool IsCollidedWithFiller = false;

    void onTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
