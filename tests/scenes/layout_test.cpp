/*
 * Walks the real kitchen and shop scenes through their states at two window sizes and checks that
 * whatever can be pressed is on the screen, large enough and clear of the banner. UI controls are
 * found by scanning the active objects, while bottles and shakers are judged by the screen box of
 * their colliders; both end in expectPlaced. The banner's place is calculated here, and the last
 * test compares that with the one the ad overlay draws. The window size has to be set before a
 * scene starts, and the steps of the cycle build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ad_overlay.hpp"
#include "kitchen/button_panel.hpp"
#include "kitchen/camera_poses.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/device/sandbox_ad_network.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "scenes/settings_panel.hpp"
#include "scenes/store_scene.hpp"
#include "shop/shop_manager.hpp"
#include "tests/support/tools_harness.hpp"

namespace game {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using State = PancakeLevelManager::State;

// Measured in window pixels and not scaled, so the smaller canvas scale of the landscape window
// makes this limit harder to meet.
constexpr float kMinPress = 48.0f;

// The comparisons are strict, so rectangles that only share an edge do not overlap: a button whose
// bottom is at y 75 is clear of a banner 75 high.
bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
           b.min.y < a.min.y + a.size.y;
}

// Every place of the cycle a player can press something, in a portrait phone's window and a landscape
// desktop one: what can be pressed lies on the screen, clear of the banner advertisement, and is at
// least 48 px both ways. The real scenes, moved from state to state by the controller's own operations.
class LayoutTest : public ::testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        window_ = GetParam();
        // The UI and the renderer each hold a size, and both must get the same one. Otherwise the
        // points projected by the camera and the UI rectangles would not share a coordinate
        // system.
        harness_.ui().setWindowSize(window_);
        engine::RenderSettings::of(harness_.runtime()).setScreenSize(window_);
        registerGameScenes(harness_.runtime().sceneManager());
    }

    void startKitchen() {
        ASSERT_TRUE(harness_.runtime().start(kKitchenSceneName));
        level_ = PancakeLevelManager::Instance.get();
        harness_.step(2);
    }

    // The banner docks at the bottom centre, 960 x 150 reference units, scaled as the game's canvases.
    Rect banner() const {
        // The smaller ratio wins, so the reference canvas fits both ways. At 540 x 960 the scale
        // is 0.5, and the banner is 480 x 75 starting at x 30. At 1280 x 720 it is min(1.185,
        // 0.375) = 0.375, which gives 360 x 56.25 starting at x 460.
        const float scale = std::min(window_.x / 1080.0f, window_.y / 1920.0f);
        return {{window_.x * 0.5f - 480.0f * scale, 0.0f}, {960.0f * scale, 150.0f * scale}};
    }

    void expectPlaced(const Rect& rect, const std::string& what, const std::string& where) {
        // The trace adds the state and the control's name to each failure below, which would
        // otherwise show only numbers.
        SCOPED_TRACE(where + ": " + what);
        EXPECT_GE(rect.size.x, kMinPress) << "too narrow to press";
        EXPECT_GE(rect.size.y, kMinPress) << "too low to press";
        // Half a pixel of slack on each side keeps rounding in the layout from failing a control
        // that sits exactly on the edge.
        EXPECT_TRUE(rect.min.x >= -0.5f && rect.min.y >= -0.5f &&
                    rect.min.x + rect.size.x <= window_.x + 0.5f &&
                    rect.min.y + rect.size.y <= window_.y + 0.5f)
            << "off the screen at " << rect.min.x << ", " << rect.min.y << " size " << rect.size.x << " x "
            << rect.size.y;
        EXPECT_FALSE(overlaps(rect, banner())) << "under the banner at y " << rect.min.y;
    }

    // Every button and slider a press would reach now.
    int expectPressablesPlaced(const std::string& where) {
        // Rectangles are read right after this, so the layout must first catch up with panels the
        // test has just switched. The number checked is returned so that a caller can notice a
        // state in which too few controls were found.
        harness_.ui().layout();
        int checked = 0;
        harness_.runtime().forEachObject([&](engine::GameObject& object) {
            if (!object.activeInHierarchy()) {
                return;
            }
            for (engine::Selectable* control : object.getComponents<engine::Selectable>()) {
                auto* rect = object.getComponent<engine::RectTransform>();
                // Disabled controls are skipped because they take no press, so a state's count
                // depends on what is interactable and not just on what is visible.
                if (control->isInteractable() && rect) {
                    expectPlaced(rect->screenRect(), object.name(), where);
                    ++checked;
                }
            }
        });
        return checked;
    }

    // The screen box of a collider as the main camera shows it.
    Rect onScreen(const engine::BoxCollider& box) {
        const engine::Transform& t = box.transform();
        // The box starts inside out, so the first projected corner sets both limits.
        Vec2 low(1e9f), high(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the index choose the side on each axis: corner 5, binary 101, is
            // +x, -y, +z. The size is the full length of the box, hence the halves. Corners are
            // transformed one by one so that a rotated or scaled collider is measured correctly.
            const Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                            (corner & 4) ? 0.5f : -0.5f);
            const Vec2 at = harness_.screenOf(t.transformPoint(box.center() + sign * box.size()));
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        return {low, high - low};
    }

    // The bottles or shakers of a stage: each shows, clear of the UI, big enough, and a press on it
    // picks it.
    template <class Tool>
    void expectToolsPlaced(const engine::GameObject& stage, const std::string& where) {
        const std::vector<Tool*> tools = stage.getComponentsInChildren<Tool>();
        // The exact count keeps the loop from passing on an empty or partly filled stage.
        ASSERT_EQ(tools.size(), 5u) << where;
        for (Tool* tool : tools) {
            // The template keyword is needed because the type of tool depends on the template
            // parameter; without it the < would be parsed as a comparison.
            const auto* box = tool->template getComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            const Rect rect = onScreen(*box);
            const std::string name = tool->gameObject().name();
            expectPlaced(rect, name, where);
            const Vec2 middle = harness_.screenOf(tool->transform().position());
            EXPECT_FALSE(harness_.ui().pointerOverUi(middle)) << where << ": " << name << " is under the UI";
            // Being visible is not enough: the ray through the tool's middle must hit the tool
            // itself before any other collider.
            const auto hit = harness_.physics().raycast(
                engine::Camera::main(harness_.runtime())->screenPointToRay(middle));
            EXPECT_TRUE(hit && hit->object == &tool->gameObject())
                << where << ": a press on " << name << " misses it";
        }
    }

    Rect screenOfRenderer(const engine::MeshRenderer& renderer) {
        // The bounds are a box along the world's axes, so the result can be larger than the drawn
        // shape but not smaller. That makes the overlap check err on the strict side. Extents are
        // half lengths, so the signs are whole ones here, unlike the collider's.
        const engine::Bounds bounds = renderer.worldBounds();
        Vec2 low(1e9f), high(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                            (corner & 4) ? 1.0f : -1.0f);
            const Vec2 at = harness_.screenOf(bounds.center + sign * bounds.extents);
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        return {low, high - low};
    }

    // The kitchen or shop scene is searched first and the persistent scene second, because the ad
    // overlay's banner and close button live in the latter.
    engine::RectTransform& rectOf(const char* name) {
        engine::GameObject* object = harness_.scene().find(name, true);
        if (!object) {
            object = harness_.runtime().persistentScene().find(name, true);
        }
        EXPECT_NE(object, nullptr) << name;
        return *object->getComponent<engine::RectTransform>();
    }

    Vec2 window_{0.0f};
    testing::ToolsHarness harness_;
    PancakeLevelManager* level_ = nullptr;
};

TEST_P(LayoutTest, EveryStepOfTheCycleCanBePressedClearOfTheBanner) {
    startKitchen();
    // A lower limit rather than an exact count: further controls may appear, but these three must
    // be among what can be pressed.
    EXPECT_GE(expectPressablesPlaced("the counter"), 3) << "cook, shop and settings";

    level_->DisableCustomerCanvas();
    level_->StoreCanvas->setActive(true);
    level_->VipCustomerCanvas->setActive(true);
    harness_.step(2);
    EXPECT_GE(expectPressablesPlaced("a VIP at the counter"), 4) << "serve, no thanks, the hint's OK";

    level_->MoveToKitchen();
    // The camera and panels move over time, so the test waits before measuring; positions read
    // halfway through would not be those a player presses.
    harness_.stepSeconds(1.0);
    expectPressablesPlaced("filling, with its hint");
    level_->FinishFilling();
    harness_.stepSeconds(1.2);
    // Asserted because the cook button is measured next, and an inactive canvas would be skipped
    // by the scan and go unnoticed.
    ASSERT_TRUE(level_->CookingCanvas->activeInHierarchy());
    expectPressablesPlaced("the cook button");
    // The button stands clear of the pan it cooks in.
    harness_.ui().layout();
    const Rect cook = rectOf("CookButton").screenRect();
    // The pan as drawn; its bottom and rim are colliders without a look of their own.
    engine::Transform* panLook = level_->Pan->transform().find("PanLook");
    ASSERT_NE(panLook, nullptr);
    const auto* panRenderer = panLook->gameObject().getComponent<engine::MeshRenderer>();
    ASSERT_NE(panRenderer, nullptr);
    EXPECT_FALSE(overlaps(cook, screenOfRenderer(*panRenderer))) << "Cook! covers the pan";

    level_->ClickCookButton();
    harness_.stepSeconds(1.5);
    ASSERT_EQ(level_->currentState, State::FlippingState);
    expectPressablesPlaced("flipping, with its hint");

    level_->FinishFlippingState();
    // The flip is not played: it is finished by call and the state is set by hand. The wait then
    // has to bring up the syrup stage, which the assertion confirms before its tools are measured.
    level_->currentState = State::SyrupState;
    harness_.stepSeconds(3.0);
    ASSERT_TRUE(level_->SyrupStage->activeInHierarchy());
    expectToolsPlaced<Syrup>(*level_->SyrupStage, "the syrup stage");
    // Next is switched on directly instead of by pouring, so its place can be checked without
    // using a bottle. The topping stage's button is treated the same way below.
    SetButtonPanelActive(harness_.scene().find("SyrupNextButton", true)->getComponent<engine::Button>(),
                         true);
    expectPressablesPlaced("the syrup stage with Next");

    level_->FinishSyrupState();
    harness_.step();
    expectToolsPlaced<Sweeter>(*level_->SweetsStage, "the topping stage");
    SetButtonPanelActive(level_->nextButton, true);
    expectPressablesPlaced("the topping stage with Serve");

    // The topping stage is hidden by hand and the payout shown in its place, so the walk does not
    // wait for the plate to go back to the counter.
    level_->SweetsStage->setActive(false);
    level_->CollectCanvas->setActive(true);
    harness_.step();
    EXPECT_GE(expectPressablesPlaced("the payout"), 2) << "collect and triple";
    level_->CollectCanvas->setActive(false);
    level_->UpgradeDiner();
    harness_.step();
    expectPressablesPlaced("the upgrade panel");

    harness_.scene().find("SettingsCanvas")->getComponent<SettingsPanelController>()->Open();
    harness_.step();
    EXPECT_GE(expectPressablesPlaced("the settings panel"), 5);
}

TEST_P(LayoutTest, TheShopCanBePressedOpenAndClosedClearOfTheBanner) {
    ASSERT_TRUE(harness_.runtime().start(kStoreSceneName));
    harness_.step(2);
    // Rich enough that every item can be bought, so every item button takes presses.
    ShopManager* shop = harness_.scene().find("ShopManager", true)->getComponent<ShopManager>();
    shop->StoreSaveTest->SaveObject().PlayerCurrency = 100000;
    // The currency was written straight into the save object, so the buttons have to be refreshed
    // before they take the new amount into account.
    shop->UpdateButtons();
    // An exact count, so a button that is missing, disabled or added fails the test. The 14 items
    // and three other controls make 17; closing the panel leaves 7, of which the same three remain
    // and four belong to the tables row.
    EXPECT_EQ(expectPressablesPlaced("the open shop"), 17) << "14 items, the back button, handle and gear";
    shop->CloseStoreUI();
    harness_.stepSeconds(1.0);
    EXPECT_EQ(expectPressablesPlaced("the closed shop"), 7) << "the tables row, back, handle and gear";
    // The hint under the rows stays readable above the banner while the panel is open.
    shop->OpenStoreUI();
    harness_.stepSeconds(1.0);
    harness_.ui().layout();
    const Rect hint = rectOf("Hint").screenRect();
    // The hint is text and is not pressed, so it is held only to being clear of the banner and not
    // below the screen, not to the minimum size.
    EXPECT_FALSE(overlaps(hint, banner()));
    EXPECT_GE(hint.min.y, 0.0f);
}

TEST_P(LayoutTest, TheTestAdvertisementsFitTheLayoutAndTheirCloseButtonCanBePressed) {
    engine::SandboxAdConfig quick;
    // With both delays at zero, the short updates below are enough to finish initialization and
    // loading.
    quick.loadLatencySeconds = 0.0;
    quick.initializeLatencySeconds = 0.0;
    engine::SandboxAdNetwork network(quick);
    app::AdOverlay::create(harness_.runtime().persistentScene(), network);
    startKitchen();
    network.setSdkKey("sandbox-key");
    network.initialize();
    network.update(0.1);
    network.create(engine::AdFormat::Banner, "banner", engine::AdPosition::BottomCenter);
    network.show(engine::AdFormat::Banner, "banner");
    network.load(engine::AdFormat::Interstitial, "inter");
    network.update(0.1);
    ASSERT_TRUE(network.isReady(engine::AdFormat::Interstitial, "inter"));
    network.show(engine::AdFormat::Interstitial, "inter");
    // The ad runs for 3.5 seconds before the close button is looked for, and the step after it
    // lets the overlay catch up with the network.
    network.update(3.5);
    harness_.step();
    harness_.ui().layout();
    const Rect drawn = rectOf("AdBanner").screenRect();
    // This ties the calculated banner to the drawn one. If the overlay's banner changed size or
    // place, the clearance checks in the other tests would be measuring against the wrong
    // rectangle.
    EXPECT_NEAR(drawn.min.x, banner().min.x, 0.5f) << "the banner is where the layout keeps clear of";
    EXPECT_NEAR(drawn.size.x, banner().size.x, 0.5f);
    EXPECT_NEAR(drawn.size.y, banner().size.y, 0.5f);
    EXPECT_NEAR(drawn.min.y, 0.0f, 0.5f);
    ASSERT_TRUE(network.showing().has_value()) << "the interstitial is up";
    engine::RectTransform& close = rectOf("AdCloseButton");
    ASSERT_TRUE(close.gameObject().activeInHierarchy());
    expectPlaced(close.screenRect(), "AdCloseButton", "an interstitial");
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest, ::testing::Values(Vec2(540, 960), Vec2(1280, 720)),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                             // Builds suffixes such as 540x960, so a failure names its window.
                             // Test names may hold only letters, digits and underscores, which is
                             // why the sizes are cut to whole numbers: a decimal point would not
                             // be allowed.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace game
