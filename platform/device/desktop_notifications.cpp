/*
 * Keeps notification channels and scheduled notifications in memory, mirrors them in a JSON file,
 * and delivers what is due when update is polled. The constructor loads the file through parse,
 * whose readers reject it as a whole at the first bad member. Scheduling, effective cancels and
 * deliveries save at once, while a registered channel only sets channelsUnsaved_ and is written by
 * the next save, at the latest from update or the destructor. An entry carries two flags,
 * scheduled and delivered, and a repeating one can have both set.
 */
#include "platform/device/desktop_notifications.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/core/log.hpp"

namespace engine {
namespace {

using Clock = std::chrono::system_clock;
using nlohmann::json;

constexpr long long kSecondsPerDay = 86400;

// Drops anything below a millisecond, so a time read back from the file can be slightly earlier
// than the one scheduled.
long long toMillis(Clock::time_point instant) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

Clock::time_point fromMillis(long long millis) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(millis)));
}

// Compares with the same names that channelToJson writes, so the two directions cannot drift
// apart. A new importance must be added to this list to be readable.
std::optional<NotificationImportance> importanceFromName(const std::string& name) {
    for (auto importance :
         {NotificationImportance::None, NotificationImportance::Min, NotificationImportance::Low,
          NotificationImportance::Default, NotificationImportance::High}) {
        if (name == notificationImportanceName(importance)) {
            return importance;
        }
    }
    return std::nullopt;
}

json channelToJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"importance", notificationImportanceName(channel.importance)},
            {"description", channel.description}};
}

// Reads the members of one object of the file, each checked by type and range; the first problem found is
// kept and later reads return their fallback.
class MemberReader {
public:
    // Keeps a reference, so the JSON value must outlive the reader. A value that is not an object
    // fails here, and find then no longer looks into it.
    MemberReader(const json& object, std::string what) : object_(object), what_(std::move(what)) {
        if (!object_.is_object()) {
            fail("is not an object");
        }
    }

    // A missing member reads as empty text without a problem; callers use require for those that
    // must exist.
    std::string text(const char* key) {
        const json* value = find(key);
        if (value && !value->is_string()) {
            fail(std::string("has a \"") + key + "\" that is not text");
        }
        // ok() guards the conversion, which would throw on a value of another type.
        return ok() && value ? value->get<std::string>() : std::string();
    }

    // Both bounds are inclusive. A missing member returns the fallback, which is not itself
    // checked against them.
    long long integer(const char* key, long long lowest, long long highest, long long fallback) {
        const json* value = find(key);
        if (!value) {
            return fallback;
        }
        // Unsigned first: a number past the signed range must not wrap into it.
        const bool fits = value->is_number_integer() &&
                          (!value->is_number_unsigned() ||
                           value->get<unsigned long long>() <= static_cast<unsigned long long>(highest)) &&
                          value->get<long long>() >= lowest && value->get<long long>() <= highest;
        if (!fits) {
            fail(std::string("has a \"") + key + "\" that is not a whole number from " +
                 std::to_string(lowest) + " to " + std::to_string(highest));
            return fallback;
        }
        return value->get<long long>();
    }

    bool flag(const char* key) {
        const json* value = find(key);
        if (value && !value->is_boolean()) {
            fail(std::string("has a \"") + key + "\" that is not true or false");
        }
        return ok() && value && value->get<bool>();
    }

