/*
 * Runs the kitchen scene against fake ad, analytics and notification devices and checks what the
 * services do with it: the start report, the pause reminder, the VIP's rewarded ad and the street
 * cars seen through the windows. The ad tests share one order: the Initialized event, the rewarded
 * unit marked ready, the VIP called, the button tapped, and last the reward event. A reward shows
 * in the camera, which must stand at the kitchen entry soon after. The fixture's level_ points at
 * the current scene's manager, so a test that loads a scene has to fetch it again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "customers/customers_manager.hpp"
#include "kitchen/camera_poses.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/storage/app_settings.hpp"
#include "presentation/object_pooler.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/notification_manager.hpp"
#include "tests/support/kitchen_fixture.hpp"

namespace game {
namespace {

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;
using engine::Vec3;

// Adds to the kitchen fixture the ad device, a way to call the VIP, and the geometry that tells
// whether a car shows through a pane.
class KitchenServicesTest : public testing::KitchenFixture {
protected:
    engine::FakeAdNetwork& ads() { return harness_.devices.ads; }
    // The event is queued first, and an update of zero seconds then hands it on, so a test can
    // check the result at once without moving the ad clock.
    void deliver(AdEvent event) {
        ads().push(std::move(event));
        ads().update(0.0);
    }

    // The street's cars, free or out on the road.
    std::vector<engine::GameObject*> cars() {
        std::vector<engine::GameObject*> all;
        // The directory maps a tag to a queue of cars, so the tags are flattened into one list.
        // The pointers are borrowed from the pools.
        for (const auto& [tag, queue] : ObjectPooler::Instance->PoolDirectory) {
            for (const auto& car : queue) {
                all.push_back(car.get());
            }
        }
        return all;
    }

    // Whether the line from the camera to the point passes through one of the back wall's clear panes,
    // and the point is on screen.
    bool seenThroughAWindow(const Vec3& point) {
        const engine::Camera& camera = *level_->Camera;
        const Vec3 screen = camera.worldToScreenPoint(point);
        // A depth of zero or less means the point is behind the camera, where its x and y could
        // still fall inside the screen.
        if (screen.z <= 0 || screen.x < 0 || screen.x > kScreen.x || screen.y < 0 || screen.y > kScreen.y) {
            return false;
        }
        const Vec3 eye = camera.transform().position();
        for (engine::Transform* part : level_->environment->transform().children()) {
            const auto* renderer = part->gameObject().getComponent<engine::MeshRenderer>();
            // Parts named Window whose drawn material is opaque are skipped, since nothing shows
            // through them.
            if (part->gameObject().name() != "Window" || !renderer->drawnMaterial()->isTransparent()) {
                continue;
            }
            const Vec3 centre = part->position();
            const Vec3 size = part->lossyScale();
            // A pane is treated as a flat rectangle at constant z, and this is how far along the
            // sight line its plane lies. With the eye at z -5, a pane at 5 and the point at 15, it
            // is 10 / 20 = 0.5, so the crossing is halfway. Only values between 0 and 1 put the
            // pane between the eye and the point.
            const float along = (centre.z - eye.z) / (point.z - eye.z);
            const Vec3 crossing = eye + (point - eye) * along;
            if (along > 0 && along < 1 && std::abs(crossing.x - centre.x) < size.x * 0.5f &&
                std::abs(crossing.y - centre.y) < size.y * 0.5f) {
                return true;
            }
        }
        return false;
    }

    // Two customers are served away before the VIP reaches the counter.
    void callTheVip() {
        level_->CustomersManager->NextCustomer();
        level_->CustomersManager->NextCustomer();
        // The canvas is turned off and on again after the two customers, and the step lets the
        // scene act on it before a test looks for the VIP's canvas.
        level_->DisableCustomerCanvas();
        level_->EnableCustomerCanvas();
        harness_.step();
    }

    // The same unit id has to be used to mark the ad ready, to count its shows and to deliver the
    // reward, so it is read once from the app's settings.
    const std::string rewarded_ = engine::loadAppSettings().androidAdUnits.rewarded;
};

TEST_F(KitchenServicesTest, ManagersAreLiveTheStartIsReportedAndLeavingSchedulesTheReminder) {
    start();
    harness_.step();
    ASSERT_NE(AdsManager::ins.get(), nullptr);
    EXPECT_EQ(AdsManager::ins->gameObject().name(), "AdsManager");
    EXPECT_NE(AnalyticsManager::instance.get(), nullptr);
    EXPECT_NE(harness_.runtime().find("NotificationManager"), nullptr);
    EXPECT_NE(harness_.runtime().find("lowerEdge"), nullptr);
    const auto& events = harness_.devices.analytics.events();
    // Exactly one event is expected, so a start reported twice fails as well as one not reported.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, engine::ProgressionStatus::Start);
    EXPECT_EQ(events[0].progression01, "Game Launched");

    // Leaving the game schedules the daily reminder; coming back clears it.
    harness_.runtime().sendApplicationPause(true);
    ASSERT_EQ(harness_.devices.notifications.pending().size(), 1u);
    EXPECT_EQ(harness_.devices.notifications.pending()[0].notification.channelId,
              NotificationManager::ReminderChannelId);
    harness_.runtime().sendApplicationFocus(true);
    EXPECT_TRUE(harness_.devices.notifications.pending().empty());
}

TEST_F(KitchenServicesTest, VipAdButtonAsksForTheVipRewardAndTheRewardTakesTheVipToTheKitchen) {
    start();
    deliver(AdEvent(AdEventType::Initialized));
    // The unit must be ready before the button is tapped, because the test expects that tap to
    // show the ad straight away.
    ads().setReady(AdFormat::Rewarded, rewarded_, true);
    callTheVip();
    ASSERT_TRUE(visible("VipCustomerCanvas"));

    tap("WatchAdButton");
    EXPECT_EQ(ads().count("show", AdFormat::Rewarded, rewarded_), 1);
    EXPECT_EQ(AdsManager::ins->rewardType, RewardType::VipCustomer);
    EXPECT_TRUE(visible("VipCustomerCanvas")) << "nothing is granted before the ad pays";

    deliver(AdEvent(AdEventType::RewardReceived, AdFormat::Rewarded, rewarded_));
    harness_.stepSeconds(0.3);
    EXPECT_NEAR(level_->Camera->transform().position().x, CameraPoses::KitchenEntryX, 1e-4f);
}

TEST_F(KitchenServicesTest, AfterASceneLoadTheFirstAdsManagerServesTheVipOfTheNewScene) {
    start();
    deliver(AdEvent(AdEventType::Initialized));
    // Kept to show that the manager outlives the scene load: the instance afterwards must be this
    // same object, not one made by the new scene.
    AdsManager* first = AdsManager::ins.get();
    harness_.runtime().sceneManager().loadScene(kKitchenSceneName);
    harness_.step(2);
    // level_ still refers to the manager of the scene that was replaced, and callTheVip works
    // through it.
    level_ = PancakeLevelManager::Instance.get();
    ASSERT_EQ(AdsManager::ins.get(), first);
    for (const engine::LogLine& line : harness_.log().lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
    ads().setReady(AdFormat::Rewarded, rewarded_, true);
    callTheVip();

    tap("WatchAdButton");
    deliver(AdEvent(AdEventType::RewardReceived, AdFormat::Rewarded, rewarded_));
    harness_.stepSeconds(0.3);
    EXPECT_NEAR(level_->Camera->transform().position().x, CameraPoses::KitchenEntryX, 1e-4f);
}

TEST_F(KitchenServicesTest, CarsLeaveTheirPoolsAndPassBehindTheWindowsOfTheCounterView) {
    start();
    harness_.step();
    int seen = 0;
    int out = 0;
    // These are 480 frames, or 8 seconds at 60 frames a second, which gives cars time to leave
    // their pools and cross the view.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        harness_.step();
        for (engine::GameObject* car : cars()) {
            if (car->activeInHierarchy()) {
                ++out;
                // The test point is raised 0.7 above the car's origin. The bool adds 0 or 1, so
                // seen counts car-frames: two cars in panes during one frame add 2. At 60 frames a
                // second a pass of 0.6 s gives about 36, so the limit of 60 takes more than one
                // such pass.
                seen += seenThroughAWindow(car->transform().position() + Vec3(0, 0.7f, 0));
            }
        }
    }
    EXPECT_GT(out, 0);
    // A car is some 0.6 s in a pane on each pass.
    EXPECT_GT(seen, 60);
}

}  // namespace
}  // namespace game
