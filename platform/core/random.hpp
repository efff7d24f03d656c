#pragma once

#include <cstdint>
#include <random>

#include "platform/core/math.hpp"

namespace engine {

// Random numbers from a seed that come out the same on every platform: std::mt19937 is specified to the
// bit, and the draws are our own, because the standard library's distributions differ between
// libraries (the desktop's libstdc++ and the browser build's libc++).
class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // Whole number in [0, bound), without bias; 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound);
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Real number in [minInclusive, maxInclusive], both ends reachable; minInclusive when the range is
    // empty.
    float range(float minInclusive, float maxInclusive);
    // Real number in [0, 1) with 53 random bits.
    double unit();
    // True with chance p; never for p <= 0, always for p >= 1.
    bool chance(double p);

private:
    std::mt19937 engine_;
};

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