    void require(const char* key) {
        if (ok() && !object_.contains(key)) {
            fail(std::string("has no \"") + key + "\"");
        }
    }

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    void fail(const std::string& why) {
        // Later problems are ignored, so the message names the cause and not what followed from
        // it.
        if (ok()) {
            problem_ = what_ + " " + why;
        }
    }

private:
    const json* find(const char* key) const {
        if (!ok()) {
            return nullptr;
        }
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    const json& object_;
    std::string what_;
    std::string problem_;
};

constexpr long long kLargestId = std::numeric_limits<NotificationId>::max();

// Adds the channel only if all its members are good, and returns the problem or an empty string.
// When an id appears twice, the later channel replaces the earlier one.
std::string readChannel(const json& value, std::map<std::string, NotificationChannel>& channels) {
    MemberReader read(value, "a channel");
    read.require("id");
    NotificationChannel channel;
    channel.id = read.text("id");
    channel.name = read.text("name");
    const std::string importance = read.text("importance");
    channel.description = read.text("description");
    if (read.ok() && channel.id.empty()) {
        read.fail("has an empty id");
    }
    // A missing importance reads as empty text and means Default; an unknown name gives no level
    // and is refused below, before level is dereferenced.
    const auto level = importance.empty() ? NotificationImportance::Default : importanceFromName(importance);
    if (read.ok() && !level) {
        read.fail("has an unknown importance");
    }
    if (read.ok()) {
        channel.importance = *level;
        channels[channel.id] = channel;
    }
    return read.problem();
}

std::string readEntry(const json& value, DesktopNotifications::Stored& stored) {
    MemberReader read(value, "a notification");
    read.require("id");
    read.require("fireTimeMs");
    // Ids stop one short of the limit, so the next id always fits.
    const auto id = static_cast<NotificationId>(read.integer("id", 1, kLargestId - 1, 1));
    DesktopNotifications::Entry entry;
    Notification& n = entry.notification;
    n.title = read.text("title");
    n.text = read.text("text");
    n.channelId = read.text("channel");
    n.smallIcon = read.text("smallIcon");
    n.largeIcon = read.text("largeIcon");
    const long long fireMs = read.integer("fireTimeMs", 0, kLatestFireTimeMs - 1, 0);
    n.fireTime = fromMillis(fireMs);
    // Without a stored next time, the first fire time is used.
    entry.nextFire = fromMillis(read.integer("nextFireMs", 0, kLatestFireTimeMs - 1, fireMs));
    // Presence is tested here because a missing member means no repeat, while the fallback of
    // integer would turn it into a repeat of one second.
    if (value.is_object() && value.contains("repeatSeconds")) {
        n.repeatInterval = std::chrono::seconds(read.integer("repeatSeconds", 1, kLongestRepeat.count(), 1));
    }
    entry.scheduled = read.flag("scheduled");
    entry.delivered = read.flag("delivered");
    if (read.ok()) {
        stored.entries[id] = std::move(entry);
        // Keeps the next id above those already read: entries 3 and 7 lead to 8, whatever their
        // order in the list.
        stored.nextId = std::max(stored.nextId, id + 1);
    }
    return read.problem();
}

// A member that must be a list when present.
std::string readList(const json& document, const char* key,
                     const std::function<std::string(const json&)>& readItem) {
    // A missing list counts as empty, and the first bad item ends the reading with its problem.
    const auto it = document.find(key);
    if (it == document.end()) {
        return {};
    }
    if (!it->is_array()) {
        return std::string("\"") + key + "\" is not a list";
    }
    for (const json& item : *it) {
        if (std::string problem = readItem(item); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

}  // namespace

std::string DesktopNotifications::parse(std::string_view text, Stored& stored) {
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return "not a JSON object";
    }
    // Everything is collected in a local value and moved out at the end, so a bad file leaves the
    // caller's data as it was.
    Stored parsed;
    MemberReader top(document, "the file");
    const auto nextId = static_cast<NotificationId>(top.integer("nextId", 1, kLargestId, 1));
    if (!top.ok()) {
        return top.problem();
    }
    for (const auto& [key, readItem] :
         {std::pair<const char*, std::function<std::string(const json&)>>{
              "channels", [&](const json& value) { return readChannel(value, parsed.channels); }},
          {"notifications", [&](const json& value) { return readEntry(value, parsed); }}}) {
        if (std::string problem = readList(document, key, readItem); !problem.empty()) {
            return problem;
        }
    }
    // Takes the larger of the two, so ids of cancelled notifications are not handed out again: a
    // stored 12 stays 12 even if the highest entry is 7. A stored value that is missing or too low
    // is raised by the entries.
    parsed.nextId = std::max(parsed.nextId, nextId);
    stored = std::move(parsed);
    return {};
}

DesktopNotifications::DesktopNotifications(std::filesystem::path file, const WallClock& clock)
    : file_(std::move(file)), clock_(clock) {
    load();
}

DesktopNotifications::~DesktopNotifications() {
    // Catches channels registered since the last save or update.
    if (channelsUnsaved_) {
        save();
    }
}

void DesktopNotifications::load() {
    DataFile::Contents contents = file_.read();
    if (contents.state != DataFile::State::Read) {
        return;
    }
    if (std::string problem = parse(contents.text, stored_); !problem.empty()) {
        // parse has left stored_ unchanged, so the service starts without the file's contents.
        file_.keepAside(problem);
    }
}

void DesktopNotifications::save() {
    // Cleared before the write, so a failing disk gives one warning per save instead of a new
    // attempt on each update.
    channelsUnsaved_ = false;
    json channels = json::array();
    for (const auto& [id, channel] : stored_.channels) {
        channels.push_back(channelToJson(channel));
    }
    json notifications = json::array();
    for (const auto& [id, entry] : stored_.entries) {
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
        // Written only for repeating notifications, since readEntry takes the member's presence as
        // the sign of a repeat.
        if (n.repeatInterval) {
            value["repeatSeconds"] = n.repeatInterval->count();
        }
        notifications.push_back(std::move(value));
    }
    json document{{"nextId", stored_.nextId}, {"channels", channels}, {"notifications", notifications}};
    // Invalid UTF-8 in a title or text is replaced; otherwise dump would throw and nothing would
    // be saved.
    FileStatus status = file_.write(document.dump(2, ' ', false, json::error_handler_t::replace));
    if (!status.ok()) {
        Log::warning("Notifications not saved: " + status.message);
    }
}

void DesktopNotifications::registerChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::warning("Notifications: registerChannel with an empty id is ignored; give the channel an id.");
        return;
    }
    auto [it, added] = stored_.channels.try_emplace(channel.id, channel);
    // Registering an identical channel again changes nothing and so causes no write. One with the
    // same id but other values replaces the old one.
    if (!added && it->second == channel) {
        return;
    }
    it->second = channel;
    channelsUnsaved_ = true;
}

