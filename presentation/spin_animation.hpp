#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Swings ItemToSpin's world rotation to (0, 0, 180) degrees the shortest way and back, 5 s each way,
// linearly, for ever, from start. Without ItemToSpin it logs a warning and does nothing.
class SpinAnimation : public engine::Component {
public:
    engine::Ref<engine::GameObject> ItemToSpin;

    void start() override;
};

}  // namespace game
