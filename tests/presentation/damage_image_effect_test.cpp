#include "presentation/damage_image_effect.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

const engine::Color kRed{1, 0, 0, 0.6f};
const engine::Color kRedClear{1, 0, 0, 0};
const engine::Color kGold{1, 0.8f, 0, 0.6f};
const engine::Color kGoldClear{1, 0.8f, 0, 0};

struct FlashFixture : ::testing::Test {
    UiFixture f;
    engine::UiImage* image = nullptr;
    DamageImageEffect* effect = nullptr;

    // The image is left unwired: the effect takes the one on its object at start.
    void SetUp() override {
        auto& object = f.box("screen flash", {0, 0}, {540, 960}).gameObject();
        image = &object.addComponent<engine::UiImage>();
        effect = &object.addComponent<DamageImageEffect>();
        effect->myColor = kRed;
        effect->colorTranspaarent = kRedClear;
        effect->myColor2 = kGold;
        effect->colorTranspaarent2 = kGoldClear;
        f.harness.step();
    }
};

TEST_F(FlashFixture, DamageFlashesToItsColourAndBackEndingJustShortOfTheStart) {
    effect->DamageEffect();
    EXPECT_EQ(image->color(), kRedClear);  // set first: the clock's 0 is shown
    f.harness.stepSeconds(0.1);
    EXPECT_NEAR(image->color().a, 0.3f, 0.02f);
    f.harness.stepSeconds(0.1);
    EXPECT_NEAR(image->color().a, 0.6f, 0.02f);
    f.harness.stepSeconds(0.3);
    EXPECT_GT(image->color().a, 0.0f);  // the last colour set is one frame short of the start
    EXPECT_LT(image->color().a, 0.06f);
    const engine::Color last = image->color();
    f.harness.stepSeconds(0.2);
    EXPECT_EQ(image->color(), last);
}

TEST_F(FlashFixture, GoldUsesTheSecondPair) {
    effect->GoldEffect();
    f.harness.stepSeconds(0.2);
    EXPECT_NEAR(image->color().g, 0.8f, 1e-5);
    EXPECT_NEAR(image->color().a, 0.6f, 0.02f);
}

TEST_F(FlashFixture, ASecondFlashRestartsTheSharedClockAndBothAdvanceIt) {
    effect->DamageEffect();
    f.harness.stepSeconds(0.15);
    ASSERT_GT(image->color().a, 0.4f);
    effect->DamageEffect();
    EXPECT_EQ(image->color(), kRedClear);  // back to the start of the flash
    f.harness.step();
    // Both flashes add a frame delta to the one clock: it moves two frames a frame.
    EXPECT_NEAR(image->color().a, 0.6f * (2.0f / 60) / 0.2f, 1e-4);
    f.harness.stepSeconds(1);
    const engine::Color settled = image->color();
    f.harness.stepSeconds(0.2);
    EXPECT_EQ(image->color(), settled);
    EXPECT_LT(settled.a, 0.2f);
}

TEST_F(FlashFixture, StandsStillWhileTheGameIsPaused) {
    effect->DamageEffect();
    f.harness.stepSeconds(0.1);
    f.harness.time().setTimeScale(0);
    f.harness.step();  // set first: this frame still shows the last advance
    const engine::Color paused = image->color();
    f.harness.stepSeconds(0.5);
    EXPECT_EQ(image->color(), paused);
}

}  // namespace
}  // namespace game
