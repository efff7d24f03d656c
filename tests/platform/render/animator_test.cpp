/*
 * Checks the Animator's states, parameters and ready-made clips, mostly through what the clips
 * write to the object's transform. The fixture's load creates one object, "batter", and hands its
 * Animator to the test's set-up function while the scene loads. Tests then set parameters or
 * switch states and step frames, because a clip acts only when a frame runs.
 */
#include "platform/render/animator.hpp"

#include <gtest/gtest.h>

#include "platform/render/animator_clips.hpp"
#include "tests/support/log_text.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

class AnimatorTest : public ::testing::Test {
protected:
    // Call this before transform(), which dereferences the pointer set here. It is assigned before
    // setUp runs, so setUp may use transform() too.
    Animator& load(const std::function<void(Animator&)>& setUp) {
        h_.load([&](Scene& s) {
            animator_ = &s.createObject("batter").addComponent<Animator>();
            setUp(*animator_);
        });
        return *animator_;
    }
    Transform& transform() { return animator_->transform(); }

    SceneHarness h_;
    Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, ScaleClipFollowsTheSpeedParameterEachFrame) {
    Animator& a = load(
        [](Animator& a) { a.addState("Grow", clips::scaleByParameter("Speed", Vec3(0.1f), Vec3(1.1f))); });
    h_.step();
    // Speed has not been set yet and reads as 0, which gives the lower scale.
    EXPECT_EQ(transform().localScale(), Vec3(0.1f));
    a.setFloat("Speed", 0.4f);
    h_.step();
    // 0.4 of the way from 0.1 to 1.1 is 0.5.
    EXPECT_NEAR(transform().localScale().x, 0.5f, 1e-6f);
    a.setFloat("Speed", 0.0f);
    h_.step();
    // Back to the lower scale: the clip sets the scale from the parameter each frame and does not
    // build on the last one.
    EXPECT_NEAR(transform().localScale().y, 0.1f, 1e-6f);
}

TEST_F(AnimatorTest, ParametersDefaultToZeroAndFalseAndTriggersAreConsumedOnce) {
    Animator& a = load([](Animator&) {});
    EXPECT_EQ(a.getFloat("Missing"), 0.0f);
    EXPECT_FALSE(a.getBool("Missing"));
    a.setBool("Open", true);
    EXPECT_TRUE(a.getBool("Open"));
    a.setTrigger("Flip");
    EXPECT_TRUE(a.consumeTrigger("Flip"));
    EXPECT_FALSE(a.consumeTrigger("Flip"));
}

TEST_F(AnimatorTest, FirstStatePlaysAndPlaySwitchesAndRestartsStateTime) {
    std::vector<std::string> ran;
    Animator& a = load([&](Animator& a) {
        a.addState("Idle", [&](Animator&, GameObject&, float) { ran.push_back("Idle"); });
        a.addState("Spin", clips::rotateByParameter("Turn", kUp, 90.0f));
    });
    EXPECT_EQ(a.currentState(), "Idle");
    h_.step(2);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_NEAR(a.stateTime(), 2.0f / 60.0f, 1e-6f);

    EXPECT_TRUE(a.play("Spin"));
    EXPECT_EQ(a.stateTime(), 0.0f);
    a.setFloat("Turn", 2.0f);
    h_.step(30);
    // 2 x 90 degrees a second for half a second.
    EXPECT_NEAR(transform().localEulerAngles().y, 90.0f, 1e-2f);
    // Still 2 after thirty more frames, so Idle stopped running once Spin took over.
    EXPECT_EQ(ran.size(), 2u);

    // An unknown name returns false, logs the object's name and leaves the current state playing.
    EXPECT_FALSE(a.play("Missing"));
    EXPECT_EQ(a.currentState(), "Spin");
    EXPECT_GT(testing::countLinesContaining(h_.log(), "no state 'Missing' on 'batter'"), 0);
}

TEST_F(AnimatorTest, BobReturnsToRestAfterAWholeCycleAndSpeedScalesTime) {
    Animator& a = load([](Animator& a) { a.addState("Bob", clips::bob(0.5f, 1.0f)); });
    // Moved off zero so that the bob must be added to the object's own height: a quarter of the
    // one-second cycle peaks at 2 + 0.5.
    transform().setLocalPosition({0, 2, 0});
    h_.stepSeconds(0.25);
    EXPECT_NEAR(transform().localPosition().y, 2.5f, 1e-3f);
    h_.stepSeconds(0.75);
    EXPECT_NEAR(transform().localPosition().y, 2.0f, 1e-3f);

    // At speed 0 state time stands still. Otherwise this quarter second would lift the object to
    // 2.5 again.
    a.setSpeed(0.0f);
    h_.stepSeconds(0.25);
    EXPECT_NEAR(transform().localPosition().y, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
