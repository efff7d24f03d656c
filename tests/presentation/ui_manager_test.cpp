#include "presentation/ui_manager.hpp"

#include <gtest/gtest.h>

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
    manager->OnClickSettingsButton();
    const double paused = h.time().time();
    h.stepSeconds(1);
    EXPECT_EQ(h.time().time(), paused);
    EXPECT_EQ(h.time().timeScale(), 0.0f);

    manager->OnClickCancelButton();
    h.stepSeconds(1);
    EXPECT_NEAR(h.time().time(), paused + 1, 1e-6);
    EXPECT_EQ(h.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace game
