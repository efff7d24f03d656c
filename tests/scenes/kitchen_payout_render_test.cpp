#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "progress/save_manager.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/offscreen_gl.hpp"
#include "tests/support/payout_access.hpp"

namespace game {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The payout screen and the upgrade panel as a player sees them, drawn by the OpenGL renderer on SDL's
// offscreen driver; the pictures are left in the temporary directory for a look.
class KitchenPayoutRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::testing::OffscreenGl::makeCurrent()) {
            GTEST_SKIP() << engine::testing::OffscreenGl::unavailableReason();
        }
        renderer_ = engine::GlRenderer::create();
        ASSERT_NE(renderer_, nullptr);
        ui_ = &harness_.runtime().addSystem(std::make_unique<engine::UiSystem>(harness_.runtime()));
        ui_->setWindowSize({kWidth, kHeight});
        engine::RenderSettings::of(harness_.runtime()).setScreenSize({kWidth, kHeight});
        registerGameScenes(harness_.runtime().sceneManager());
        SaveObject saved = KitchenInitialRecord();
        saved.PlayerCurrency = 240;
        saved.NumberOfInitialCustomers = 2;
        SaveManager::save(saved);
        ASSERT_TRUE(harness_.runtime().start(kKitchenSceneName));
        harness_.step();
        level_ = PancakeLevelManager::Instance.get();
    }

    engine::Image frame(const std::string& name) {
        std::vector<engine::ScreenQuad> quads;
        ui_->collectQuads(quads);
        renderer_->draw(harness_.runtime(), kWidth, kHeight, quads);
        engine::Image image = renderer_->readPixels();
        engine::writePng((std::filesystem::temp_directory_path() / ("pancake-" + name + ".png")).string(),
                         image);
        return image;
    }

    // Where the last step of the cycle leaves the counter: the customer panels and the order put away.
    void showPayout() {
        level_->DisableCustomerCanvas();
        level_->OrderCanvas->setActive(false);
        PayoutTestAccess::setCorrectItems(*level_, 3);
        level_->EnableCollectCanvas();
    }

    // The pixel just inside the left edge of a UI element, clear of its label.
    engine::Rgba8 faceOf(const engine::Image& image, const char* name) {
        engine::GameObject* object = harness_.scene().find(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) {
            return {};
        }
        const engine::Rect box = object->getComponent<engine::RectTransform>()->screenRect();
        const engine::Vec2 at{box.min.x + 12.0f, box.center().y};
        return image.pixel(static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y));
    }

    testing::GameHarness harness_;
    engine::UiSystem* ui_ = nullptr;
    std::unique_ptr<engine::GlRenderer> renderer_;
    PancakeLevelManager* level_ = nullptr;
};

TEST_F(KitchenPayoutRenderTest, ThePayoutScreenShowsItsButtonsOverTheCounter) {
    showPayout();
    // Past the panel's fade-in and the coin's pop.
    harness_.stepSeconds(1.0);
    const engine::Image shot = frame("payout-screen");
    const engine::Rgba8 collect = faceOf(shot, "CollectButton");
    EXPECT_GT(collect.r, 200) << "the orange collect button";
    EXPECT_LT(collect.b, 90);
    const engine::Rgba8 triple = faceOf(shot, "TripleButton");
    EXPECT_GT(triple.g, 130) << "the green triple button";
    EXPECT_LT(triple.r, 120);
}

TEST_F(KitchenPayoutRenderTest, TheUpgradePanelShowsItsClaimButton) {
    showPayout();
    level_->OnClickCollectButton(true);
    harness_.stepSeconds(1.0);
    const engine::Image shot = frame("upgrade-panel");
    const engine::Rgba8 claim = faceOf(shot, "ClaimButton");
    EXPECT_GT(claim.g, 130) << "the green claim button";
    EXPECT_LT(claim.r, 120);
}

}  // namespace
}  // namespace game
