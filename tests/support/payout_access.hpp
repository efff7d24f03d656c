#pragma once

#include <cstdint>

#include "kitchen/pancake_level_manager.hpp"

namespace game {

// The verdict count is the judgement's to set; payout tests set it as the judgement would leave it.
struct PayoutTestAccess {
    static void setCorrectItems(PancakeLevelManager& level, std::int32_t count) {
        level.NumberOfCorrectItems = count;
    }
};

}  // namespace game
