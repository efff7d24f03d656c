#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// Balances and counters are 32-bit in the save file. A sum that would pass the limits stops at them: a
// wrapped balance would turn a rich player poor (or the other way round) for good.
constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t change) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Any int32 plus a change clamped to twice the int32 range cannot overflow 64 bits.
    const std::int64_t bounded = std::clamp(change, 2 * kMin, 2 * kMax);
    return static_cast<std::int32_t>(std::clamp(value + bounded, kMin, kMax));
}

}  // namespace game
