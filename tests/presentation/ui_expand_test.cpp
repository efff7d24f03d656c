/*
 * Follows an icon through cycles of growing, shrinking and resting, and checks what switching it
 * off or pausing does to the cycle. With the fixture's values, growing and shrinking take 0.5 s
 * each and the rest 0.25 s, and the first growth starts without a delay. The tests pick their
 * moments from those figures.
 */
#include "presentation/ui_expand.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct ExpandFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* icon = nullptr;

    void SetUp() override {
        h.load([&](engine::Scene& s) {
            icon = &s.createObject("coin icon");
            icon->transform().setLocalScale(engine::Vec3(1));
            auto& expand = icon->addComponent<UIExpand>();
            expand.duration = 0.5f;
            expand.delay = 0.25f;
            expand.toSize = engine::Vec3(2, 3, 1);
        });
    }
    engine::Vec3 scale() const { return icon->transform().localScale(); }
};

TEST_F(ExpandFixture, GrowsToTheTargetSizeAndBackThenRests) {
    h.stepSeconds(0.5);
    EXPECT_EQ(scale(), engine::Vec3(2, 3, 1));
    h.stepSeconds(0.5);
    EXPECT_EQ(scale(), engine::Vec3(1));
    // Now 1.2 s in, still within the rest that lasts until 1.25 s; the next 0.2 s reach into the
    // second growth.
    h.stepSeconds(0.2);
    EXPECT_EQ(scale(), engine::Vec3(1));  // resting
    h.stepSeconds(0.2);
    EXPECT_GT(scale().x, 1.0f);
}

TEST_F(ExpandFixture, ReenablingMakesTheCurrentScaleTheNewRest) {
    h.stepSeconds(0.25);
    const engine::Vec3 partial = scale();
    // Makes sure the icon was caught in mid-growth, so that the new resting scale differs from the
    // original 1.
    ASSERT_GT(partial.x, 1.2f);
    icon->setActive(false);
    h.stepSeconds(0.5);
    EXPECT_EQ(scale(), partial);  // deactivating ended the loop

    icon->setActive(true);
    h.stepSeconds(1.0);  // a whole cycle out and back
    EXPECT_NEAR(scale().x, partial.x, 1e-5);
    EXPECT_NEAR(scale().y, partial.y, 1e-5);
}

TEST_F(ExpandFixture, ReenablingTheComponentAloneLeavesOneLoop) {
    h.stepSeconds(0.25);
    auto* expand = icon->getComponent<UIExpand>();
    // Switched off and on with no frame in between, so a loop left over from before would run
    // beside the new one.
    expand->setEnabled(false);
    const engine::Vec3 rest = scale();
    expand->setEnabled(true);
    h.stepSeconds(1.0);
    EXPECT_NEAR(scale().x, rest.x, 1e-5);
    // Shorter than the 0.25 s rest, so movement here could come from a second loop.
    h.stepSeconds(0.2);  // resting: nothing else moves it
    EXPECT_NEAR(scale().x, rest.x, 1e-5);
}

TEST_F(ExpandFixture, StandsStillWhileTheGameIsPaused) {
    h.stepSeconds(0.2);
    const engine::Vec3 before = scale();
    h.time().setTimeScale(0);
    h.stepSeconds(0.5);
    EXPECT_EQ(scale(), before);
}

}  // namespace
}  // namespace game
