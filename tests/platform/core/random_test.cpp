/*
 * Pins the exact numbers a seed gives and checks the bounds, degenerate arguments and evenness of
 * RandomStream's draws. Each test builds its own stream from a fixed seed, so a failure repeats
 * exactly.
 */
#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace engine {
namespace {

// The same seed gives these numbers on the desktop and in the browser build (whose standard library's
// distributions differ): a replayed --seed run depends on it.
TEST(RandomStream, ASeedMakesTheSameNumbersOnEveryPlatform) {
    // Every draw moves the stream on, so the order of these calls is pinned too.
    RandomStream random(7);
    EXPECT_EQ(random.below(10), 5u);
    EXPECT_EQ(random.below(10), 2u);
    EXPECT_EQ(random.below(10), 1u);
    EXPECT_EQ(random.below(10), 6u);
    EXPECT_EQ(random.range(-5, 5), -2);
    EXPECT_EQ(random.range(1000, 1000000), 641347);
    EXPECT_FLOAT_EQ(random.range(0.0f, 1.0f), 0.207075f);
    EXPECT_FLOAT_EQ(random.range(-2.5f, 2.5f), 0.648647249f);
    EXPECT_DOUBLE_EQ(random.unit(), 0.97798951199660267);
    EXPECT_FALSE(random.chance(0.5));
}

TEST(RandomStream, DrawsStayInTheirRanges) {
    RandomStream random(11);
    for (int i = 0; i < 2000; ++i) {
        const int whole = random.range(-3, 4);
        EXPECT_TRUE(whole >= -3 && whole < 4) << whole;
        // The width of this range, 2^32 - 1, does not fit in an int, so max - min must not be
        // computed in one.
        const int wide = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const float real = random.range(-1.5f, 2.0f);
        EXPECT_TRUE(real >= -1.5f && real <= 2.0f) << real;
        const double unit = random.unit();
        EXPECT_TRUE(unit >= 0.0 && unit < 1.0) << unit;
    }
}

TEST(RandomStream, EmptyRangesAndCertainChances) {
    RandomStream random(3);
    EXPECT_EQ(random.below(0), 0u);
    EXPECT_EQ(random.below(1), 0u);
    EXPECT_EQ(random.range(5, 5), 5);
    // Reversed bounds count as empty and give the first argument.
    EXPECT_EQ(random.range(5, 2), 5);
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.range(2.5f, -1.0f), 2.5f);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(random.chance(1.0));
        EXPECT_FALSE(random.chance(0.0));
    }
}

TEST(RandomStream, EveryValueOfASmallRangeComesUpAboutEquallyOften) {
    RandomStream random(5);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        ++counts[random.below(3)];
    }
    for (int count : counts) {
        // 30000 draws over 3 values average 10000 each with a standard deviation near 82, so 400
        // leaves almost five deviations.
        EXPECT_NEAR(count, 10000, 400);
    }
}

}  // namespace
}  // namespace engine
