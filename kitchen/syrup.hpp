#pragma once

#include "platform/core/component.hpp"

namespace game {

// A syrup bottle of the syrup stage, one per bottle. The plate's judgement and the payout read only
// these two marks of the bottle that was used last.
class Syrup : public engine::Component {
public:
    // Locked behind a rewarded advertisement, anew for each customer; its syrup is judged and paid as
    // special.
    bool IsSpecialSyrup = false;
    // The hot-sauce bottle, which no order asks for.
    bool IsHotSauce = false;
};

}  // namespace game
