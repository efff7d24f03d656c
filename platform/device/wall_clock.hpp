#pragma once

#include <chrono>
#include <string>
#include <utility>

#include "platform/device/time_zone.hpp"

namespace engine {

// The calendar clock of the device: the current instant and the zone the player lives in. Game time never
// comes from here; only things tied to the real calendar do (reminders at 17:00 local, timestamps).
class WallClock {
public:
    virtual ~WallClock() = default;

    virtual std::chrono::system_clock::time_point now() const = 0;
    // An IANA zone name, or empty for the system's local zone.
    virtual const std::string& timeZone() const = 0;

    CalendarTime toLocal(std::chrono::system_clock::time_point instant) const {
        return toLocalTime(instant, timeZone());
    }
    std::chrono::system_clock::time_point fromLocal(const CalendarTime& local) const {
        return fromLocalTime(local, timeZone());
    }
    CalendarTime localNow() const { return toLocal(now()); }
};

// The operating system's clock. With an empty zone, local time is whatever the system (or $TZ) says.
class SystemWallClock : public WallClock {
public:
    explicit SystemWallClock(std::string zone = "") : zone_(std::move(zone)) {}

    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
    const std::string& timeZone() const override { return zone_; }

private:
    std::string zone_;
};

// A clock that only moves when told to. For tests: set the instant, or the local time in the current zone.
class FakeWallClock : public WallClock {
public:
    explicit FakeWallClock(std::string zone = "UTC", std::chrono::system_clock::time_point start =
                                                         std::chrono::system_clock::time_point{})
        : zone_(std::move(zone)), now_(start) {}

    std::chrono::system_clock::time_point now() const override { return now_; }
    const std::string& timeZone() const override { return zone_; }

    void setNow(std::chrono::system_clock::time_point instant) { now_ = instant; }
    void setLocalNow(const CalendarTime& local) { now_ = fromLocal(local); }
    void advance(std::chrono::system_clock::duration step) { now_ += step; }
    // The instant stays; only the local reading changes, like a phone carried across zones.
    void setTimeZone(std::string zone) { zone_ = std::move(zone); }

private:
    std::string zone_;
    std::chrono::system_clock::time_point now_;
};

}  // namespace engine
