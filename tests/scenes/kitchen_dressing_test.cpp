/*
 * Checks what surrounds the cooking in the kitchen: the settings panel, its switches and the small
 * movements of buttons and panels. Taps go in through the fixture, and results are read from
 * object visibility, the time scale, the manager singletons and the URL opener of the harness.
 */
#include <gtest/gtest.h>

#include "platform/storage/app_settings.hpp"
#include "platform/ui/canvas_group.hpp"
#include "presentation/ui_pulsing_effect.hpp"
#include "presentation/ui_rotate_scale.hpp"
#include "presentation/ui_shaker.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "tests/support/kitchen_fixture.hpp"

namespace game {
namespace {

class KitchenDressingTest : public testing::KitchenFixture {};

TEST_F(KitchenDressingTest, GearOpensTheSettingsPanelWhichPausesTheGameUntilClosed) {
    start();
    harness_.step();
    ASSERT_FALSE(visible("Settings Panel"));
    tap("Settings Button");
    EXPECT_TRUE(visible("Settings Panel"));
    EXPECT_EQ(harness_.time().timeScale(), 0.0f);
    // This tap is made while the time scale is 0, so the button has to answer even when game time
    // stands still.
    tap("Close Button");
    EXPECT_FALSE(visible("Settings Panel"));
    EXPECT_EQ(harness_.time().timeScale(), 1.0f);
}

TEST_F(KitchenDressingTest, SettingsSwitchesReachTheManagersAndRateOpensTheStorePage) {
    start();
    harness_.step();
    tap("Settings Button");
    // A switch is two objects, one for each state, and the visible one is tapped to leave its
    // state: after a tap on Music On, Music Off is showing.
    tap("Music On");
    EXPECT_FALSE(SFXManager::Instance->CanPlayMusic);
    EXPECT_FALSE(SFXManager::Instance->MusicAudioSource.isPlaying());
    EXPECT_TRUE(visible("Music Off"));
    tap("Sound On");
    EXPECT_FALSE(SFXManager::Instance->CanPlaySFX);
    tap("Haptics On");
    EXPECT_FALSE(HapticsManager::Instance->CanPlayHaptic);
    tap("Rate Button");
    // Comparing the whole list also fails if the page was opened twice.
    EXPECT_EQ(harness_.devices.urlOpener.opened(),
              std::vector<std::string>{engine::loadAppSettings().storePageUrl});
}

TEST_F(KitchenDressingTest, SavedSwitchesShowOnThePanelAtTheNextStart) {
    start();
    harness_.step();
    SFXManager::Instance->TurnOffMusic();
    // Loading the scene again builds a new panel, which must show the music as off from what
    // TurnOffMusic() left behind.
    harness_.runtime().sceneManager().loadScene(kKitchenSceneName);
    harness_.step(2);
    EXPECT_TRUE(visible("SettingsCanvas"));
    tap("Settings Button");
    EXPECT_TRUE(visible("Music Off"));
    EXPECT_FALSE(visible("Music On"));
    EXPECT_TRUE(visible("Sound On"));
}

TEST_F(KitchenDressingTest, ButtonsPulseTheAdBadgeWobblesCoinsPopInAndPanelsFadeIn) {
    start();
    for (const char* button : {"CookBtn", "CookButton", "CollectButton", "ClaimButton"}) {
        engine::GameObject* object = harness_.scene().find(button, true);
        ASSERT_NE(object, nullptr) << button;
        EXPECT_NE(object->getComponent<UIPulsingEffect>(), nullptr) << button;
    }
    EXPECT_NE(harness_.scene().find("AdBadge", true)->getComponent<UIShaker>(), nullptr);
    EXPECT_NE(harness_.scene().find("PayoutCoin", true)->getComponent<UIRotateScale>(), nullptr);

    const engine::Transform& cook = harness_.scene().find("CookBtn")->transform();
    const auto* panel = harness_.scene().find("NormalCustomerCanvas")->getComponent<engine::CanvasGroup>();
    ASSERT_NE(panel, nullptr);
    harness_.step();
    EXPECT_LT(panel->alpha(), 1.0f);
    float largest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        harness_.step();
        // The pulse grows and shrinks, so the peak over 60 frames is kept; the scale at the last
        // frame could be anywhere in the cycle.
        largest = std::max(largest, cook.localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(panel->alpha(), 1.0f);
}

}  // namespace
}  // namespace game
