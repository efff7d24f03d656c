/*
 * Checks that tweens move, scale and rotate a scene object over time and end exactly on their
 * target. Each fixture test starts tweens on one object, advances the harness by seconds or single
 * frames, and compares the transform at chosen moments. Delay, looping, killing, destroying the
 * target and time scale are covered through the same route. Checks in mid-flight allow a
 * tolerance, because time moves in whole frames, while end values are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

struct TweenFixture : ::testing::Test {
    SceneHarness h;
    Transform* t = nullptr;

    void SetUp() override {
        // The pointer is set while the scene is being built, so it is usable only after load
        // returns. The scene owns the object, and a test that destroys it must not use the pointer
        // again.
        h.load([this](Scene& s) { t = &s.createObject("target").transform(); });
    }
    Tweens& tweens() { return h.runtime().tweens(); }
};

TEST(Ease, OutQuadIsTheDefaultShape) {
    // The quadratic gives 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuad, 0.5f), 0.75f);
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack,
                   Ease::OutBounce, Ease::OutElastic}) {
        // The ends are compared exactly, also for shapes that overshoot or oscillate on the way,
        // since tweens rely on them to land on their target.
        EXPECT_EQ(applyEase(e, 0), 0);
        EXPECT_EQ(applyEase(e, 1), 1);
    }
}

TEST_F(TweenFixture, DefaultEaseGivesThreeQuartersAtHalfTimeAndTheExactEnd) {
    tweens().move(*t, {1.3f, 0, 0}, 1.0f);
    h.stepSeconds(0.5);
    EXPECT_NEAR(t->position().x, 0.75f * 1.3f, 1e-4);
    h.stepSeconds(0.6);
    // After 1.1 s of a 1 s tween the value must be the target itself, not a sum or blend with a
    // rounding error.
    EXPECT_EQ(t->position().x, 1.3f);
}

TEST_F(TweenFixture, StartValueIsReadAfterTheDelay) {
    tweens().moveAxis(*t, 1, 10, 1).setDelay(0.5f).setEase(Ease::Linear);
    h.stepSeconds(0.25);
    // Moved during the delay, which ends at 0.5 s. At 1.0 s the tween is half done: 4 + (10 - 4) *
    // 0.5 = 7. A start of 0 taken at creation would give 5.
    t->setPosition({0, 4, 0});
    h.stepSeconds(0.25 + 0.5);
    EXPECT_NEAR(t->position().y, 7, 0.1);
}

TEST_F(TweenFixture, CompletionRunsOnceAfterTheLastLoopAndKillRunsNone) {
    int completed = 0;
    // Each loop lasts 0.5 s, so 0.75 s is halfway through the return, at 1.5. The second loop ends
    // where the first began, which is why the final scale is 1.
    tweens().scale(*t, {2, 2, 2}, 0.5f).setLoops(2, LoopType::Yoyo).setEase(Ease::Linear).onComplete([&] {
        ++completed;
    });
    h.stepSeconds(0.75);
    EXPECT_NEAR(t->localScale().x, 1.5f, 0.02);  // on the way back
    EXPECT_EQ(completed, 0);
    h.stepSeconds(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->localScale().x, 1.0f);

    int killedCallbacks = 0;
    tweens().move(*t, {5, 0, 0}, 1).onComplete([&] { ++killedCallbacks; });
    h.stepSeconds(0.5);
    const float stoppedAt = t->position().x;
    EXPECT_TRUE(tweens().isTweening(*t));
    // Returns how many tweens were stopped; the scale tween above has already ended and no longer
    // counts.
    EXPECT_EQ(tweens().kill(*t), 1);
    EXPECT_FALSE(tweens().isTweening(*t));
    h.stepSeconds(1);
    EXPECT_EQ(t->position().x, stoppedAt);
    EXPECT_EQ(killedCallbacks, 0);
}

TEST_F(TweenFixture, IsTweeningFromTheStartThroughTheDelayUntilTheEnd) {
    EXPECT_FALSE(tweens().isTweening(*t));
    // Half a second of delay and half a second of movement: the checks fall at 0.25 s, 0.75 s and
    // 1.25 s.
    tweens().moveAxis(*t, 0, 1, 0.5f).setDelay(0.5f);
    h.stepSeconds(0.25);
    EXPECT_TRUE(tweens().isTweening(*t)) << "waiting out its delay";
    h.stepSeconds(0.5);
    EXPECT_TRUE(tweens().isTweening(*t));
    h.stepSeconds(0.5);
    EXPECT_FALSE(tweens().isTweening(*t));
}

TEST_F(TweenFixture, PathMovesAtConstantSpeedThroughEveryWaypoint) {
    // Segments of 1 and 3 metres: a quarter of the time reaches the first corner.
    tweens().path(*t, {{1, 0, 0}, {1, 3, 0}}, 4).setEase(Ease::Linear);
    // The path is 4 metres in 4 seconds and 60 frames make one second. Giving both segments the
    // same time would leave x at 0.5 here.
    h.step(60);
    EXPECT_NEAR(t->position().x, 1, 1e-4);
    EXPECT_NEAR(t->position().y, 0, 1e-4);
    h.step(120);
    EXPECT_NEAR(t->position().y, 2, 1e-4);
    h.step(60);
    EXPECT_EQ(t->position(), Vec3(1, 3, 0));
}

TEST_F(TweenFixture, ShortestRotationCrossesZeroAndTweensOfDestroyedTargetsEndSilently) {
    t->setEulerAngles({0, 350, 0});
    // From 350 to 10 degrees the short way is 20 degrees upward, so the midpoint is 360, which
    // reads as 0.
    tweens().rotate(*t, {0, 10, 0}, 1).setEase(Ease::Linear);
    h.stepSeconds(0.5);
    EXPECT_NEAR(t->eulerAngles().y, 0, 0.5f);  // through 0, not back through 180
    h.stepSeconds(0.6);
    EXPECT_NEAR(t->eulerAngles().y, 10, 1e-3);

    bool called = false;
    tweens().move(*t, {1, 1, 1}, 0.2f).onComplete([&] { called = true; });
    t->gameObject().destroy();
    h.stepSeconds(0.5);
    EXPECT_FALSE(called);
    // Destroying the target must drop its tween without running the callback, and the finished
    // rotation must be gone too.
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenFixture, TweensStandStillAtTimeScaleZeroUnlessUnscaled) {
    Transform& other = h.scene().createObject("other").transform();
    tweens().moveAxis(*t, 0, 1, 1);
    tweens().moveAxis(other, 0, 1, 1).setUnscaled();
    // Set after both tweens have started, so the scale has to be looked up on each frame and not
    // taken over at creation.
    h.time().setTimeScale(0);
    h.stepSeconds(2);
    EXPECT_EQ(t->position().x, 0);
    EXPECT_EQ(other.position().x, 1);
}

}  // namespace
}  // namespace engine
