/*
 * Checks that the settings button stops game time and the cancel button starts it again, first on
 * the clock itself and then through two effects. A sprite flash runs on game time and an image
 * fade on real time, so one pause must hold the first and let the second finish.
 */
#include "presentation/ui_manager.hpp"

#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_image.hpp"
#include "presentation/animate_image_alpha.hpp"
#include "presentation/sprite_flash_disappear.hpp"
#include "tests/platform/ui/ui_fixture.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

TEST(UIManagerTest, SettingsPausesGameTimeAndCancelResumesIt) {
    SceneHarness h;
    UIManager* manager = nullptr;
    h.load([&](engine::Scene& s) { manager = &s.createObject("settings").addComponent<UIManager>(); });
    h.step();
    manager->OnClickSettingsButton();
    // A second click while already paused must not upset the resume: cancel still has to bring the
    // scale back to 1.
    manager->OnClickSettingsButton();
    const double paused = h.time().time();
    h.stepSeconds(1);
    EXPECT_EQ(h.time().time(), paused);
    EXPECT_EQ(h.time().timeScale(), 0.0f);

    manager->OnClickCancelButton();
    h.stepSeconds(1);
    // Time goes on from where it stopped; the second spent paused is not made up.
    EXPECT_NEAR(h.time().time(), paused + 1, 1e-6);
    EXPECT_EQ(h.time().timeScale(), 1.0f);
}

TEST(UIManagerTest, WhilePausedASpriteFlashStandsStillAndARealTimeFadeCompletes) {
    engine::testing::UiFixture f;
    engine::GameObject& coin = f.scene().createObject("dropped coin");
    // The coin and the glow stay inactive until their references are set, as activation starts
    // their effects.
    coin.setActive(false);
    auto& sprite = coin.addComponent<engine::SpriteRenderer>();
    coin.addComponent<SpriteFlashDisappear>().spriteRenderer = &sprite;
    engine::GameObject& glow = f.box("coin glow", {0, 0}, {80, 80}).gameObject();
    glow.setActive(false);
    auto& image = glow.addComponent<engine::UiImage>();
    glow.addComponent<AnimateImageAlpha>().image = &image;
    auto& manager = f.scene().createObject("settings").addComponent<UIManager>();

    coin.setActive(true);
    f.harness.stepSeconds(0.2);
    manager.OnClickSettingsButton();
    // Started after the pause, so the whole fade runs while game time stands still.
    glow.setActive(true);
    f.harness.step();
    const engine::Color flashPaused = sprite.color();
    f.harness.stepSeconds(1.1);
    EXPECT_EQ(sprite.color(), flashPaused);
    EXPECT_FALSE(glow.activeSelf());  // faded in and out on real time, then hid itself

    manager.OnClickCancelButton();
    f.harness.stepSeconds(0.2);
    // The flash goes on after the resume, so the pause held it without ending it.
    EXPECT_NE(sprite.color(), flashPaused);
}

}  // namespace
}  // namespace game
