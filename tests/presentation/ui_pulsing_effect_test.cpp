#include "presentation/ui_pulsing_effect.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct PulseFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* button = nullptr;
    UIPulsingEffect* pulse = nullptr;

    void load(float duration, float delay) {
        h.load([&](engine::Scene& s) {
            button = &s.createObject("cook button");
            pulse = &button->addComponent<UIPulsingEffect>();
            pulse->duration = duration;
            pulse->delay = delay;
        });
    }
    float scale() const { return button->transform().localScale().x; }
    std::vector<float> scalesOver(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            h.step();
            out.push_back(scale());
        }
        return out;
    }
};

TEST_F(PulseFixture, EachHalfShowsProgressOnItsFirstFrameAndEndsExactlyOnItsEndValue) {
    // Each half lasts 0.055 s: 3.3 frames, so four steps, the last clamped to the end value.
    load(0.11f, 0.0f);
    h.step();
    pulse->StartEffect();
    const float step = (1.0f / 60) / 0.055f * 0.15f;
    EXPECT_NEAR(scale(), 1 + step, 1e-4);  // the first step runs at once
    const auto scales = scalesOver(9);
    EXPECT_NEAR(scales[0], 1 + 2 * step, 1e-4);
    EXPECT_NEAR(scales[1], 1 + 3 * step, 1e-4);
    EXPECT_EQ(scales[2], 1.15f);                 // the last step of the half lands on the end value
    EXPECT_NEAR(scales[3], 1.15f - step, 1e-4);  // the second half begins the frame after
    EXPECT_EQ(scales[6], 1.0f);
    EXPECT_EQ(scales[7], 1.0f);  // the pause of 0 s still takes a frame
    EXPECT_NEAR(scales[8], 1 + step, 1e-4);
}

TEST_F(PulseFixture, RestsForTheDelayBetweenPulsesOnGameTime) {
    load(0.1f, 0.5f);
    h.step();
    pulse->StartEffect();
    h.stepSeconds(0.11);
    EXPECT_EQ(scale(), 1.0f);
    h.stepSeconds(0.45);
    EXPECT_EQ(scale(), 1.0f);
    h.stepSeconds(0.1);
    EXPECT_GT(scale(), 1.0f);
}

TEST_F(PulseFixture, StartsOnEnableOnlyWhenSetToStartAutomatically) {
    load(0.2f, 0.0f);
    h.stepSeconds(0.05);
    EXPECT_EQ(scale(), 1.0f);

    pulse->startAutomaticly = true;
    button->setActive(false);
    button->setActive(true);
    h.stepSeconds(0.05);
    EXPECT_GT(scale(), 1.0f);
}

TEST_F(PulseFixture, PausedMidPhaseKeepsItsScaleAndLosesItsRotation) {
    load(0.4f, 0.0f);
    button->transform().setEulerAngles({0, 0, 30});
    pulse->StartEffect();
    h.stepSeconds(0.1);
    const float enlarged = scale();
    ASSERT_GT(enlarged, 1.05f);

    pulse->PauseEffect();
    EXPECT_EQ(scale(), enlarged);
    EXPECT_EQ(button->transform().rotation(), engine::Quat(1, 0, 0, 0));
    h.stepSeconds(0.5);
    EXPECT_EQ(scale(), enlarged);
}

TEST_F(PulseFixture, PauseWithoutALoopOnlyResetsTheRotation) {
    load(0.4f, 0.0f);
    button->transform().setEulerAngles({0, 0, 30});
    pulse->PauseEffect();
    EXPECT_EQ(button->transform().rotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(PulseFixture, StartingTwiceLeavesOneLoopThatOnePauseStops) {
    load(0.4f, 0.0f);
    pulse->StartEffect();
    h.step(3);
    pulse->StartEffect();
    h.step(3);
    pulse->PauseEffect();
    const float paused = scale();
    h.stepSeconds(0.5);
    EXPECT_EQ(scale(), paused);
}

TEST_F(PulseFixture, DisablingPausesAndANewDurationAppliesFromTheNextPhase) {
    load(0.2f, 0.0f);
    pulse->startAutomaticly = true;
    pulse->StartEffect();
    h.stepSeconds(0.05);  // inside the first half (0.1 s)
    pulse->ChangeDuration(2.0f, 0.0f);
    h.stepSeconds(0.1);  // the first half ends on its old length; the second now takes 1 s
    EXPECT_GT(scale(), 1.14f);

    pulse->setEnabled(false);
    const float kept = scale();
    h.stepSeconds(0.5);
    EXPECT_EQ(scale(), kept);
}

TEST_F(PulseFixture, AScaledElementJumpsToTheAbsoluteScale) {
    load(0.2f, 0.0f);
    button->transform().setLocalScale(engine::Vec3(3));
    pulse->StartEffect();
    h.step();
    EXPECT_LT(scale(), 1.15f);
}

TEST_F(PulseFixture, ZeroLengthsAndPauseAdvanceAtMostOneCyclePerFrame) {
    load(0.0f, 0.0f);
    pulse->StartEffect();  // would never return if a 0 s wait did not yield
    h.step(5);
    EXPECT_EQ(scale(), 1.0f);  // 0-length phases are skipped
}

}  // namespace
}  // namespace game
