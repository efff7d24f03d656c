#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "platform/device/local_notifications.hpp"
#include "platform/device/wall_clock.hpp"

namespace engine {

// Local notifications kept in a JSON file (notifications.json in the data directory), rewritten atomically
// after every change, so a reminder scheduled before the program exits is still pending at the next start
// and is delivered by the first update() after its time, however long the program was closed. A repeating
// notification missed several times while closed is delivered once.
class DesktopNotifications : public LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Reads file if it exists; an unreadable or malformed file logs a warning and starts empty. clock gives
    // the time for update() and the zone for daily repeats; it must outlive this object.
    DesktopNotifications(std::filesystem::path file, const WallClock& clock);

    void registerChannel(const NotificationChannel& channel) override;
    bool hasChannel(const std::string& channelId) const override;
    NotificationId schedule(const Notification& notification) override;
    NotificationStatus status(NotificationId id) const override;
    void cancel(NotificationId id) override;
    void cancelAllScheduled() override;
    void cancelAllDelivered() override;
    // Without a delivery handler, deliveries are logged at the info level.
    void setDeliveryHandler(DeliveryHandler handler) override { handler_ = std::move(handler); }
    void update() override;

    const std::filesystem::path& file() const { return file_; }

private:
    struct Entry {
        Notification notification;  // fireTime stays the first one: daily repeats count from it
        std::chrono::system_clock::time_point nextFire;
        bool scheduled = true;
        bool delivered = false;
    };

    void load();
    void save() const;
    std::chrono::system_clock::time_point nextOccurrence(const Notification& notification,
                                                         std::chrono::system_clock::time_point now) const;

    std::filesystem::path file_;
    const WallClock& clock_;
    std::map<std::string, NotificationChannel> channels_;
    std::map<NotificationId, Entry> entries_;
    NotificationId nextId_ = 1;
    DeliveryHandler handler_;
};

}  // namespace engine