bool DesktopNotifications::hasChannel(const std::string& channelId) const {
    return stored_.channels.count(channelId) > 0;
}

NotificationId DesktopNotifications::schedule(const Notification& notification) {
    if (std::string problem = notificationProblem(notification, hasChannel(notification.channelId));
        !problem.empty()) {
        Log::warning("Notifications: not scheduled, " + problem + ".");
        return kNoNotification;
    }
    // The largest id is never handed out, which keeps the increment below from overflowing and
    // matches the limit readEntry sets.
    if (stored_.nextId == std::numeric_limits<NotificationId>::max()) {
        Log::warning("Notifications: not scheduled, every notification id has been used.");
        return kNoNotification;
    }
    NotificationId id = stored_.nextId++;
    stored_.entries[id] = Entry{notification, notification.fireTime, true, false};
    // Saved before the id is returned. The write covers the whole state, so pending channels go
    // with it.
    save();
    return id;
}

NotificationStatus DesktopNotifications::status(NotificationId id) const {
    auto it = stored_.entries.find(id);
    if (it == stored_.entries.end()) {
        return NotificationStatus::Unknown;
    }
    // Tested first, so a repeating notification that has already fired still reports Scheduled.
    if (it->second.scheduled) {
        return NotificationStatus::Scheduled;
    }
    return it->second.delivered ? NotificationStatus::Delivered : NotificationStatus::Unknown;
}

// Removes the entry whether it is waiting, delivered or both; its status is Unknown from then on.
// An unknown id causes no write.
void DesktopNotifications::cancel(NotificationId id) {
    if (stored_.entries.erase(id) > 0) {
        save();
    }
}

