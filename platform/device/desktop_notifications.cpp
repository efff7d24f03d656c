#include "platform/device/desktop_notifications.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/files.hpp"

namespace engine {
namespace {

using Clock = std::chrono::system_clock;
using nlohmann::json;

constexpr long long kSecondsPerDay = 86400;

long long toMillis(Clock::time_point instant) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

Clock::time_point fromMillis(long long millis) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(millis)));
}

NotificationImportance importanceFromName(const std::string& name) {
    for (auto importance :
         {NotificationImportance::None, NotificationImportance::Min, NotificationImportance::Low,
          NotificationImportance::Default, NotificationImportance::High}) {
        if (name == notificationImportanceName(importance)) {
            return importance;
        }
    }
    return NotificationImportance::Default;
}

json channelToJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"importance", notificationImportanceName(channel.importance)},
            {"description", channel.description}};
}

NotificationChannel channelFromJson(const json& value) {
    return {value.at("id").get<std::string>(), value.value("name", ""),
            importanceFromName(value.value("importance", "Default")), value.value("description", "")};
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path file, const WallClock& clock)
    : file_(std::move(file)), clock_(clock) {
    load();
}

void DesktopNotifications::load() {
    ReadResult read = readTextFile(file_);
    if (!read.status.ok()) {
        if (read.status.code != FileErrorCode::NotFound) {
            Log::warning("Notifications not read, starting empty: " + read.status.message);
        }
        return;
    }
    json document = json::parse(*read.text, nullptr, false);
    if (!document.is_object()) {
        Log::warning("Notifications file " + file_.string() + " is not a JSON object; starting empty.");
        return;
    }
    // Each entry on its own, so one damaged entry does not cost the others.
    for (const json& value : document.value("channels", json::array())) {
        try {
            NotificationChannel channel = channelFromJson(value);
            channels_[channel.id] = channel;
        } catch (const json::exception&) {
            Log::warning("Notifications: a damaged channel entry in " + file_.string() + " was skipped.");
        }
    }
    for (const json& value : document.value("notifications", json::array())) {
        try {
            Entry entry;
            NotificationId id = value.at("id").get<NotificationId>();
            entry.notification.title = value.value("title", "");
            entry.notification.text = value.value("text", "");
            entry.notification.channelId = value.value("channel", "");
            entry.notification.smallIcon = value.value("smallIcon", "");
            entry.notification.largeIcon = value.value("largeIcon", "");
            entry.notification.fireTime = fromMillis(value.at("fireTimeMs").get<long long>());
            entry.nextFire = fromMillis(value.value("nextFireMs", toMillis(entry.notification.fireTime)));
            if (value.contains("repeatSeconds")) {
                long long repeat = value.at("repeatSeconds").get<long long>();
                if (repeat > 0) {
                    entry.notification.repeatInterval = std::chrono::seconds(repeat);
                } else {
                    Log::warning("Notifications: a repeat interval that is not positive was dropped.");
                }
            }
            entry.scheduled = value.value("scheduled", false);
            entry.delivered = value.value("delivered", false);
            entries_[id] = std::move(entry);
            nextId_ = std::max(nextId_, id + 1);
        } catch (const json::exception&) {
            Log::warning("Notifications: a damaged notification entry in " + file_.string() +
                         " was skipped.");
        }
    }
    nextId_ = std::max(nextId_, document.value("nextId", 1));
}

void DesktopNotifications::save() const {
    json channels = json::array();
    for (const auto& [id, channel] : channels_) {
        channels.push_back(channelToJson(channel));
    }
    json notifications = json::array();
    for (const auto& [id, entry] : entries_) {
        const Notification& n = entry.notification;
        json value{{"id", id},
                   {"title", n.title},
                   {"text", n.text},
                   {"channel", n.channelId},
                   {"smallIcon", n.smallIcon},
                   {"largeIcon", n.largeIcon},
                   {"fireTimeMs", toMillis(n.fireTime)},
                   {"nextFireMs", toMillis(entry.nextFire)},
                   {"scheduled", entry.scheduled},
                   {"delivered", entry.delivered}};
        if (n.repeatInterval) {
            value["repeatSeconds"] = n.repeatInterval->count();
        }
        notifications.push_back(std::move(value));
    }
    json document{{"nextId", nextId_}, {"channels", channels}, {"notifications", notifications}};
    FileStatus status = createDirectories(file_.parent_path());
    if (status.ok()) {
        status = writeFileAtomically(file_, document.dump(2, ' ', false, json::error_handler_t::replace));
    }
    if (!status.ok()) {
        Log::warning("Notifications not saved: " + status.message);
    }
}

