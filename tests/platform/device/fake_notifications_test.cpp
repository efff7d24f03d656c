/*
 * Exercises the notification double through one life cycle: a refused schedule, a registered
 * channel, a delivery forced by deliver, and a cancel. The status of one id moves from Scheduled
 * to Delivered to Unknown as those calls are made, so their order matters.
 */
#include "platform/device/fake_notifications.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FakeNotifications, ScriptedDeliveryAndStatusFollowTheRealRules) {
    FakeNotifications notifications;
    Notification n;
    n.title = "New gifts available!";
    n.channelId = "channel_id";
    EXPECT_EQ(notifications.schedule(n), kNoNotification);  // channel not registered yet

    notifications.registerChannel(
        {"channel_id", "Default Channel", NotificationImportance::Default, "Generic"});
    NotificationId id = notifications.schedule(n);
    EXPECT_EQ(notifications.status(id), NotificationStatus::Scheduled);
    std::vector<NotificationId> heard;
    notifications.setDeliveryHandler([&](NotificationId delivered, const Notification&) {
        heard.push_back(delivered);
        notifications.schedule(n);  // the handler may schedule again
    });
    EXPECT_TRUE(notifications.deliver(id));
    EXPECT_EQ(heard, std::vector<NotificationId>{id});
    EXPECT_EQ(notifications.status(id), NotificationStatus::Delivered);
    // The one still pending was scheduled by the handler while deliver was running.
    EXPECT_EQ(notifications.pending().size(), 1u);

    notifications.cancelAllDelivered();
    EXPECT_EQ(notifications.status(id), NotificationStatus::Unknown);
    EXPECT_EQ(notifications.cancelAllDeliveredCalls(), 1);
    // Both accepted schedules stay in the history after the cancel; the one refused for its
    // missing channel is not there.
    EXPECT_EQ(notifications.history().size(), 2u);

    notifications.setRefuseSchedules(true);
    EXPECT_EQ(notifications.schedule(n), kNoNotification);
}

}  // namespace
}  // namespace engine