void DesktopNotifications::cancelAllScheduled() {
    bool changed = false;
    for (auto& [id, entry] : stored_.entries) {
        changed = changed || entry.scheduled;
        // A repeating entry that has fired stops repeating but stays as delivered; the erase below
        // removes those that have not been delivered.
        entry.scheduled = false;
    }
    std::erase_if(stored_.entries, [](const auto& item) { return !item.second.delivered; });
    if (changed) {
        save();
    }
}

void DesktopNotifications::cancelAllDelivered() {
    bool changed = false;
    for (auto& [id, entry] : stored_.entries) {
        changed = changed || entry.delivered;
        // The counterpart of cancelAllScheduled: a repeating entry loses its delivered mark but
        // keeps its next fire time, and entries with nothing left to fire are erased.
        entry.delivered = false;
    }
    std::erase_if(stored_.entries, [](const auto& item) { return !item.second.scheduled; });
    if (changed) {
        save();
    }
}

// Returns the first repeat strictly after now. The notification must have a repeat interval, as it
// is dereferenced without a check.
Clock::time_point DesktopNotifications::nextOccurrence(const Notification& notification,
                                                       Clock::time_point now) const {
    const long long interval = notification.repeatInterval->count();
    const long long behind =
        std::chrono::duration_cast<std::chrono::seconds>(now - notification.fireTime).count();
    // Counts the whole intervals that have passed. With a repeat of 3600 s and 9000 s behind, this
    // is 2, so the next time is 10800 s after the first. Exactly 7200 s behind gives the same,
    // because a repeat falling on now itself counts as past.
    const long long skipped = behind > 0 ? behind / interval : 0;
    if (interval % kSecondsPerDay != 0) {
        return notification.fireTime + std::chrono::seconds((skipped + 1) * interval);
    }
    // Whole days move the calendar date and keep the local time of day. Every date is counted from the first
    // fire time, so a time once moved by a daylight-saving gap does not drift for good.
    const long long days = interval / kSecondsPerDay;
    const CalendarTime first = clock_.toLocal(notification.fireTime);
    // A daylight-saving shift moves a date by an hour at most, so two steps past the skipped ones always
    // pass now; fire times and repeats are bounded, so the day count fits.
    for (long long step = std::max(1LL, skipped - 1); step <= skipped + 2; ++step) {
        CalendarTime local = first;
        // The day may run past the end of the month, as 28 plus 7 gives 35; fromLocal has to carry
        // it into the next one.
        local.day += static_cast<int>(step * days);
        Clock::time_point next = clock_.fromLocal(local);
        if (next > now) {
            return next;
        }
    }
    return notification.fireTime + std::chrono::seconds((skipped + 1) * interval);
}

void DesktopNotifications::update() {
    const Clock::time_point now = clock_.now();
    // Holds copies, because a handler may schedule or cancel and so change the map, which must not
    // happen while it is being walked.
    std::vector<std::pair<NotificationId, Notification>> due;
    for (auto& [id, entry] : stored_.entries) {
        if (!entry.scheduled || entry.nextFire > now) {
            continue;
        }
        due.emplace_back(id, entry.notification);
        entry.delivered = true;
        if (entry.notification.repeatInterval) {
            // Jumps past all missed repeats, so a daily notification that is three days late is
            // delivered once, not three times.
            entry.nextFire = nextOccurrence(entry.notification, now);
        } else {
            entry.scheduled = false;
        }
    }
    if (due.empty()) {
        if (channelsUnsaved_) {
            save();
        }
        return;
    }
    // Saves before the handlers run, so if one of them ends the program, the same notifications
    // are not delivered again after a restart, provided the write succeeded.
    save();
    for (const auto& [id, notification] : due) {
        if (handler_) {
            handler_(id, notification);
        } else {
            // Without a handler the log takes the delivery; title and text are escaped because
            // they can hold any characters, line breaks included.
            Log::info("Notification: " + escapeForLog(notification.title) + " - " +
                      escapeForLog(notification.text));
        }
    }
}

}  // namespace engine
