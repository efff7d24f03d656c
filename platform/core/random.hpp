#pragma once

#include <cstdint>

#include "platform/core/math.hpp"

namespace engine {

// The shared random generator. Unseeded (random) in the game; seeded by tests and by --seed to replay a run.
class Random {
public:
    // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Real number in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // Real number in [0, 1].
    static float value();
    static Vec3 insideUnitSphere();
    static void seed(std::uint32_t seed);
};

}  // namespace engine