void DesktopNotifications::registerChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::warning("Notifications: registerChannel with an empty id is ignored; give the channel an id.");
        return;
    }
    channels_[channel.id] = channel;
    save();
}

bool DesktopNotifications::hasChannel(const std::string& channelId) const {
    return channels_.count(channelId) > 0;
}

NotificationId DesktopNotifications::schedule(const Notification& notification) {
    if (std::string problem = notificationProblem(notification, hasChannel(notification.channelId));
        !problem.empty()) {
        Log::warning("Notifications: not scheduled, " + problem + ".");
        return kNoNotification;
    }
    NotificationId id = nextId_++;
    entries_[id] = Entry{notification, notification.fireTime, true, false};
    save();
    return id;
}

NotificationStatus DesktopNotifications::status(NotificationId id) const {
    auto it = entries_.find(id);
    if (it == entries_.end()) {
        return NotificationStatus::Unknown;
    }
    if (it->second.scheduled) {
        return NotificationStatus::Scheduled;
    }
    return it->second.delivered ? NotificationStatus::Delivered : NotificationStatus::Unknown;
}

void DesktopNotifications::cancel(NotificationId id) {
    if (entries_.erase(id) > 0) {
        save();
    }
}

void DesktopNotifications::cancelAllScheduled() {
    for (auto& [id, entry] : entries_) {
        entry.scheduled = false;
    }
    std::erase_if(entries_, [](const auto& item) { return !item.second.delivered; });
    save();
}

void DesktopNotifications::cancelAllDelivered() {
    for (auto& [id, entry] : entries_) {
        entry.delivered = false;
    }
    std::erase_if(entries_, [](const auto& item) { return !item.second.scheduled; });
    save();
}

Clock::time_point DesktopNotifications::nextOccurrence(const Notification& notification,
                                                       Clock::time_point now) const {
    const long long interval = notification.repeatInterval->count();
    const long long behind =
        std::chrono::duration_cast<std::chrono::seconds>(now - notification.fireTime).count();
    const long long skipped = behind > 0 ? behind / interval : 0;
    if (interval % kSecondsPerDay != 0) {
        return notification.fireTime + std::chrono::seconds((skipped + 1) * interval);
    }
    // Whole days move the calendar date and keep the local time of day. Every date is counted from the first
    // fire time, so a time once moved by a daylight-saving gap does not drift for good.
    const long long days = interval / kSecondsPerDay;
    const CalendarTime first = clock_.toLocal(notification.fireTime);
    for (long long step = std::max(1LL, skipped - 1);; ++step) {
        CalendarTime local = first;
        local.day += static_cast<int>(step * days);
        Clock::time_point next = clock_.fromLocal(local);
        if (next > now) {
            return next;
        }
    }
}

void DesktopNotifications::update() {
    const Clock::time_point now = clock_.now();
    std::vector<std::pair<NotificationId, Notification>> due;
    for (auto& [id, entry] : entries_) {
        if (!entry.scheduled || entry.nextFire > now) {
            continue;
        }
        due.emplace_back(id, entry.notification);
        entry.delivered = true;
        if (entry.notification.repeatInterval) {
            entry.nextFire = nextOccurrence(entry.notification, now);
        } else {
            entry.scheduled = false;
        }
    }
    if (due.empty()) {
        return;
    }
    save();
    for (const auto& [id, notification] : due) {
        if (handler_) {
            handler_(id, notification);
        } else {
            Log::info("Notification: " + notification.title + " - " + notification.text);
        }
    }
}

}  // namespace engine
