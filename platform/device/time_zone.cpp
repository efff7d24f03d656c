#include "platform/device/time_zone.hpp"

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

#include "platform/core/log.hpp"

namespace engine {
namespace {

using Clock = std::chrono::system_clock;
using std::chrono::seconds;

#ifdef __EMSCRIPTEN__
// The browser build's C library reads no zone database (even where node shows its files): it knows only
// the page's own zone, and UTC.
constexpr bool kZoneDatabaseReadable = false;
#else
constexpr bool kZoneDatabaseReadable = true;
#endif

std::filesystem::path zoneDatabase() {
    const char* custom = std::getenv("TZDIR");
    return custom != nullptr && custom[0] != '\0' ? std::filesystem::path(custom) : "/usr/share/zoneinfo";
}

bool hasSafeZoneCharacters(const std::string& zone) {
    if (zone.empty() || zone.front() == '/' || zone.find("..") != std::string::npos) {
        return false;
    }
    for (char c : zone) {
        bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '_' || c == '-' || c == '+';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::mutex& zoneMutex() {
    static std::mutex mutex;
    return mutex;
}

// Points TZ at one zone while it lives and puts the previous value back. Holds the lock the whole time.
class ScopedZone {
public:
    explicit ScopedZone(const std::string& zone) : lock_(zoneMutex()) {
        if (zone.empty()) {
            tzset();
            return;
        }
        const char* previous = std::getenv("TZ");
        if (previous != nullptr) {
            previous_ = previous;
        }
        changed_ = true;
        std::string name = zone;
        if (!isKnownTimeZone(zone)) {
            warnUnknown(zone);
            name = "UTC";
        }
        utc_ = name == "UTC" || name == "Etc/UTC";
        setenv("TZ", (":" + name).c_str(), 1);
        tzset();
    }
    ~ScopedZone() {
        if (!changed_) {
            return;
        }
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

    // UTC is converted without the zone database, which the browser build cannot read; its C library
    // ignores TZ.
    bool utc() const { return utc_; }

private:
    static void warnUnknown(const std::string& zone) {
        static std::set<std::string> warned;
        if (warned.insert(zone).second) {
            Log::warning("Unknown time zone \"" + zone +
                         "\", using UTC. Use an IANA name such as Europe/Berlin "
                         "(the tzdata package provides them).");
        }
    }

    std::lock_guard<std::mutex> lock_;
    std::optional<std::string> previous_;
    bool changed_ = false;
    bool utc_ = false;
};

// Floors toward the past, so an instant before 1970 keeps a non-negative fraction.
time_t wholeSeconds(Clock::time_point instant) {
    return static_cast<time_t>(std::chrono::floor<seconds>(instant).time_since_epoch().count());
}

tm localFields(time_t when, bool utc) {
    tm fields{};
    if (utc) {
        gmtime_r(&when, &fields);
    } else {
        localtime_r(&when, &fields);
    }
    return fields;
}

CalendarTime calendarOf(const tm& fields, int nanosecond) {
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
            fields.tm_min,         fields.tm_sec,     nanosecond};
}

// The local fields read as if they were UTC, with every overflow carried.
long long fieldsAsUtcSeconds(const CalendarTime& local, long long extraSeconds) {
    tm fields{};
    fields.tm_year = local.year - 1900;
    fields.tm_mon = local.month - 1;
    fields.tm_mday = local.day;
    fields.tm_hour = local.hour;
    fields.tm_min = local.minute;
    fields.tm_sec = local.second;
    return static_cast<long long>(timegm(&fields)) + extraSeconds;
}

long long offsetAt(long long when, bool utc) {
    return localFields(static_cast<time_t>(when), utc).tm_gmtoff;
}

}  // namespace

bool isKnownTimeZone(const std::string& zone) {
    if (zone == "UTC" || zone == "Etc/UTC") {
        return true;
    }
    if (!hasSafeZoneCharacters(zone)) {
        return false;
    }
    std::error_code error;
    return kZoneDatabaseReadable && std::filesystem::is_regular_file(zoneDatabase() / zone, error);
}

CalendarTime toLocalTime(Clock::time_point instant, const std::string& zone) {
    time_t whole = wholeSeconds(instant);
    auto fraction = instant - Clock::from_time_t(whole);
    int nanosecond = static_cast<int>(std::chrono::duration_cast<std::chrono::nanoseconds>(fraction).count());
    ScopedZone scoped(zone);
    return calendarOf(localFields(whole, scoped.utc()), nanosecond);
}

seconds utcOffsetAt(Clock::time_point instant, const std::string& zone) {
    ScopedZone scoped(zone);
    return seconds(offsetAt(wholeSeconds(instant), scoped.utc()));
}

Clock::time_point fromLocalTime(const CalendarTime& local, const std::string& zone) {
    // Carry the fraction into whole seconds first, so that nanosecond may be out of range too.
    long long carry = local.nanosecond / 1'000'000'000;
    int nanosecond = local.nanosecond % 1'000'000'000;
    if (nanosecond < 0) {
        nanosecond += 1'000'000'000;
        carry -= 1;
    }
    long long wall = fieldsAsUtcSeconds(local, carry);

    ScopedZone scoped(zone);
    // A zone changes its offset at most once within a day or so, so the offsets a day either side are the
    // only candidates: one fits (ordinary time), both fit (repeated hour), or neither (skipped hour).
    const bool utc = scoped.utc();
    long long before = offsetAt(wall - 86400, utc);
    long long after = offsetAt(wall + 86400, utc);
    long long early = wall - before;
    long long late = wall - after;
    bool earlyFits = offsetAt(early, utc) == before;
    bool lateFits = offsetAt(late, utc) == after;
    long long chosen = early;  // a skipped time keeps the offset from before the gap, which moves it later
    if (earlyFits && lateFits) {
        chosen = std::min(early, late);
    } else if (lateFits) {
        chosen = late;
    }
    // The clock counts nanoseconds in libstdc++ but microseconds in libc++.
    return Clock::from_time_t(static_cast<time_t>(chosen)) +
           std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanosecond));
}

}  // namespace engine
