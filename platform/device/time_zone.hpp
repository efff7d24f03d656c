#pragma once

#include <chrono>
#include <compare>
#include <string>

namespace engine {

// A date and time of day on a wall clock, without a zone. month 1..12, day 1..31, hour 0..23.
struct CalendarTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;

    auto operator<=>(const CalendarTime&) const = default;
};

// Conversions between instants and local calendar time in a named IANA zone ("Europe/Berlin", "UTC"), read
// from the system's zone database. An empty name means the system's own local zone. A name the database
// does not know logs a warning (once per name) and converts as UTC. The browser build knows no named zone:
// its C library reads no database and keeps to the page's own zone.
// Main thread only: the conversions briefly point TZ at the zone (C++20 zones are not available to us), and
// nothing else may read the environment meanwhile.

CalendarTime toLocalTime(std::chrono::system_clock::time_point instant, const std::string& zone);

// Local time minus UTC at that instant (e.g. +2 h in Berlin in summer).
std::chrono::seconds utcOffsetAt(std::chrono::system_clock::time_point instant, const std::string& zone);

// The instant at which the zone's clocks show local. Fields out of range are carried over, so day 32 of
// December is 1 January of the next year and hour 24 is midnight of the next day. A time that the clocks
// skip (the hour lost when summer time starts) is moved later by the length of the gap; a time that occurs
// twice (when summer time ends) gives the earlier of the two instants.
std::chrono::system_clock::time_point fromLocalTime(const CalendarTime& local, const std::string& zone);

// True for "UTC" and for names with a file in the zone database; false for anything that could escape it.
bool isKnownTimeZone(const std::string& zone);

}  // namespace engine
