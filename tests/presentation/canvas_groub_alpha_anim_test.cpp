/*
 * Checks a group alpha that fades from zero to one when its object is enabled, and back to zero on
 * FadeOut, which can also deactivate the object. A fade started later replaces the running one,
 * and fades go on while the time scale is zero. Each fixture test activates the panel itself and
 * then reads the alpha at chosen times.
 */
#include "presentation/canvas_groub_alpha_anim.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

struct GroupFadeFixture : ::testing::Test {
    UiFixture f;
    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    CanvasGroubAlphaAnim* fade = nullptr;

    // The group is left unwired: the fade finds the one on its object.
    void SetUp() override {
        panel = &f.box("payout panel", {0, 0}, {400, 300}).gameObject();
        // Kept inactive while the components are added, so that the first setActive(true) in a
        // test is what starts the fade in.
        panel->setActive(false);
        group = &panel->addComponent<engine::CanvasGroup>();
        fade = &panel->addComponent<CanvasGroubAlphaAnim>();
        f.harness.step();
    }
};

TEST_F(GroupFadeFixture, EnablingFadesInFromZeroWhateverTheAlphaWas) {
    // Starting at full alpha shows that enabling resets it to zero instead of going on from the
    // current value.
    group->setAlpha(1);
    panel->setActive(true);
    EXPECT_EQ(fade->ReturnCanvasGroup(), group);
    EXPECT_LT(group->alpha(), 0.05f);
    // Halfway through the fade, hence about 0.5; the next wait brings the total to 0.55 s, past
    // the end.
    f.harness.stepSeconds(0.25);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    f.harness.stepSeconds(0.3);
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(GroupFadeFixture, FadeOutEndsAtZeroAndHidesTheObjectOnlyWhenAskedTo) {
    struct Case {
        bool disappear;
        bool activeAfter;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.disappear ? "disappear" : "stay");
        panel->setActive(true);
        // Lets the fade in finish, so that the fade out starts from 1 and is near 0.5 after 0.25
        // s.
        f.harness.stepSeconds(0.6);
        fade->FadeOut(c.disappear);
        f.harness.stepSeconds(0.25);
        EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
        EXPECT_TRUE(panel->activeSelf());
        f.harness.stepSeconds(0.3);
        EXPECT_EQ(group->alpha(), 0.0f);
        EXPECT_EQ(panel->activeSelf(), c.activeAfter);
        panel->setActive(false);
    }
}

TEST_F(GroupFadeFixture, AfterDisappearingShowingAgainFadesInFromZero) {
    panel->setActive(true);
    // Called right after the activation, so it also has to replace a fade in that has only just
    // begun.
    fade->FadeOut(true);
    f.harness.stepSeconds(0.6);
    ASSERT_FALSE(panel->activeSelf());
    panel->setActive(true);
    EXPECT_LT(group->alpha(), 0.05f);
    f.harness.stepSeconds(0.6);
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(GroupFadeFixture, ALaterFadeTakesOverFromOneStillRunning) {
    panel->setActive(true);  // fading in
    f.harness.stepSeconds(0.1);
    fade->FadeOut(false);
    f.harness.stepSeconds(0.6);
    EXPECT_EQ(group->alpha(), 0.0f);  // the fade in did not finish on top of it
}

TEST_F(GroupFadeFixture, RunsOnRealTimeWhileTheGameIsPaused) {
    f.harness.time().setTimeScale(0);
    panel->setActive(true);
    f.harness.stepSeconds(0.6);
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST(CanvasGroubAlphaAnimTest, WithoutAGroupWarnsAndFadesNothing) {
    UiFixture f;
    auto& object = f.box("plain", {0, 0}, {10, 10}).gameObject();
    object.addComponent<CanvasGroubAlphaAnim>();
    f.harness.stepSeconds(0.6);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(
        f.harness.log().contains("CanvasGroubAlphaAnim on 'plain' has no canvasGroup: set it in the scene"));
}

}  // namespace
}  // namespace game
