/*
 * Plays the syrup and topping stages of the real kitchen scene through presses on its tools, and
 * checks the reach of the tools, the rewarded specials and the way back to the counter. The
 * fixture starts the scene when it is built, and enterSyrupStage then jumps past the cooking.
 * FinishSyrupState or the Next button leads on to the shakers. A press is aimed by projecting an
 * object's position to the screen, so the camera must already be at the view being tested. The
 * point is kept in at_ for the release that follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/camera_poses.hpp"
#include "kitchen/fluid.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "services/ads_manager.hpp"
#include "tests/support/tools_harness.hpp"

namespace game {
namespace {

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;
using engine::Vec2;
using engine::Vec3;

// These are the scene objects' names, used for lookup, so renaming an object in the scene breaks
// the tests that walk these lists.
const std::vector<std::string> kBottles = {"ChocolateBottle", "StrawberryBottle", "GoldenBottle",
                                           "MapleBottle", "HotSauceBottle"};
const std::vector<std::string> kShakers = {"StrawberryShaker", "ChocolateShaker", "CandyShaker",
                                           "BlueberryShaker", "SprinklesShaker"};
// What pours or falls lands on the pancake (radius 0.22) when it comes down within this distance of the
// plate's middle.
constexpr float kOnThePancake = 0.21f;

// Height is left out: what falls from a tool keeps its x and z, so only those decide whether it
// meets the pancake.
float planeDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// The real kitchen scene, as the app runs it, moved on to its syrup stage.
class KitchenServingTest : public ::testing::Test {
protected:
    // Scenes must be registered before the runtime can start one by name, and the level manager's
    // instance is read only after the start.
    KitchenServingTest() {
        registerGameScenes(harness_.runtime().sceneManager());
        harness_.runtime().start(kKitchenSceneName);
        level_ = PancakeLevelManager::Instance.get();
    }

    // Puts the camera straight at the topping pose and clears the customer and order canvases,
    // which would otherwise stay from the counter. No batter is poured or flipped, so tests using
    // it say nothing about the cooking steps. The closing step lets the stage take effect before
    // the first press.
    void enterSyrupStage() {
        engine::Transform& camera = level_->Camera->transform();
        camera.setPosition(CameraPoses::ToppingPosition);
        camera.setEulerAngles(CameraPoses::ToppingRotation);
        level_->DisableCustomerCanvas();
        level_->OrderCanvas->setActive(false);
        level_->StartSyrupState();
        harness_.step();
    }

    engine::GameObject& object(const std::string& name) {
        engine::GameObject* found = harness_.scene().find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    Syrup& bottle(const std::string& name) { return *object(name).getComponent<Syrup>(); }
    Sweeter& shaker(const std::string& name) { return *object(name).getComponent<Sweeter>(); }

    // The object is projected at the moment of the press. at_ then stays where it is, so a tool
    // that moves to its pouring pose does not drag the pointer along.
    void pressOn(const engine::GameObject& target) {
        at_ = harness_.screenOf(target.transform().position());
        harness_.press(at_);
        harness_.step();
    }
    void release() {
        harness_.release(at_);
        harness_.step();
    }
    void tap(const std::string& name) {
        // The layout is brought up to date first, because a panel shown just now may not have its
        // final screen rectangle yet and the tap would miss the button.
        harness_.ui().layout();
        at_ = object(name).getComponent<engine::RectTransform>()->screenRect().center();
        harness_.press(at_);
        harness_.step();
        release();
    }

    engine::FakeAdNetwork& ads() { return harness_.devices.ads; }
    const std::string& rewardedUnit() const { return AdsManager::ins->Android_rewarded; }
    void deliver(AdEvent event) {
        ads().push(std::move(event));
        ads().update(0.0);
    }
    // Initialization comes before readiness, and both before the press that asks for the ad. The
    // tests set readiness again for later ads instead of relying on it to last past a show.
    void rewardedAdReady() {
        deliver(AdEvent(AdEventType::Initialized));
        ads().setReady(AdFormat::Rewarded, rewardedUnit(), true);
    }
    // Stands for the ad having paid. It carries the manager's own rewarded unit, and what is
    // granted depends on the rewardType set by the earlier press.
    void rewardEarned() { deliver(AdEvent(AdEventType::RewardReceived, AdFormat::Rewarded, rewardedUnit())); }

    Vec3 plateMiddle() { return level_->Plate->transform().position(); }

    testing::ToolsHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    Vec2 at_{0.0f};
};

TEST_F(KitchenServingTest, EveryBottleAndShakerShowsAndTakesAPressInTheToppingView) {
    enterSyrupStage();
    const auto pressable = [&](const std::string& name) {
        // A tool passes only if its middle is in the window, no UI covers it, and the main
        // camera's ray through it hits that very object first. A neighbour standing in front would
        // therefore fail the test even though the tool is visible.
        const Vec2 at = harness_.screenOf(object(name).transform().position());
        EXPECT_TRUE(at.x > 0.0f && at.x < testing::ToolsHarness::kWindow.x && at.y > 0.0f &&
                    at.y < testing::ToolsHarness::kWindow.y)
            << name << " is off the screen";
        EXPECT_FALSE(harness_.ui().pointerOverUi(at)) << name << " is under the UI";
        const auto hit =
            harness_.physics().raycast(engine::Camera::main(harness_.runtime())->screenPointToRay(at));
        EXPECT_TRUE(hit && hit->object == &object(name)) << name << " is not what a press there picks";
    };
    for (const std::string& name : kBottles) {
        pressable(name);
    }
    // The shakers belong to the topping stage, so they are checked only once the syrup stage has
    // ended.
    level_->FinishSyrupState();
    harness_.step();
    for (const std::string& name : kShakers) {
        pressable(name);
    }
}

TEST_F(KitchenServingTest, WhereverTheDragBoundsTakeATheToolItPoursOntoThePancake) {
    // Four corners are enough: the drag bounds form a rectangle in x and z, and the farthest point
    // of a rectangle from any given point is one of its corners. If the corners all pour within
    // the radius, so does every place between them.
    const auto corners = [](float minX, float maxX, float minZ, float maxZ) {
        return std::vector<Vec2>{{minX, minZ}, {minX, maxZ}, {maxX, minZ}, {maxX, maxZ}};
    };
    for (const std::string& name : kBottles) {
        Syrup& s = bottle(name);
        const Vec3 pose = s.SyrupFinalPos->transform().position();
        const Vec3 spout = s.PouringPoint->transform().position() - s.transform().position();
        // The spout's offset is measured in world space while the bottle rests. Undoing the rest
        // rotation first and then applying the pouring rotation gives the offset in the tipped
        // pose. Using the resting offset directly would count the rest rotation twice.
        const Vec3 tipped =
            engine::eulerToQuat(Syrup::kPouringRotation) * (glm::inverse(s.transform().rotation()) * spout);
        EXPECT_EQ(s.gameObject().tag(), "Syrup") << name;
        EXPECT_TRUE(s.getComponent<Fluid>()) << name;
        for (const Vec2& corner : corners(s.MinPosX, s.MaxPosX, s.MinPosZ, s.MaxPosZ)) {
            // The corner supplies x and z, while the height comes from the final pose, since the
            // bounds limit only the two horizontal axes.
            const Vec3 at = Vec3(corner.x, pose.y, corner.y) + tipped;
            EXPECT_LT(planeDistance(at, plateMiddle()), kOnThePancake) << name;
            EXPECT_GT(at.y, plateMiddle().y + 0.1f) << name << " pours from above";
        }
    }
    for (const std::string& name : kShakers) {
        Sweeter& s = shaker(name);
        const Vec3 pose = s.SweeterFinalPos->transform().position();
        // An empty list would let the loop below pass without checking a single point.
        ASSERT_FALSE(s.SpawnPoints.empty()) << name;
        for (const auto& point : s.SpawnPoints) {
            const Vec3 local = point->transform().position() - s.transform().position();
            // The world offset is turned as it is, without undoing a rest rotation, so this
            // calculation presumes a shaker that stands unrotated at rest.
            const Vec3 tipped = engine::eulerToQuat(s.FinalRotationValue) * local;
            for (const Vec2& corner : corners(s.MinPosX, s.MaxPosX, s.MinPosZ, s.MaxPosZ)) {
                EXPECT_LT(planeDistance(Vec3(corner.x, pose.y, corner.y) + tipped, plateMiddle()),
                          kOnThePancake)
                    << name;
            }
        }
    }
}

TEST_F(KitchenServingTest, TheSpecialBottleAsksForAnAdAndItsRewardPicksItWithNoNewPress) {
    rewardedAdReady();
    enterSyrupStage();
    Syrup& golden = bottle("GoldenBottle");
    EXPECT_TRUE(golden.rewardAdBtn->activeInHierarchy());
    pressOn(golden.gameObject());
    // The pointer is let go before the reward arrives, so the bottle's later move to its final
    // place can only come from the reward.
    release();
    EXPECT_EQ(ads().count("show", AdFormat::Rewarded, rewardedUnit()), 1);
    EXPECT_EQ(AdsManager::ins->rewardType, RewardType::SpecialSyrup);
    rewardEarned();
    // The order text does not follow the object's name: GoldenBottle gives withMapleSyrup, and
    // CandyShaker below gives withSprinkles.
    EXPECT_EQ(level_->SyrupOrder, "withMapleSyrup");
    harness_.stepSeconds(0.6);
    EXPECT_LT(glm::length(golden.transform().position() - golden.SyrupFinalPos->transform().position()),
              1e-3f);
}

TEST_F(KitchenServingTest, TheSpecialShakerAsksForAnAdAndItsRewardPicksItWithNoNewPress) {
    rewardedAdReady();
    enterSyrupStage();
    // The candy shaker can be pressed only in the topping stage, so the syrup stage is ended first
    // with no syrup chosen.
    level_->FinishSyrupState();
    harness_.step();
    Sweeter& candy = shaker("CandyShaker");
    EXPECT_TRUE(candy.rewardAdBtn->activeInHierarchy());
    pressOn(candy.gameObject());
    release();
    EXPECT_EQ(AdsManager::ins->rewardType, RewardType::SpecialTopping);
    rewardEarned();
    EXPECT_EQ(level_->SweetsOrder, "withSprinkles");
    harness_.stepSeconds(0.6);
    EXPECT_TRUE(candy.arrived);
}

// A reward unlocks the special bottle or shaker for one customer: the next one finds it back at its rest,
// locked, and a press on it asks for an advertisement again.
TEST_F(KitchenServingTest, ASpecialUnlockedByARewardIsLockedAgainForTheNextCustomer) {
    rewardedAdReady();
    enterSyrupStage();
    Syrup& golden = bottle("GoldenBottle");
    pressOn(golden.gameObject());
    release();
    rewardEarned();
    harness_.stepSeconds(0.6);
    // Asserted rather than expected: unless the unlock really happened, finding the bottle locked
    // later would prove nothing.
    ASSERT_TRUE(golden.specialSyrupAdded());
    level_->FinishSyrupState();
    harness_.step();
    Sweeter& candy = shaker("CandyShaker");
    ads().setReady(AdFormat::Rewarded, rewardedUnit(), true);
    pressOn(candy.gameObject());
    release();
    rewardEarned();
    harness_.stepSeconds(0.6);
    ASSERT_TRUE(candy.SpecialSweeterAdded);
    // The player picks a plain shaker last, so no Next press locks the candy shaker.
    pressOn(object("BlueberryShaker"));
    harness_.stepSeconds(0.6);
    release();
    harness_.stepSeconds(1.1);

    // Both specials are still unlocked here, so the locked flags and rest positions checked below
    // are the work of NextCustomer.
    level_->NextCustomer();
    harness_.step();
    EXPECT_FALSE(golden.specialSyrupAdded());
    EXPECT_FALSE(candy.SpecialSweeterAdded);
    EXPECT_FALSE(candy.arrived);
    EXPECT_LT(glm::length(golden.SyrupObject->transform().position() -
                          golden.SyrupInitialPos->transform().position()),
              1e-4f);
    EXPECT_LT(glm::length(candy.transform().position() - candy.SweeterInitialPos->transform().position()),
              1e-4f);

    harness_.stepSeconds(1.0);
    enterSyrupStage();
    EXPECT_TRUE(golden.rewardAdBtn->activeInHierarchy());
    ads().setReady(AdFormat::Rewarded, rewardedUnit(), true);
    pressOn(golden.gameObject());
    release();
    // The three shows are the golden bottle's first press, the candy shaker's press and this one.
    // A bottle left unlocked would have kept the count at 2.
    EXPECT_EQ(ads().count("show", AdFormat::Rewarded, rewardedUnit()), 3) << "the press asks for an ad";
    EXPECT_FALSE(golden.specialSyrupAdded());
}

TEST_F(KitchenServingTest, TheVipPanelAsksForAVipAdAndItsRewardOpensTheKitchen) {
    rewardedAdReady();
    // The panels are switched by hand, so the test needs no customers served before the VIP.
    level_->NormalCustomerCanvas->setActive(false);
    level_->VipCustomerCanvas->setActive(true);
    harness_.step();
    tap("WatchAdButton");
    EXPECT_EQ(AdsManager::ins->rewardType, RewardType::VipCustomer);
    // Checked before the reward, so that the camera standing at the entry afterwards is known to
    // come from the reward and not from the tap.
    EXPECT_NE(level_->Camera->transform().position().x, CameraPoses::KitchenEntryX);
    rewardEarned();
    harness_.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(level_->Camera->transform().position().x, CameraPoses::KitchenEntryX);
    EXPECT_FALSE(level_->VipCustomerCanvas->activeSelf());
}

TEST_F(KitchenServingTest, ASyrupAndAToppingServedGoBackToTheCounterOnThePlate) {
    enterSyrupStage();
    pressOn(bottle("StrawberryBottle").gameObject());
    // The pointer is held for a second so the bottle has time to reach its pouring place and pour
    // before it is released.
    harness_.stepSeconds(1.0);
    release();
    tap("SyrupNextButton");
    EXPECT_EQ(level_->currentState, PancakeLevelManager::State::SweetingState);
    EXPECT_TRUE(level_->SweetsStage->activeSelf());

    pressOn(shaker("ChocolateShaker").gameObject());
    harness_.stepSeconds(1.0);
    release();
    harness_.stepSeconds(1.0);
    tap("SweetsNextButton");
    EXPECT_FALSE(level_->SweetsStage->activeSelf());
    EXPECT_EQ(level_->SyrupOrder, "withStrawberrySyrup");
    EXPECT_EQ(level_->SweetsOrder, "withChocolate");

    // The way back to the counter takes time, so the camera and the customer scene are checked
    // only after this wait.
    harness_.stepSeconds(3.9);
    EXPECT_TRUE(level_->CustomerScene->activeSelf());
    EXPECT_LT(glm::length(level_->Camera->transform().position() - CameraPoses::CounterPosition), 1e-3f);
    int served = 0;
    // Served plates are recognised by the template's name among the children of PreparedOrder.
    // Counting them catches a plate served twice, which a plain lookup by name would miss.
    for (const engine::Transform* child : level_->PreparedOrder->transform().children()) {
        served += child->gameObject().name() == level_->PreparedOrderTemplate.name ? 1 : 0;
    }
    EXPECT_EQ(served, 1) << "the plate is served once";
}

TEST_F(KitchenServingTest, AUsedBottleGoesBackUprightToItsPlace) {
    enterSyrupStage();
    Syrup& used = bottle("ChocolateBottle");
    // The target is the bottle's resting marker and not its present position, so the check does
    // not depend on where the bottle stood before the press.
    const Vec3 rest = used.SyrupInitialPos->transform().position();
    pressOn(used.gameObject());
    harness_.stepSeconds(0.3);
    harness_.move(at_ + Vec2(30.0f, 10.0f));
    harness_.stepSeconds(0.5);
    release();
    // Next at once, while the bottle is still on its way back.
    tap("SyrupNextButton");
    harness_.stepSeconds(1.5);
    EXPECT_LT(glm::length(used.transform().position() - rest), 1e-4f);
    // Comparing the up axes checks the tilt only. A turn about the vertical axis would pass.
    EXPECT_LT(glm::length(used.transform().up() - engine::kUp), 1e-4f) << "it stands upright";
}

}  // namespace
}  // namespace game
