#include "platform/core/random.hpp"

#include <algorithm>

namespace engine {
namespace {

RandomStream& shared() {
    static RandomStream stream{std::random_device{}()};
    return stream;
}

// Steps of a float range: 2^24 + 1 of them make both ends reachable with a float's precision.
constexpr std::uint32_t kFloatSteps = (1u << 24) + 1;

}  // namespace

std::uint32_t RandomStream::below(std::uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Draws under the threshold would make the low results more likely; there are fewer than bound.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t draw = engine_();
        if (draw >= threshold) {
            return draw % bound;
        }
    }
}

int RandomStream::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + below(span));
}

float RandomStream::range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) {
        return minInclusive;
    }
    const double t = static_cast<double>(below(kFloatSteps)) / (kFloatSteps - 1);
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

double RandomStream::unit() {
    // 27 + 26 bits, as the generator's authors make a 53-bit double.
    const std::uint32_t high = engine_() >> 5;
    const std::uint32_t low = engine_() >> 6;
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

bool RandomStream::chance(double p) {
    return unit() < p;
}

int Random::range(int minInclusive, int maxExclusive) {
    return shared().range(minInclusive, maxExclusive);
}

float Random::range(float minInclusive, float maxInclusive) {
    return shared().range(minInclusive, maxInclusive);
}

float Random::value() {
    return range(0.0f, 1.0f);
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

void Random::seed(std::uint32_t seed) {
    shared().seed(seed);
}

}  // namespace engine
