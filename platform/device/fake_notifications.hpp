#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/device/local_notifications.hpp"

namespace engine {

// Records what the game asks of the notification service, for tests. Nothing fires by itself: a test
// delivers a notification with deliver(id). Unknown channels are refused as by the real service.
class FakeNotifications : public LocalNotifications {
public:
    struct Scheduled {
        NotificationId id = kNoNotification;
        Notification notification;
    };

    void registerChannel(const NotificationChannel& channel) override;
    bool hasChannel(const std::string& channelId) const override { return channels_.count(channelId) > 0; }
    NotificationId schedule(const Notification& notification) override;
    NotificationStatus status(NotificationId id) const override;
    void cancel(NotificationId id) override;
    void cancelAllScheduled() override;
    void cancelAllDelivered() override;
    void setDeliveryHandler(DeliveryHandler handler) override { handler_ = std::move(handler); }
    void update() override { ++updates_; }

    // Script.
    // While set, schedule() refuses everything, like a service that gives no notification.
    void setRefuseSchedules(bool refuse) { refuse_ = refuse; }
    // Moves a scheduled notification to Delivered (a repeating one stays Scheduled) and calls the handler.
    bool deliver(NotificationId id);
    void setStatus(NotificationId id, NotificationStatus status) { statusOverrides_[id] = status; }

    // Inspection.
    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
    // Every notification ever accepted, in order, cancelled ones included.
    const std::vector<Scheduled>& history() const { return history_; }
    // Accepted and still scheduled, in order.
    std::vector<Scheduled> pending() const;
    const std::vector<NotificationId>& cancelled() const { return cancelled_; }
    int cancelAllScheduledCalls() const { return cancelAllScheduledCalls_; }
    int cancelAllDeliveredCalls() const { return cancelAllDeliveredCalls_; }
    int updates() const { return updates_; }

private:
    struct State {
        bool scheduled = true;
        bool delivered = false;
    };

    std::map<std::string, NotificationChannel> channels_;
    std::vector<Scheduled> history_;
    std::map<NotificationId, State> states_;
    std::map<NotificationId, NotificationStatus> statusOverrides_;
    std::vector<NotificationId> cancelled_;
    DeliveryHandler handler_;
    NotificationId nextId_ = 1;
    bool refuse_ = false;
    int cancelAllScheduledCalls_ = 0;
    int cancelAllDeliveredCalls_ = 0;
    int updates_ = 0;
};

}  // namespace engine
