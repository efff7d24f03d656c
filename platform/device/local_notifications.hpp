#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class NotificationImportance { None, Min, Low, Default, High };

const char* notificationImportanceName(NotificationImportance importance);

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;

    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
    std::string channelId;
    std::string smallIcon;  // icon names registered with the app, may be empty
    std::string largeIcon;
    // Fires again this long after each delivery. Whole days repeat at the same local time of day, in the
    // wall clock's zone, across daylight-saving changes.
    std::optional<std::chrono::seconds> repeatInterval;
};

// The numbers are those the game's notification code compares with.
enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2 };

using NotificationId = int;
constexpr NotificationId kNoNotification = 0;

// The range of fire times and repeats a notification may have, so that no date arithmetic can overflow:
// from 1970 to 2200, repeating at most every ten years.
constexpr long long kLatestFireTimeMs = 7'258'118'400'000;  // 2200-01-01 00:00 UTC
constexpr std::chrono::seconds kLongestRepeat = std::chrono::hours(24 * 3650);

// The game's view of the device's local notifications: channels, scheduling, cancelling and status. Main
// thread only. Delivery happens in update(), which the runtime calls each frame.
class LocalNotifications {
public:
    // Called once per delivered notification, after the service's own state is updated and saved. It may
    // call back into the service.
    using DeliveryHandler = std::function<void(NotificationId id, const Notification& notification)>;

    virtual ~LocalNotifications() = default;

    // Adds the channel, or updates the one with the same id. An empty id is misuse: logged and ignored.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual bool hasChannel(const std::string& channelId) const = 0;

    // Returns a new id (never reused, also across restarts), or kNoNotification when refused with a warning:
    // unknown channel, no title and no text, a fire time outside 1970 to 2200, or a repeat interval that is
    // not positive or longer than kLongestRepeat. A fire time in the past delivers at the next update.
    virtual NotificationId schedule(const Notification& notification) = 0;
    // Scheduled while it will still fire (a repeating one stays Scheduled after each delivery), Delivered
    // once shown and not cleared, Unknown for ids never given or cancelled.
    virtual NotificationStatus status(NotificationId id) const = 0;

    // Removes one notification, scheduled or shown. Unknown ids are ignored.
    virtual void cancel(NotificationId id) = 0;
    virtual void cancelAllScheduled() = 0;
    // Clears shown notifications from the notification area; scheduled ones stay.
    virtual void cancelAllDelivered() = 0;

    virtual void setDeliveryHandler(DeliveryHandler handler) = 0;
    // Delivers every scheduled notification whose fire time has come.
    virtual void update() = 0;
};

// The checks every implementation applies before scheduling: empty when the notification may be scheduled,
// else the reason, for the warning.
std::string notificationProblem(const Notification& notification, bool channelKnown);

}  // namespace engine
