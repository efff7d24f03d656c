/*
 * Runs UIShaker on a badge and samples its z angle frame by frame. One swing goes from 0 to
 * fromAngle, up to toAngle and back to 0 within duration, then rests for delay before the next; it
 * keeps going with the time scale at 0. PauseEffect and switching the badge off both reset the
 * whole rotation. With startAutomaticly set, enabling the badge starts the swing without a call to
 * StartEffect.
 */
#include "presentation/ui_shaker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct ShakerFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* badge = nullptr;
    UIShaker* shaker = nullptr;

    void SetUp() override {
        h.load([&](engine::Scene& s) {
            badge = &s.createObject("ad badge");
            shaker = &badge->addComponent<UIShaker>();
            shaker->duration = 0.4f;
            shaker->delay = 0.5f;
            shaker->fromAngle = -10;
            shaker->toAngle = 10;
        });
        h.step();
    }
    // The z angle in (-180, 180].
    float angle() const { return engine::deltaAngle(0, badge->transform().eulerAngles().z); }
};

TEST_F(ShakerFixture, SwingsFromZeroToFromAngleToToAngleAndBackInOneDurationThenRests) {
    shaker->StartEffect();
    // StartEffect has already drawn the first frame, so angles[i] is the angle after i + 1 frames.
    std::vector<float> angles{angle()};
    for (int i = 0; i < 23; ++i) {  // 0.4 s is 24 frames
        h.step();
        angles.push_back(angle());
    }
    const auto lowest = std::min_element(angles.begin(), angles.end());
    const auto highest = std::max_element(angles.begin(), angles.end());
    EXPECT_NEAR(*lowest, -10, 1e-3);
    EXPECT_NEAR(*highest, 10, 1e-3);
    // Compares places in the list, not angles.
    EXPECT_LT(lowest, highest);         // down first, then up
    EXPECT_NEAR(angles[5], -10, 1e-3);  // a quarter of 0.4 s is 6 frames
    EXPECT_NEAR(angles[17], 10, 1e-3);
    EXPECT_NEAR(angles.back(), 0, 1e-3);

    // 0.45 s is within the 0.5 s delay, and the 0.1 s after it goes past the end.
    h.stepSeconds(0.45);
    EXPECT_NEAR(angle(), 0, 1e-3);  // resting the delay
    h.stepSeconds(0.1);
    EXPECT_LT(angle(), -1);  // the next swing has begun
}

TEST_F(ShakerFixture, KeepsTheXAndYAnglesAsTheyWere) {
    badge->transform().setEulerAngles({20, 40, 0});
    shaker->StartEffect();
    h.step(4);
    const engine::Vec3 euler = badge->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 20, 1e-2);
    EXPECT_NEAR(euler.y, 40, 1e-2);
    EXPECT_LT(engine::deltaAngle(0, euler.z), -1);
}

TEST_F(ShakerFixture, RunsOnRealTimeWhileTheGameIsPaused) {
    h.time().setTimeScale(0);
    shaker->StartEffect();  // the first step runs at once
    // Six frames with the one from StartEffect, a quarter of the 0.4 s swing.
    h.step(5);
    EXPECT_NEAR(angle(), -10, 1e-3);
}

TEST_F(ShakerFixture, PauseAndDisableStopTheSwingAndClearTheRotation) {
    shaker->StartEffect();
    h.step(3);
    shaker->PauseEffect();
    EXPECT_EQ(badge->transform().rotation(), engine::Quat(1, 0, 0, 0));
    // A loop still running would turn the badge again in these frames.
    h.step(3);
    EXPECT_EQ(badge->transform().rotation(), engine::Quat(1, 0, 0, 0));

    shaker->StartEffect();
    h.step(3);
    badge->setActive(false);
    EXPECT_EQ(badge->transform().rotation(), engine::Quat(1, 0, 0, 0));
}

TEST_F(ShakerFixture, StartsByItselfOnEnableWhenSetTo) {
    shaker->startAutomaticly = true;
    badge->setActive(false);
    badge->setActive(true);
    h.step(3);
    EXPECT_LT(angle(), -1);
}

}  // namespace
}  // namespace game
