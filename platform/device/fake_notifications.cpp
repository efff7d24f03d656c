/*
 * A notification passes from schedule(), which checks it and stores it in the history with a fresh
 * state, to deliver(), which a test calls in place of the clock. The history only grows;
 * cancelling changes the states, and pending() joins the two by id. A status set by the test hides
 * the real state until a cancel call removes it.
 */
#include "platform/device/fake_notifications.hpp"

#include "platform/core/log.hpp"

namespace engine {

void FakeNotifications::registerChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::warning("Notifications (fake): registerChannel with an empty id is ignored.");
        return;
    }
    channels_[channel.id] = channel;
}

NotificationId FakeNotifications::schedule(const Notification& notification) {
    // A scripted refusal comes before the checks, logs nothing and uses up no id.
    if (refuse_) {
        return kNoNotification;
    }
    if (std::string problem = notificationProblem(notification, hasChannel(notification.channelId));
        !problem.empty()) {
        Log::warning("Notifications (fake): not scheduled, " + problem + ".");
        return kNoNotification;
    }
    NotificationId id = nextId_++;
    history_.push_back({id, notification});
    states_[id] = State{};
    return id;
}

NotificationStatus FakeNotifications::status(NotificationId id) const {
    if (auto it = statusOverrides_.find(id); it != statusOverrides_.end()) {
        return it->second;
    }
    auto it = states_.find(id);
    if (it == states_.end()) {
        return NotificationStatus::Unknown;
    }
    if (it->second.scheduled) {
        return NotificationStatus::Scheduled;
    }
    return it->second.delivered ? NotificationStatus::Delivered : NotificationStatus::Unknown;
}

void FakeNotifications::cancel(NotificationId id) {
    cancelled_.push_back(id);
    states_.erase(id);
    statusOverrides_.erase(id);
}

void FakeNotifications::cancelAllScheduled() {
    ++cancelAllScheduledCalls_;
    // A repeating notification that was already delivered turns from Scheduled to Delivered here,
    // since its delivered flag stays.
    for (auto& [id, state] : states_) {
        state.scheduled = false;
    }
    statusOverrides_.clear();
}

void FakeNotifications::cancelAllDelivered() {
    ++cancelAllDeliveredCalls_;
    for (auto& [id, state] : states_) {
        state.delivered = false;
    }
    // Drops the scripted statuses of all ids, not just those set to Delivered.
    statusOverrides_.clear();
}

bool FakeNotifications::deliver(NotificationId id) {
    auto it = states_.find(id);
    if (it == states_.end() || !it->second.scheduled) {
        return false;
    }
    Notification notification;  // a copy: the handler may schedule more and grow the history
    for (const auto& entry : history_) {
        if (entry.id == id) {
            notification = entry.notification;
        }
    }
    // The state is final before the handler runs, so the handler sees the new status and may
    // cancel this id; the iterator is not used afterwards.
    it->second.delivered = true;
    it->second.scheduled = notification.repeatInterval.has_value();
    if (handler_) {
        handler_(id, notification);
    }
    return true;
}

std::vector<FakeNotifications::Scheduled> FakeNotifications::pending() const {
    std::vector<Scheduled> out;
    for (const auto& entry : history_) {
        auto it = states_.find(entry.id);
        if (it != states_.end() && it->second.scheduled) {
            out.push_back(entry);
        }
    }
    return out;
}

}  // namespace engine
