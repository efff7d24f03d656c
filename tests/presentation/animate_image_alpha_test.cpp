/*
 * Checks that an image fades from transparent black to opaque white, back again, and then has its
 * object deactivated. The fixture leaves the object inactive, so each test starts the fade with
 * setActive(true) and then advances the harness clock.
 */
#include "presentation/animate_image_alpha.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

struct ImageFadeFixture : ::testing::Test {
    UiFixture f;
    engine::GameObject* flash = nullptr;
    engine::UiImage* image = nullptr;

    void SetUp() override {
        flash = &f.box("coin flash", {0, 0}, {80, 80}).gameObject();
        // Deactivated before the fade component is added, so that image and timeTo are wired
        // before a test activates the object.
        flash->setActive(false);
        image = &flash->addComponent<engine::UiImage>();
        auto& fade = flash->addComponent<AnimateImageAlpha>();
        fade.image = image;
        fade.timeTo = 0.5f;
        f.harness.step();
    }
};

TEST_F(ImageFadeFixture, FadesInFromTransparentBlackAndOutAgainThenHidesItsObject) {
    flash->setActive(true);  // the first of 30 steps a way runs at once
    EXPECT_LT(image->color().a, 0.05f);
    // One step ran on activation, so 14 more make 15 of 30, which is 0.5.
    f.harness.step(14);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-5);
    EXPECT_NEAR(image->color().r, 0.5f, 1e-5);  // from black, not from white
    f.harness.step(15);
    EXPECT_EQ(image->color(), engine::Color::white);
    f.harness.step(30);
    EXPECT_EQ(image->color(), engine::Color::clear);
    EXPECT_TRUE(flash->activeSelf());
    // The fade's last step only reaches clear; the object is hidden one step later.
    f.harness.step();
    EXPECT_FALSE(flash->activeSelf());

    flash->setActive(true);  // showing it again replays the whole fade
    f.harness.stepSeconds(0.25);
    EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
}

TEST_F(ImageFadeFixture, RunsOnRealTimeWhileTheGameIsPaused) {
    f.harness.time().setTimeScale(0);
    flash->setActive(true);
    f.harness.stepSeconds(1.1);
    EXPECT_FALSE(flash->activeSelf());
}

}  // namespace
}  // namespace game
