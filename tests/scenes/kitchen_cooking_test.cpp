/*
 * Plays the cooking part of the kitchen from the counter to the plate on the real scene, with
 * simulated fingers and simulated time. Tests call start(), which loads the scene and finds the
 * PancakeLevelManager; pour() then goes from the customer panel to a filled pan, and a tap on
 * CookButton and another during the flip carry the pancake on. The waits between the steps matter,
 * because the stages change over time and a tap sent too early would meet the wrong one. Results
 * are read from the manager's state, the pancake's transform and the number of batter drops.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ad_overlay.hpp"
#include "kitchen/filler.hpp"
#include "kitchen/fluid.hpp"
#include "kitchen/meter.hpp"
#include "kitchen/pancake.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/device/sandbox_ad_network.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/scene_test.hpp"

namespace game {
namespace {

using State = PancakeLevelManager::State;

// The real kitchen scene with the UI and physics the app gives it.
class KitchenCookingTest : public engine::testing::SceneTest<testing::GameHarness> {
protected:
    // The systems go in before start() loads a scene, so the kitchen's objects find the UI and
    // physics already in place.
    KitchenCookingTest() {
        ui_ = &harness_.runtime().addSystem(std::make_unique<engine::UiSystem>(harness_.runtime()));
        harness_.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        registerGameScenes(harness_.runtime().sceneManager());
    }

    void start() {
        ASSERT_TRUE(harness_.runtime().start(kKitchenSceneName));
        // The manager comes with the scene, so level_ is null until start() has run.
        level_ = PancakeLevelManager::Instance.get();
        ASSERT_NE(level_, nullptr);
        harness_.step();
    }

    // From the counter to a filled pan: the cook button of the customer panel, then a pour with the finger.
    void pour(double seconds) {
        tapAt(centreOf("CookBtn"));
        harness_.stepSeconds(0.8);
        ASSERT_TRUE(visible("Filler"));
        harness_.press({270, 500});
        harness_.step();
        harness_.move({250, 520});
        // The finger is down for this time plus the one frame stepped before it moved.
        harness_.stepSeconds(seconds);
        harness_.release({250, 520});
        harness_.step();
    }

    // Drops are parented under Fluids, so its child count tells whether batter was poured and
    // whether it was cleared away.
    int drops() const { return level_->Fluids->transform().childCount(); }

    engine::UiSystem* ui_ = nullptr;
    PancakeLevelManager* level_ = nullptr;
};

TEST_F(KitchenCookingTest, TheCookingFieldsNameTheirObjects) {
    start();
    ASSERT_NE(level_->Filler.get(), nullptr);
    EXPECT_EQ(level_->Filler->name(), "Filler");
    EXPECT_EQ(level_->fluid.get(), level_->Filler->getComponent<Fluid>());
    EXPECT_EQ(level_->fluid->Fluids.get(), level_->Fluids.get());
    EXPECT_NE(level_->Filler->getComponent<Filler>(), nullptr);
    EXPECT_EQ(level_->FillerCollisionPointsHolder->name(), "FillerCollisionPointsHolder");
    EXPECT_EQ(level_->FillerCollisionPoints.size(), 9u);
    ASSERT_NE(level_->pancake.get(), nullptr);
    EXPECT_EQ(level_->PancakeModel.get(), &level_->pancake->gameObject());
    EXPECT_EQ(level_->pancake->gameObject().tag(), Pancake::kPancakeTag);
    EXPECT_NE(level_->pancake->getComponent<engine::MeshCollider>(), nullptr);
    // The pancake's children are told apart by index: 0 is the cooked pancake and 1 the batter,
    // whose scale grows during a pour. Swapping them in the scene would break these lookups
    // throughout the tests.
    EXPECT_EQ(level_->fluid->doughAnimator.get(),
              level_->pancake->transform().child(1)->gameObject().getComponent<engine::Animator>());
    EXPECT_EQ(level_->pancake->transform()
                  .child(0)
                  ->gameObject()
                  .getComponent<engine::MeshRenderer>()
                  ->sharedMaterial(),
              level_->PancakeMaterial);
    EXPECT_NE(level_->BurntMaterial, nullptr);
    EXPECT_LT(level_->PancakeMaterial->color.a, 1.0f) << "the pancake browns in from clear";
    EXPECT_EQ(level_->Meter.size(), 3u);
    for (const auto& meter : level_->Meter) {
        EXPECT_EQ(meter->Arrow.get(), level_->Arrow.get()) << "every meter drives the one arrow";
        EXPECT_GT(meter->Speed, 0.0f);
        EXPECT_FALSE(meter->Path.empty());
    }
    EXPECT_EQ(level_->Arrow->tag(), Meter::kArrowTag);
    // The lookup by tag passes over inactive objects, so the probe cannot be found while Filler is
    // hidden.
    engine::GameObject* probe = harness_.scene().findWithTag(Filler::kFillerTag);
    EXPECT_EQ(probe, nullptr) << "hidden with the dispenser at the counter";
}

TEST_F(KitchenCookingTest, StartsWithTheStagePiecesHiddenAndThePancakeEmpty) {
    start();
    for (const char* hidden : {"Filler", "FillerCollisionPointsHolder", "Arrow", "Meter", "CookingCanvas"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    EXPECT_FALSE(level_->pancake->transform().child(0)->gameObject().activeSelf()) << "no cooked pancake yet";
    EXPECT_EQ(level_->pancake->transform().child(1)->localScale(), engine::Vec3(0.0f)) << "no batter yet";
}

TEST_F(KitchenCookingTest, PouringSpreadsTheBatterInThePanAndOffersTheCookButtonOnce) {
    start();
    pour(1.0);
    const float early = level_->pancake->transform().child(1)->localScale().x;
    EXPECT_GT(early, 0.0f);
    EXPECT_GT(drops(), 30);
    // A second press goes on with the same pour, and the batter must end wider than it was after
    // the first.
    harness_.press({250, 520});
    harness_.stepSeconds(3.0);
    EXPECT_GT(level_->pancake->transform().child(1)->localScale().x, early) << "the batter spreads";
    harness_.release({250, 520});
    harness_.stepSeconds(1.1);
    EXPECT_TRUE(visible("CookingCanvas"));
    // Batter drops stay in the pan: every one is on the pancake or the pan, none fell through.
    for (engine::Transform* drop : level_->Fluids->transform().children()) {
        // The pan's height less 0.02 is the lowest a drop may lie; one that fell through would
        // have dropped past it during the waits above.
        EXPECT_GT(drop->position().y, level_->Pan->transform().position().y - 0.02f);
    }
}

TEST_F(KitchenCookingTest, ThePlayerCooksFlipsAndSeesThePancakeCarriedToThePlate) {
    start();
    pour(3.0);
    harness_.stepSeconds(1.1);
    tapAt(centreOf("CookButton"));
    EXPECT_EQ(level_->currentState, State::CookingState);
    // The position is taken before the browning has had time to run, to show later both that the
    // pancake stayed in the pan and how far the toss lifted it.
    const engine::Vec3 dropped = level_->pancake->transform().position();
    harness_.stepSeconds(0.6);
    ASSERT_EQ(level_->currentState, State::FlippingState);
    EXPECT_NEAR(level_->pancake->transform().position().y, dropped.y, 0.01f) << "it lies in the pan";
    EXPECT_TRUE(visible("Arrow"));
    // Three meters share the one arrow, and exactly one of them may be active, or the player would
    // see several green areas or none.
    EXPECT_EQ(std::count_if(level_->Meter.begin(), level_->Meter.end(),
                            [](const auto& meter) { return meter->gameObject().activeInHierarchy(); }),
              1)
        << "one green area shows";
    harness_.stepSeconds(1.0);
    EXPECT_EQ(drops(), 0) << "the batter drops are gone";

    // The tap is not timed to the arrow, so it may count as a good flip or a burnt one; the checks
    // below do not ask which.
    tapAt({270, 700});
    EXPECT_EQ(level_->currentState, State::SyrupState);
    harness_.stepSeconds(0.3);
    EXPECT_GT(level_->pancake->transform().position().y, dropped.y + 0.5f) << "tossed";
    harness_.stepSeconds(4.0);
    EXPECT_EQ(level_->pancake->transform().parent(), &level_->Plate->transform());
    EXPECT_TRUE(level_->pancake->transform().child(0)->gameObject().activeInHierarchy());
    EXPECT_FALSE(visible("Pan"));
    EXPECT_TRUE(visible("OrderNoteCanvas"));
}

TEST_F(KitchenCookingTest, TheNextCustomersPancakeIsPouredBrownedAndFlippedTheSameWay) {
    start();
    pour(3.0);
    harness_.stepSeconds(1.1);
    tapAt(centreOf("CookButton"));
    harness_.stepSeconds(1.0);
    tapAt({270, 700});
    harness_.stepSeconds(4.0);

    // The plate is served and the next customer's cycle comes back to the stove, with the syrup stage
    // put away as the call of the next customer does.
    level_->Reset();
    level_->SyrupStage->setActive(false);
    harness_.stepSeconds(1.1);
    EXPECT_EQ(drops(), 0);
    EXPECT_FALSE(level_->pancake->transform().child(0)->gameObject().activeSelf());
    // A direct call takes the place of the tap on CookBtn that pour() makes.
    level_->StartFillingState();
    harness_.stepSeconds(0.6);
    harness_.press({270, 500});
    harness_.stepSeconds(3.0);
    harness_.release({270, 500});
    harness_.stepSeconds(1.1);
    EXPECT_GT(level_->pancake->transform().child(1)->localScale().x, 0.3f) << "fresh batter in the pan";
    // The toss and the carry to the plate moved the pancake, so matching the drop height shows
    // that it was put back for the new pour.
    EXPECT_NEAR(level_->pancake->transform().position().y, PancakeLevelManager::kPancakeDropPosition.y,
                0.01f);
    tapAt(centreOf("CookButton"));
    // Five frames are few enough to catch the browning under way. The first cycle left the same
    // material browned, so an alpha below 1 shows that it started from clear again.
    harness_.step(5);
    EXPECT_EQ(level_->currentState, State::CookingState) << "it browns in again";
    EXPECT_LT(level_->PancakeMaterial->color.a, 1.0f);
    harness_.stepSeconds(1.0);
    ASSERT_EQ(level_->currentState, State::FlippingState);
    const float lying = level_->pancake->transform().position().y;
    tapAt({270, 700});
    harness_.stepSeconds(0.3);
    EXPECT_GT(level_->pancake->transform().position().y, lying + 0.5f) << "tossed";
    harness_.stepSeconds(4.0);
    EXPECT_EQ(level_->pancake->transform().parent(), &level_->Plate->transform());
}

// Presses that begin on a button are the button's: the settings gear and its close button while the
// meter swings flip nothing, and a button held while the dispenser waits pours nothing.
TEST_F(KitchenCookingTest, PressesOnButtonsNeverPourOrFlip) {
    start();
    tapAt(centreOf("CookBtn"));
    harness_.stepSeconds(0.8);
    ASSERT_TRUE(visible("Filler"));
    const engine::Vec2 gear = centreOf("Settings Button");
    harness_.press(gear);
    harness_.stepSeconds(1.0);
    harness_.release(gear);
    harness_.step();
    EXPECT_EQ(drops(), 0) << "a press on the gear pours no batter";
    EXPECT_FLOAT_EQ(level_->fluid->n, 0.0f);
    // Letting go over the gear opened the settings, which stop game time, so the panel is closed
    // before the real pour begins.
    tapAt(centreOf("Close Button"));

    harness_.press({270, 500});
    harness_.stepSeconds(3.0);
    harness_.release({270, 500});
    harness_.stepSeconds(1.2);
    tapAt(centreOf("CookButton"));
    harness_.stepSeconds(0.6);
    ASSERT_EQ(level_->currentState, State::FlippingState);
    tapAt(gear);
    EXPECT_TRUE(visible("Settings Panel"));
    tapAt(centreOf("Close Button"));
    EXPECT_FALSE(visible("Settings Panel"));
    // Four seconds is the time the other tests give a tossed pancake to reach the plate, so a flip
    // set off by either tap would have shown by now.
    harness_.stepSeconds(4.0);
    EXPECT_EQ(level_->currentState, State::FlippingState) << "the meter still runs";
    EXPECT_FALSE(level_->WhiteSmoke->isPlaying());
    EXPECT_FALSE(level_->pancake->transform().child(0)->gameObject().activeSelf()) << "not tossed";
}

TEST_F(KitchenCookingTest, ClosingAnAdvertisementOverTheStovePoursNoBatter) {
    // With both delays at zero the network starts and the close button works without a wait;
    // loading is given the 40 frames below.
    engine::SandboxAdConfig config;
    config.initializeLatencySeconds = 0.0;
    config.interstitialCloseDelaySeconds = 0.0;
    engine::SandboxAdNetwork network(config);
    // The overlay goes into the persistent scene, so it is there before start() loads the kitchen
    // and is no part of that scene.
    app::AdOverlay::create(harness_.runtime().persistentScene(), network);
    start();
    // The network is not a system of the runtime, so its clock is moved by hand, one frame's worth
    // for each frame of the harness.
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            harness_.step();
            network.update(engine::testing::SceneHarness::kFrameDelta);
        }
    };
    tapAt(centreOf("CookBtn"));
    harness_.stepSeconds(0.8);
    ASSERT_TRUE(visible("Filler"));
    network.setSdkKey("sandbox-key");
    network.initialize();
    step(1);
    network.load(engine::AdFormat::Interstitial, "inter-unit");
    step(40);
    ASSERT_TRUE(network.isReady(engine::AdFormat::Interstitial, "inter-unit"));
    network.show(engine::AdFormat::Interstitial, "inter-unit");
    step(2);
    // The search goes through the runtime, as the button belongs to the overlay and not to the
    // kitchen scene.
    engine::GameObject* close = harness_.runtime().find("AdCloseButton");
    ASSERT_NE(close, nullptr);
    const engine::Vec2 at = close->getComponent<engine::RectTransform>()->screenRect().center();
    harness_.press(at);
    // The finger stays down for 30 frames with the dispenser waiting underneath, so a press that
    // leaked through would have time to pour.
    step(30);
    harness_.release(at);
    step(2);
    EXPECT_EQ(harness_.runtime().find("AdPanel"), nullptr) << "the advertisement closed";
    EXPECT_EQ(drops(), 0);
    EXPECT_FLOAT_EQ(level_->fluid->n, 0.0f);
}

TEST_F(KitchenCookingTest, TheCookingStageLogsNoWarnings) {
    start();
    pour(3.0);
    harness_.stepSeconds(1.1);
    tapAt(centreOf("CookButton"));
    harness_.stepSeconds(1.0);
    tapAt({270, 700});
    harness_.stepSeconds(4.0);
    for (const engine::LogLine& line : harness_.log().lines()) {
        // Levels are ordered, so this refuses warnings and whatever ranks above them, and prints
        // the text of the offending line.
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace
}  // namespace game
