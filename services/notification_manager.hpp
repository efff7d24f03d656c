#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/device/local_notifications.hpp"

namespace game {

// Brings lapsed players back: when the app is paused it schedules one daily reminder for the next 17:00
// local time; when the app gains focus it clears every notification, pending and shown. Reaches the
// device's local notifications and clock through the DeviceHub; without one it logs and does nothing.
class NotificationManager : public engine::Component {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* NewsChannelId = "news_channel2";

    // Icon names registered with the app's notification settings.
    std::string retentionIconName = "icon_0";
    std::string retentionLargeIconName = "icon_1";

    // What the service answered for a scheduled notification.
    struct PendingNotification {
        engine::NotificationId Id = engine::kNoNotification;
        // Kept for callers; the desktop service keeps pending notifications across restarts by itself.
        bool Reschedule = false;
    };

    void awake() override;
    // Clears whatever an earlier run left and sets up the channels.
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

    // Schedules a notification that repeats daily; an empty channelId means ChannelId. badgeNumber is
    // accepted for callers, but the desktop service shows no badges. Returns nothing when the service
    // refused the notification (it logs why) or there is no DeviceHub.
    std::optional<PendingNotification> SendNotification(const std::string& title, const std::string& body,
                                                        std::chrono::system_clock::time_point deliveryTime,
                                                        std::optional<int> badgeNumber, bool reschedule,
                                                        const std::string& channelId,
                                                        const std::string& smallIcon,
                                                        const std::string& largeIcon);

    // The five reminders: each is due the given number of seconds from now, on ReminderChannelId.
    void RetentionReminderPresents(int seconds);
    void RetentionReminderHungry(int seconds);
    void RetentionReminderMiss(int seconds);
    void RetentionReminderRushHour(int seconds);
    void RetentionReminderChef(int seconds);

    // Schedules one of the five reminders, drawn at random, for the next 17:00:00 local time, and logs
    // the span and the seconds it waits.
    void ScheduleCurrentNotifications();

private:
    void sendReminder(int index, int seconds);
};

}  // namespace game
