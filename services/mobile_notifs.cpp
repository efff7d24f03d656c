/*
 * Puts up one gift notification at start, then asks the service for its status and acts on the
 * answer. The channel is registered before anything is scheduled, because the notification refers
 * to it by id.
 */
#include "services/mobile_notifs.hpp"

#include <chrono>

#include "services/device_access.hpp"

namespace game {

namespace {

constexpr const char* kChannel = "channel_id";

engine::Notification giftNotification() {
    engine::Notification notification;
    notification.title = "New gifts available! Check now ??";
    notification.text = "Christmas presents are ready";
    notification.smallIcon = "icon_0";
    notification.largeIcon = "icon_1";
    notification.channelId = kChannel;
    return notification;
}

}  // namespace

void MobileNotifs::start() {
    DeviceHub* hub = FindDeviceHub(runtime());
    if (!hub) {
        return;
    }
    engine::LocalNotifications& centre = hub->devices().notifications;
    centre.cancelAllDelivered();
    centre.registerChannel(
        {kChannel, "Default Channel", engine::NotificationImportance::Default, "Generic notifications"});

    engine::Notification notification = giftNotification();
    notification.fireTime = hub->devices().clock.now() + std::chrono::seconds(20);
    const engine::NotificationId id = centre.schedule(notification);

    if (centre.status(id) == engine::NotificationStatus::Scheduled) {
        // This also cancels the notification scheduled just above, so it has to be scheduled
        // again. The same object is reused with its fireTime unchanged, so it is still due 20
        // seconds after the clock was read.
        centre.cancelAllScheduled();
        centre.cancelAllDelivered();
        centre.schedule(notification);
    } else if (centre.status(id) == engine::NotificationStatus::Delivered) {
        centre.cancel(id);
    } else if (centre.status(id) == engine::NotificationStatus::Unknown) {
        centre.schedule(notification);
    }
}

}  // namespace game
