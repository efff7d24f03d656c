/*
 * Checks an emulator that turns mouse wheel notches into a two-finger pinch. wheel() starts a
 * pinch or changes a running one, and each step() stands for one frame and returns the fingers
 * that are down. They land first, then move, and one last step returns an empty list to lift them.
 */
#include "app/pinch_emulator.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace app {
namespace {

// Measures along x alone, which is the whole gap only while both fingers share the same y. at()
// throws if fewer than two are down.
float gapOf(const std::vector<PinchEmulator::Finger>& fingers) {
    return std::abs(fingers.at(1).second.x - fingers.at(0).second.x);
}

TEST(PinchEmulator, IdleReportsNothing) {
    PinchEmulator pinch;
    EXPECT_FALSE(pinch.active());
    EXPECT_TRUE(pinch.step().empty());
    pinch.wheel({100, 100}, 0);
    EXPECT_FALSE(pinch.active());
}

TEST(PinchEmulator, WheelUpSpreadsTwoFingersAroundThePointerThenLifts) {
    PinchEmulator pinch;
    const engine::Vec2 centre{270, 480};
    pinch.wheel(centre, 1);
    ASSERT_TRUE(pinch.active());

    auto fingers = pinch.step();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_NE(fingers[0].first, fingers[1].first);
    EXPECT_EQ((fingers[0].second + fingers[1].second) / 2.0f, centre);
    float gap = gapOf(fingers);
    EXPECT_FLOAT_EQ(gap, PinchEmulator::kStartGap) << "the fingers land before they move";

    for (int i = 0; i < PinchEmulator::kFramesPerNotch; ++i) {
        fingers = pinch.step();
        ASSERT_EQ(fingers.size(), 2u);
        EXPECT_GT(gapOf(fingers), gap) << "frame " << i;
        gap = gapOf(fingers);
    }
    EXPECT_TRUE(pinch.active()) << "one more frame lifts the fingers";
    EXPECT_TRUE(pinch.step().empty());
    EXPECT_FALSE(pinch.active());
}

TEST(PinchEmulator, WheelDownPinchesButFingersNeverCross) {
    PinchEmulator pinch;
    // 100 notches ask for more than the gap can shrink, so it ends at the minimum and stays there;
    // hence EXPECT_LE below.
    pinch.wheel({0, 0}, -100);
    float gap = gapOf(pinch.step());
    for (int i = 0; i < 40; ++i) {
        const float next = gapOf(pinch.step());
        EXPECT_LE(next, gap);
        EXPECT_GE(next, PinchEmulator::kMinimumGap);
        gap = next;
    }
    EXPECT_FLOAT_EQ(gap, PinchEmulator::kMinimumGap);
}

TEST(PinchEmulator, NotchDuringAPinchTurnsItWithoutLifting) {
    PinchEmulator pinch;
    pinch.wheel({0, 0}, 1);
    // This step only lands the fingers; the next one moves them.
    pinch.step();
    const float spread = gapOf(pinch.step());
    pinch.wheel({0, 0}, -1);
    const float pinched = gapOf(pinch.step());
    EXPECT_LT(pinched, spread);
}

}  // namespace
}  // namespace app
