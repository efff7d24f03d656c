/*
 * Plays UIRotateScale's pop-in frame by frame on an icon that was built hidden, and checks its
 * size and spin. Showing the icon starts the effect at scale 0, the spin then slows down as the
 * size grows, and after 1.5 s both stop. Other tests pause it partway, replay it by hiding and
 * showing the icon, and run it without an image.
 */
#include "presentation/ui_rotate_scale.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

struct PopInFixture : ::testing::Test {
    UiFixture f;
    engine::GameObject* coin = nullptr;
    UIRotateScale* pop = nullptr;

    // Set up inactive, so the pop-in starts when the test shows the icon.
    void SetUp() override {
        coin = &f.box("coin icon", {0, 0}, {80, 80}).gameObject();
        coin->setActive(false);
        auto& image = coin->addComponent<engine::UiImage>();
        pop = &coin->addComponent<UIRotateScale>();
        pop->image = &image;
        f.harness.step();
    }
    float scale() const { return coin->transform().localScale().x; }
    float degreesBetween(const engine::Quat& a, const engine::Quat& b) const {
        return glm::degrees(glm::angle(glm::inverse(a) * b));
    }
};

TEST_F(PopInFixture, GrowsFromNothingWhileItsSpinSlowsToAStopJustShortOfFullSize) {
    const engine::Quat start = coin->transform().localRotation();
    coin->setActive(true);
    EXPECT_EQ(scale(), 0.0f);  // set first: the first frame shows time 0
    // The sum starts with the turn made while setActive ran; a frame at time 0 turns 1.5 * 500 /
    // 60 = 12.5 degrees, more than the tolerance below.
    float spun = degreesBetween(start, coin->transform().localRotation());
    float previousStep = 1e9f;
    // Ten frames more than the 90 the effect lasts, so the loop also covers the time after it has
    // stopped.
    for (int frame = 0; frame < 100; ++frame) {
        const engine::Quat before = coin->transform().localRotation();
        const float previousScale = scale();
        f.harness.step();
        const float step = degreesBetween(before, coin->transform().localRotation());
        spun += step;
        EXPECT_LE(step, previousStep + 1e-3);
        EXPECT_GE(scale(), previousScale);
        previousStep = step;
    }
    // 90 frames of (1/60) * (1.5 - t) * 500 degrees: close to the continuous 562.5.
    EXPECT_NEAR(spun, 568.75, 1.0);
    // The last of the 90 frames shows time 89/60 s, not 1.5 s, which leaves the scale a little
    // below 1.
    EXPECT_GT(scale(), 0.98f);
    EXPECT_LT(scale(), 1.0f);
    EXPECT_NEAR(glm::dot(coin->transform().forward(), engine::kForward), 1, 1e-4);  // only about z
}

TEST_F(PopInFixture, PauseStopsItWhereItIsAndShowingItAgainReplays) {
    coin->setActive(true);
    f.harness.stepSeconds(0.5);
    pop->PauseEffect();
    const float paused = scale();
    const engine::Quat rotation = coin->transform().localRotation();
    f.harness.stepSeconds(0.5);
    EXPECT_EQ(scale(), paused);
    EXPECT_EQ(coin->transform().localRotation(), rotation);

    coin->setActive(false);
    coin->setActive(true);
    EXPECT_EQ(scale(), 0.0f);
}

TEST_F(PopInFixture, WithoutAnImageWarnsAndDoesNothing) {
    pop->image = nullptr;
    coin->setActive(true);
    f.harness.stepSeconds(0.5);
    // The scale of 0 that begins the effect is not applied either.
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_TRUE(f.harness.log().contains("UIRotateScale on 'coin icon' has no image: set it in the scene"));
}

}  // namespace
}  // namespace game
