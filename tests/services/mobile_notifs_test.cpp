/*
 * Covers the component that sends a gift notification at start, asks for its status and acts on
 * the answer. A scheduled gift is cleared and sent again, a delivered one is cancelled, and an
 * unknown one is sent again without clearing. All of this happens while the scene loads, so a test
 * scripts the status first, then calls load() and inspects what the notification fake recorded.
 */
#include "services/mobile_notifs.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/device/fake_devices.hpp"
#include "services/device_access.hpp"
#include "tests/support/scene_harness.hpp"
#include "tests/support/utc_time.hpp"

namespace game {
namespace {

using engine::NotificationStatus;
using engine::testing::utc;

// Answers every status question with the scripted status, when one is set.
class ScriptedNotifications : public engine::FakeNotifications {
public:
    NotificationStatus status(engine::NotificationId id) const override {
        return answer ? *answer : FakeNotifications::status(id);
    }
    // While empty, the fake's own bookkeeping answers. It must be set before load(), since the
    // status is asked for during start.
    std::optional<NotificationStatus> answer;
};

// The harness is declared last and therefore destroyed first, so the runtime and its DeviceHub go
// before the fakes they were given.
class MobileNotifsTest : public ::testing::Test {
protected:
    void load() {
        fakes.clock.setNow(utc(2026, 12, 20, 10));
        engine::Devices devices{fakes.ads,     fakes.analytics, notifications,
                                fakes.haptics, fakes.urlOpener, fakes.clock};
        // The hub has to be in the runtime before the scene loads, because the component needs the
        // devices as soon as it starts.
        harness.runtime().addSystem(std::make_unique<DeviceHub>(devices));
        harness.load([](engine::Scene& scene) { scene.createObject("Gifts").addComponent<MobileNotifs>(); });
    }

    void expectGift(const engine::Notification& n) {
        EXPECT_EQ(n.title, "New gifts available! Check now ??");
        EXPECT_EQ(n.text, "Christmas presents are ready");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_EQ(n.channelId, "channel_id");
        // Twenty seconds after the 10:00:00 that load() puts on the clock.
        EXPECT_EQ(n.fireTime, utc(2026, 12, 20, 10, 0, 20));
        EXPECT_FALSE(n.repeatInterval.has_value());
    }

    engine::FakeDevices fakes;
    ScriptedNotifications notifications;
    engine::testing::SceneHarness harness;
};

TEST_F(MobileNotifsTest, ScheduledGiftIsClearedAndSentAgain) {
    load();

    EXPECT_EQ(notifications.cancelAllDeliveredCalls(), 2) << "shown ones at start, then all";
    EXPECT_EQ(notifications.cancelAllScheduledCalls(), 1);
    const auto& channel = notifications.channels().at("channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, engine::NotificationImportance::Default);
    ASSERT_EQ(notifications.history().size(), 2u);
    const auto pending = notifications.pending();
    ASSERT_EQ(pending.size(), 1u);
    // The one left pending is the second sent, so the clearing fell between the two sends.
    EXPECT_EQ(pending[0].id, notifications.history()[1].id);
    expectGift(pending[0].notification);
}

// The gift is cancelled by its own id and no second one follows, hence a history of one and no
// call that clears the schedule.
TEST_F(MobileNotifsTest, DeliveredGiftIsCancelled) {
    notifications.answer = NotificationStatus::Delivered;
    load();

    ASSERT_EQ(notifications.history().size(), 1u);
    expectGift(notifications.history()[0].notification);
    ASSERT_EQ(notifications.cancelled().size(), 1u);
    EXPECT_EQ(notifications.cancelled()[0], notifications.history()[0].id);
    EXPECT_EQ(notifications.cancelAllScheduledCalls(), 0);
}

TEST_F(MobileNotifsTest, GiftWithoutStatusIsSentAgain) {
    notifications.answer = NotificationStatus::Unknown;
    load();

    ASSERT_EQ(notifications.history().size(), 2u);
    expectGift(notifications.history()[1].notification);
    EXPECT_EQ(notifications.cancelAllScheduledCalls(), 0);
    // Nothing is cancelled by id either; the second gift is simply added to the first.
    EXPECT_TRUE(notifications.cancelled().empty());
}

}  // namespace
}  // namespace game
