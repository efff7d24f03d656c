#pragma once

#include "platform/core/component.hpp"

namespace game {

// A topping shaker of the topping stage, one per shaker. The plate's judgement and the payout read only
// this mark of the shaker that was used last.
class Sweeter : public engine::Component {
public:
    // Locked behind a rewarded advertisement; its topping is judged and paid as special.
    bool IsSpecialSweeter = false;
};

}  // namespace game
