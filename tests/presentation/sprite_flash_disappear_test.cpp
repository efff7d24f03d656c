/*
 * Counts frames through a sprite's flashes and its final fade, reading the colour at the turning
 * points. Both tests start through load(), which fixes the number of flashes before the effect
 * begins.
 */
#include "presentation/sprite_flash_disappear.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct SpriteFlashFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* coin = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    SpriteFlashDisappear* flash = nullptr;

    void load(int count) {
        h.load([&](engine::Scene& s) {
            coin = &s.createObject("dropped coin");
            // Stays inactive until the fields are set, so that setActive(true) below starts the
            // effect with the renderer and count in place.
            coin->setActive(false);
            sprite = &coin->addComponent<engine::SpriteRenderer>();
            flash = &coin->addComponent<SpriteFlashDisappear>();
            flash->spriteRenderer = sprite;
            flash->flashesCount = count;
        });
        h.step();
        coin->setActive(true);
    }
};

TEST_F(SpriteFlashFixture, FlashesFourTimesThenFadesOutInAboutThreePointSevenSeconds) {
    // 24 steps of 1/60 s make each 0.4 s half, 30 the 0.5 s fade; the first step ran on enable.
    load(4);
    h.step(23);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4);
    h.step(24);
    EXPECT_NEAR(sprite->color().a, 1.0f, 1e-4);
    // Each flash is two halves of 24 steps, so three flashes take six halves and end at full
    // alpha.
    h.step(24 * 6);  // the other three flashes
    EXPECT_NEAR(sprite->color().a, 1.0f, 1e-4);
    h.step(15);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4);
    EXPECT_NEAR(sprite->color().r, 0.5f, 1e-4);  // towards transparent black
    h.step(15);
    EXPECT_EQ(sprite->color(), engine::Color::clear);  // 222 frames: 3.7 s
    // A further second shows that the effect has ended: the colour stays clear and the object is
    // still active.
    h.stepSeconds(1);
    EXPECT_EQ(sprite->color(), engine::Color::clear);
    EXPECT_TRUE(coin->activeSelf());
}

TEST_F(SpriteFlashFixture, ACountOfZeroGoesStraightToTheFade) {
    load(0);
    // The fade alone takes 0.5 s; the rest is a margin of three frames.
    h.stepSeconds(0.55);
    EXPECT_EQ(sprite->color(), engine::Color::clear);
}

}  // namespace
}  // namespace game
