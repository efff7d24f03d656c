/*
 * Shows a three-sprite flip book frame by frame and checks which sprite is up, how the image fades
 * and when the object hides itself. The sprite changes once per frame and wraps around, and its
 * place in the list survives hiding; the alpha falls from 1 towards 0 over duration, after which
 * the object is made inactive. An empty sprite list leaves the object shown and logs a warning.
 */
#include "presentation/ui_texture_animate.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

struct FlipBookFixture : ::testing::Test {
    UiFixture f;
    engine::GameObject* sparkle = nullptr;
    engine::UiImage* image = nullptr;
    UITextureAnimate* book = nullptr;

    void SetUp() override {
        sparkle = &f.box("sparkle", {0, 0}, {80, 80}).gameObject();
        // Hidden first, so that the effect does not start before its image and sprites are set.
        sparkle->setActive(false);
        image = &sparkle->addComponent<engine::UiImage>();
        book = &sparkle->addComponent<UITextureAnimate>();
        book->image = image;
        // Told apart by their sizes: sprite i is i + 1 pixels wide.
        for (int i = 0; i < 3; ++i) {
            engine::UiSprite sprite;
            sprite.size = {static_cast<float>(i + 1), 1};
            book->sprites.push_back(sprite);
        }
        f.harness.step();
    }
    int shown() const { return static_cast<int>(image->sprite().size.x) - 1; }
};

TEST_F(FlipBookFixture, ChangesSpriteEveryFrameAndGoesOnFromTheNextOneWhenShownAgain) {
    sparkle->setActive(true);
    std::vector<int> sprites{shown()};
    for (int i = 0; i < 4; ++i) {
        f.harness.step();
        sprites.push_back(shown());
    }
    EXPECT_EQ(sprites, (std::vector<int>{0, 1, 2, 0, 1}));

    sparkle->setActive(false);
    sparkle->setActive(true);
    EXPECT_EQ(shown(), 2);  // 5 mod 3
}

TEST_F(FlipBookFixture, FadesToTransparentWhiteThenHidesItsObject) {
    book->duration = 0.5f;
    sparkle->setActive(true);
    EXPECT_EQ(image->color(), engine::Color::white);
    f.harness.stepSeconds(0.25);
    // Half of the 0.5 s has passed; the tolerance covers a reading that is one frame off, which is
    // 1/30 of the fade.
    EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
    EXPECT_EQ(image->color().r, 1.0f);
    // 0.25 + 0.3 s goes past the 0.5 s duration.
    f.harness.stepSeconds(0.3);
    EXPECT_LT(image->color().a, 0.05f);
    EXPECT_FALSE(sparkle->activeSelf());
}

TEST_F(FlipBookFixture, WithoutSpritesWarnsAndStaysShown) {
    book->sprites.clear();
    sparkle->setActive(true);
    f.harness.stepSeconds(2);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_TRUE(
        f.harness.log().contains("UITextureAnimate on 'sparkle' has no sprites: set it in the scene"));
}

}  // namespace
}  // namespace game
