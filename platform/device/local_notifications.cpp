/*
 * Holds the importance names and the scheduling check that gives the first problem found as text
 * for a warning, or an empty string.
 */
#include "platform/device/local_notifications.hpp"

namespace engine {

const char* notificationImportanceName(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::None:
            return "None";
        case NotificationImportance::Min:
            return "Min";
        case NotificationImportance::Low:
            return "Low";
        case NotificationImportance::Default:
            return "Default";
        case NotificationImportance::High:
            return "High";
    }
    return "Default";
}

// The caller looks up the channel and passes the result, so this check needs no access to a
// service's state.
std::string notificationProblem(const Notification& notification, bool channelKnown) {
    if (!channelKnown) {
        return "channel \"" + notification.channelId + "\" is not registered; call registerChannel first";
    }
    if (notification.title.empty() && notification.text.empty()) {
        return "a notification needs a title or a text";
    }
    if (notification.repeatInterval && notification.repeatInterval->count() <= 0) {
        return "the repeat interval must be positive; leave it empty for no repeat";
    }
    if (notification.repeatInterval && *notification.repeatInterval > kLongestRepeat) {
        // The limit in the message is derived from the constant: 87600 hours divided by 24 gives
        // 3650 days.
        return "the repeat interval must be at most " +
               std::to_string(std::chrono::duration_cast<std::chrono::hours>(kLongestRepeat).count() / 24) +
               " days";
    }
    const auto fireMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(notification.fireTime.time_since_epoch())
            .count();
    // The upper limit is exclusive: the last millisecond before 2200 passes, the first one of 2200
    // is refused.
    if (fireMs < 0 || fireMs >= kLatestFireTimeMs) {
        return "the fire time must lie between the years 1970 and 2200";
    }
    return {};
}

}  // namespace engine
