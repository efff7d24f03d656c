#include "platform/core/random.hpp"

#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

}  // namespace

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    // uniform_real_distribution is half-open; nextafter makes the upper bound reachable.
    return std::uniform_real_distribution<float>(
        minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f))(generator());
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
    generator().seed(seed);
}

}  // namespace engine
