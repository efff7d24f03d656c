/*
 * Steps a bobbing object and adds up the expected height alongside it. The speed is random, so the
 * tests read it back through Speed() and do not assume a value; the fixture's seed keeps it the
 * same for each run.
 */
#include "presentation/sin_wave_movment.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct BobFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* buoy = nullptr;
    SinWaveMovment* bob = nullptr;

    void SetUp() override {
        engine::Random::seed(7);
        h.load([&](engine::Scene& s) {
            buoy = &s.createObject("buoy");
            buoy->transform().setPosition({1, 2, 3});
            bob = &buoy->addComponent<SinWaveMovment>();
        });
    }
};

TEST_F(BobFixture, HeightFollowsTheRunningSumOfTheSineTerms) {
    EXPECT_GE(bob->Speed(), 0.6f);
    EXPECT_LE(bob->Speed(), 1.1f);
    double expected = 2;
    for (int i = 0; i < 120; ++i) {
        h.step();
        // Uses the time after the step, as the component sees it in that frame. The term is not
        // scaled by the frame's length, so the height depends on the number of frames too.
        expected += std::sin(static_cast<float>(h.time().time()) * bob->Speed()) * 0.15f;
    }
    EXPECT_NEAR(buoy->transform().position().y, expected, 1e-3);
    EXPECT_EQ(buoy->transform().position().x, 1);
    EXPECT_EQ(buoy->transform().position().z, 3);
}

TEST_F(BobFixture, StandsStillWhileTheGameIsPaused) {
    // Moves the buoy for a second first, so that the pause is tested in mid-motion.
    h.stepSeconds(1);
    const float height = buoy->transform().position().y;
    h.time().setTimeScale(0);
    h.stepSeconds(2);
    EXPECT_EQ(buoy->transform().position().y, height);
}

}  // namespace
}  // namespace game
