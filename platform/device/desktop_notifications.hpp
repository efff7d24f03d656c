#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/local_notifications.hpp"
#include "platform/device/wall_clock.hpp"
#include "platform/storage/data_file.hpp"

namespace engine {

// Local notifications kept in a JSON file (notifications.json in the data directory), rewritten atomically
// after every change of what is scheduled or shown, so a reminder scheduled before the program exits is
// still pending at the next start and is delivered by the first update() after its time, however long the
// program was closed. A repeating notification missed several times while closed is delivered once.
// Channels, registered anew at every start, are written with the next change, at the next update() or when
// the service ends, so the registrations of one start make one write.
class DesktopNotifications : public LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Reads file if it exists, under the data-file rule (see DataFile): a file with any entry of the wrong
    // type or out of range is kept aside with an error and the service starts empty; one that cannot be read
    // is left alone and not written in this run. clock gives the time for update() and the zone for daily
    // repeats; it must outlive this object.
    DesktopNotifications(std::filesystem::path file, const WallClock& clock);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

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

    const std::filesystem::path& file() const { return file_.path(); }

    struct Entry {
        Notification notification;  // fireTime stays the first one: daily repeats count from it
        std::chrono::system_clock::time_point nextFire;
        bool scheduled = true;
        bool delivered = false;
    };
    // What the file holds.
    struct Stored {
        std::map<std::string, NotificationChannel> channels;
        std::map<NotificationId, Entry> entries;
        NotificationId nextId = 1;
    };
    // Reads the text of a notifications file; returns what is wrong with it (stored untouched), or an empty
    // string. Every member is checked by type and range.
    static std::string parse(std::string_view text, Stored& stored);

private:
    void load();
    void save();
    std::chrono::system_clock::time_point nextOccurrence(const Notification& notification,
                                                         std::chrono::system_clock::time_point now) const;

    DataFile file_;
    const WallClock& clock_;
    Stored stored_;
    bool channelsUnsaved_ = false;
    DeliveryHandler handler_;
};

}  // namespace engine
