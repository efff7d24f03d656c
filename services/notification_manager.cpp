/*
 * Schedules a reminder when the app is paused and clears notifications when it gains focus. A
 * pause runs through ScheduleCurrentNotifications, which works out the wait and draws a text, then
 * sendReminder, which turns the wait into a due time, and ends in SendNotification, which hands it
 * to the service. start registers the channels that these notifications name, so it has to run
 * before the first pause.
 */
#include "services/notification_manager.hpp"

#include <array>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "services/device_access.hpp"
#include "services/time_span_text.hpp"

namespace game {

namespace {

// An entry's position in kReminders is the index that sendReminder takes, so reordering the table
// changes which text each RetentionReminder method sends.
struct Reminder {
    const char* title;
    const char* body;
};

// The titles end in emoji; the escapes pin the exact code points (2 and 4 include joiners and a selector).
constexpr std::array<Reminder, 5> kReminders = {{
    {"Customers are waiting! \U0001F4AD\U0001F95E", "need perfect pancakes now!"},
    {"Hungry for pancakes!\U0001F4AD\U0001F95E", "Play now!"},
    {"We miss you! \U0001F95E\u2764\uFE0F", "lets pancake and chill"},
    {"Rush Hour at the diner!\U0001F4A5", "Play now!"},
    {"Pancake chef needed!\U0001F468\u200D\U0001F373\U0001F469\u200D\U0001F373",
     "do you have what it takes?"},
}};

constexpr int kReminderHour = 17;

void cancelEverything(engine::LocalNotifications& centre) {
    centre.cancelAllScheduled();
    centre.cancelAllDelivered();
}

}  // namespace

void NotificationManager::awake() {
    if (FindDeviceHub(runtime())) {
        engine::Log::info("NotificationManager: using the device's local notifications");
    }
}

void NotificationManager::start() {
    engine::Log::info("start");
    DeviceHub* hub = FindDeviceHub(runtime());
    if (!hub) {
        return;
    }
    engine::LocalNotifications& notifications = hub->devices().notifications;
    // One clear covers both the shown notifications and every one still pending from an earlier run.
    cancelEverything(notifications);
    notifications.registerChannel(
        {ChannelId, "Game Alerts", engine::NotificationImportance::Default, "Game notifications"});
    notifications.registerChannel(
        {NewsChannelId, "News", engine::NotificationImportance::Default, "News and Events"});
    notifications.registerChannel(
        {ReminderChannelId, "Reminders", engine::NotificationImportance::Default, "Reminder notifications"});
}

void NotificationManager::onApplicationPause(bool paused) {
    // The resume call is ignored; clearing is left to onApplicationFocus.
    if (paused) {
        ScheduleCurrentNotifications();
    }
}

void NotificationManager::onApplicationFocus(bool focused) {
    if (!focused) {
        return;
    }
    if (DeviceHub* hub = FindDeviceHub(runtime())) {
        cancelEverything(hub->devices().notifications);
    }
}

std::optional<NotificationManager::PendingNotification> NotificationManager::SendNotification(
    const std::string& title, const std::string& body, std::chrono::system_clock::time_point deliveryTime,
    std::optional<int> /*badgeNumber*/, bool reschedule, const std::string& channelId,
    const std::string& smallIcon, const std::string& largeIcon) {
    DeviceHub* hub = FindDeviceHub(runtime());
    if (!hub) {
        return std::nullopt;
    }
    engine::Notification notification;
    notification.title = title;
    notification.text = body;
    notification.channelId = channelId.empty() ? ChannelId : channelId;
    notification.fireTime = deliveryTime;
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    // The daily repeat means one pause can bring several reminders, until cancelEverything removes
    // the notification.
    notification.repeatInterval = std::chrono::hours(24);
    const engine::NotificationId id = hub->devices().notifications.schedule(notification);
    if (id == engine::kNoNotification) {
        return std::nullopt;
    }
    return PendingNotification{id, reschedule};
}

void NotificationManager::sendReminder(int index, int seconds) {
    DeviceHub* hub = FindDeviceHub(runtime());
    if (!hub) {
        return;
    }
    const auto deliveryTime = hub->devices().clock.now() + std::chrono::seconds(seconds);
    // The index is not range-checked. The callers pass the constants 0 to 4, which match the five
    // entries; keep them in step with the table.
    const Reminder& reminder = kReminders[static_cast<std::size_t>(index)];
    SendNotification(reminder.title, reminder.body, deliveryTime, std::nullopt, false, ReminderChannelId,
                     retentionIconName, retentionLargeIconName);
}

void NotificationManager::RetentionReminderPresents(int seconds) {
    engine::Log::info("presents");
    sendReminder(0, seconds);
}

void NotificationManager::RetentionReminderHungry(int seconds) {
    sendReminder(1, seconds);
}

void NotificationManager::RetentionReminderMiss(int seconds) {
    sendReminder(2, seconds);
}

void NotificationManager::RetentionReminderRushHour(int seconds) {
    sendReminder(3, seconds);
}

void NotificationManager::RetentionReminderChef(int seconds) {
    sendReminder(4, seconds);
}

void NotificationManager::ScheduleCurrentNotifications() {
    DeviceHub* hub = FindDeviceHub(runtime());
    if (!hub) {
        return;
    }
    const engine::WallClock& clock = hub->devices().clock;
    const auto now = clock.now();
    engine::CalendarTime target = clock.toLocal(now);
    // The date stays today's local date; only the time of day is replaced.
    target.hour = kReminderHour;
    target.minute = 0;
    target.second = 0;
    target.nanosecond = 0;
    // Real time until the zone's clocks show 17:00, so a daylight-saving change that day is counted.
    auto span = clock.fromLocal(target) - now;
    // Logged before the move to the next day, so after 17:00 the text is negative: a pause at
    // exactly 18:30 logs "time-01:30:00".
    engine::Log::info("time" + timeSpanText(span));
    // A pause at exactly 17:00:00 counts as too late and waits for tomorrow. At 18:30 the span is
    // -1.5 hours; with the day moved on it becomes 22.5 hours, or 81000 seconds, unless the clocks
    // change in between.
    if (span <= std::chrono::system_clock::duration::zero()) {
        ++target.day;  // carried over month and year ends
        span = clock.fromLocal(target) - now;
    }
    // The cast drops the fraction: at 16:59:58.5 the span is 1.5 s and seconds is 1. A span of
    // about a day is far inside the range of int.
    const auto seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(span).count());
    engine::Log::info("seconds" + std::to_string(seconds));
    // The default stands for index 4. A sixth table entry would need its own case and method, or
    // its text would never be sent.
    switch (engine::Random::range(0, static_cast<int>(kReminders.size()))) {
        case 0:
            RetentionReminderPresents(seconds);
            break;
        case 1:
            RetentionReminderHungry(seconds);
            break;
        case 2:
            RetentionReminderMiss(seconds);
            break;
        case 3:
            RetentionReminderRushHour(seconds);
            break;
        default:
            RetentionReminderChef(seconds);
            break;
    }
}

}  // namespace game
