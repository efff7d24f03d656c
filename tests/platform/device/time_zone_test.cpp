/*
 * Checks conversion between instants and calendar time in named zones, including daylight saving
 * changes, fields out of range, fractions of a second and unknown names. Expected instants are
 * written in UTC through utc, so they do not rely on the conversion under test. The last tests
 * cover the TZ environment variable, which the conversions must leave as they found it, and the
 * fake clock built on the same rules.
 */
#include "platform/device/time_zone.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.hpp"
#include "platform/device/wall_clock.hpp"
#include "tests/support/utc_time.hpp"

namespace engine {
namespace {

using engine::testing::utc;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

class TimeZoneTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, so a machine without zone data reports a
    // skip and not wrong offsets.
    void SetUp() override {
        if (!isKnownTimeZone("Europe/Berlin") || !isKnownTimeZone("America/New_York")) {
            GTEST_SKIP() << "The zone database is missing; install the tzdata package.";
        }
    }
};

TEST_F(TimeZoneTest, LocalTimeInTwoZonesSummerAndWinter) {
    struct Case {
        std::chrono::system_clock::time_point instant;
        const char* zone;
        CalendarTime expected;
        long long offsetHours;
    };
    // Each row is checked in both directions. The fifth crosses a year: 02:00 UTC on 1 January
    // less five hours is 21:00 on 31 December 2025.
    const Case cases[] = {
        {utc(2026, 1, 15, 12), "Europe/Berlin", {2026, 1, 15, 13, 0, 0}, 1},
        {utc(2026, 7, 15, 12), "Europe/Berlin", {2026, 7, 15, 14, 0, 0}, 2},
        {utc(2026, 1, 15, 12), "America/New_York", {2026, 1, 15, 7, 0, 0}, -5},
        {utc(2026, 7, 15, 12), "America/New_York", {2026, 7, 15, 8, 0, 0}, -4},
        {utc(2026, 1, 1, 2), "America/New_York", {2025, 12, 31, 21, 0, 0}, -5},
        {utc(2026, 7, 15, 12), "UTC", {2026, 7, 15, 12, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toLocalTime(c.instant, c.zone), c.expected) << c.zone;
        EXPECT_EQ(utcOffsetAt(c.instant, c.zone), hours(c.offsetHours)) << c.zone;
        EXPECT_EQ(fromLocalTime(c.expected, c.zone), c.instant) << c.zone;
    }
}

TEST_F(TimeZoneTest, SameLocalTimeOnConsecutiveDaysAcrossDaylightSaving) {
    // Berlin moves its clocks forward on 29 March 2026, New York on 8 March 2026.
    auto berlin = fromLocalTime({2026, 3, 29, 17, 0, 0}, "Europe/Berlin") -
                  fromLocalTime({2026, 3, 28, 17, 0, 0}, "Europe/Berlin");
    // 17:00 is 16:00 UTC on the 28th but 15:00 UTC on the 29th, so a day between equal local times
    // lasts 23 hours.
    EXPECT_EQ(berlin, hours(23));
    auto newYork = fromLocalTime({2026, 3, 8, 17, 0, 0}, "America/New_York") -
                   fromLocalTime({2026, 3, 7, 17, 0, 0}, "America/New_York");
    EXPECT_EQ(newYork, hours(23));
    auto autumn = fromLocalTime({2026, 10, 25, 17, 0, 0}, "Europe/Berlin") -
                  fromLocalTime({2026, 10, 24, 17, 0, 0}, "Europe/Berlin");
    // In autumn 17:00 moves from 15:00 to 16:00 UTC, which makes 25 hours.
    EXPECT_EQ(autumn, hours(25));
}

TEST_F(TimeZoneTest, SkippedHourMovesLaterRepeatedHourTakesTheEarlier) {
    // 02:30 does not exist on 29 March in Berlin: it becomes 03:30 summer time.
    auto skipped = fromLocalTime({2026, 3, 29, 2, 30, 0}, "Europe/Berlin");
    // The missing time is read with the winter offset: 02:30 less one hour is 01:30 UTC.
    EXPECT_EQ(skipped, utc(2026, 3, 29, 1, 30));
    EXPECT_EQ(toLocalTime(skipped, "Europe/Berlin"), (CalendarTime{2026, 3, 29, 3, 30, 0}));
    // 02:30 happens twice on 25 October: the first, still in summer time, is 00:30 UTC.
    EXPECT_EQ(fromLocalTime({2026, 10, 25, 2, 30, 0}, "Europe/Berlin"), utc(2026, 10, 25, 0, 30));
}

TEST_F(TimeZoneTest, OutOfRangeFieldsCarryOver) {
    // Day 32 of December rolls into the next year, and below hour 24 of 28 February becomes 1
    // March, as 2026 is no leap year.
    EXPECT_EQ(fromLocalTime({2026, 12, 32, 17, 0, 0}, "Europe/Berlin"),
              fromLocalTime({2027, 1, 1, 17, 0, 0}, "Europe/Berlin"));
    EXPECT_EQ(fromLocalTime({2026, 2, 28, 24, 0, 0}, "UTC"), utc(2026, 3, 1));
    // 1.5 billion nanoseconds carry one whole second and leave 500 milliseconds; the negative
    // value below borrows from the previous second.
    EXPECT_EQ(fromLocalTime({2026, 1, 1, 0, 0, 0, 1'500'000'000}, "UTC"),
              utc(2026, 1, 1, 0, 0, 1) + milliseconds(500));
    EXPECT_EQ(fromLocalTime({2026, 1, 1, 0, 0, 0, -1}, "UTC"), utc(2026, 1, 1) - std::chrono::nanoseconds(1));
}

TEST_F(TimeZoneTest, FractionOfASecondIsKept) {
    auto instant = fromLocalTime({2026, 6, 1, 16, 59, 59, 600'000'000}, "Europe/Berlin");
    EXPECT_EQ(instant, utc(2026, 6, 1, 14, 59, 59) + milliseconds(600));
    EXPECT_EQ(toLocalTime(instant, "Europe/Berlin").nanosecond, 600'000'000);
    // This instant is 0.75 seconds before the epoch. The seconds must be rounded down to -1,
    // leaving a fraction of 0.25; rounding toward zero would give the wrong second.
    EXPECT_EQ(toLocalTime(utc(1969, 12, 31, 23, 59, 59) + milliseconds(250), "UTC"),
              (CalendarTime{1969, 12, 31, 23, 59, 59, 250'000'000}));
}

TEST_F(TimeZoneTest, UnknownOrUnsafeNamesActAsUtcWithOneWarning) {
    EXPECT_FALSE(isKnownTimeZone("Mars/Olympus_Mons"));
    EXPECT_FALSE(isKnownTimeZone("../../etc/passwd"));
    EXPECT_FALSE(isKnownTimeZone("/etc/localtime"));
    EXPECT_FALSE(isKnownTimeZone("Europe/Berlin\n"));
    // Starts after the name checks above, so only the two conversions are counted; the second must
    // not repeat the warning.
    LogCapture capture;
    EXPECT_EQ(toLocalTime(utc(2026, 7, 1, 12), "Mars/Olympus_Mons"), (CalendarTime{2026, 7, 1, 12, 0, 0}));
    EXPECT_EQ(toLocalTime(utc(2026, 7, 1, 12), "Mars/Olympus_Mons"), (CalendarTime{2026, 7, 1, 12, 0, 0}));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(TimeZoneTest, EnvironmentIsPutBack) {
    const char* before = std::getenv("TZ");
    // Copied because later changes to the environment may invalidate the pointer from getenv.
    std::string saved = before != nullptr ? before : "";
    setenv("TZ", "America/New_York", 1);
    toLocalTime(utc(2026, 7, 1), "Europe/Berlin");
    EXPECT_STREQ(std::getenv("TZ"), "America/New_York");
    // The empty zone is the system's, which now means New York.
    EXPECT_EQ(toLocalTime(utc(2026, 7, 1, 12), "").hour, 8);
    unsetenv("TZ");
    fromLocalTime({2026, 7, 1}, "Europe/Berlin");
    // A variable that was unset must be unset again, not left behind as an empty string.
    EXPECT_EQ(std::getenv("TZ"), nullptr);
    // TZ is unset at this point, so only a value that existed before needs restoring.
    if (before != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    }
}

TEST_F(TimeZoneTest, FakeClockReadsLocalTimeInItsZone) {
    FakeWallClock clock("Europe/Berlin");
    clock.setLocalNow({2026, 3, 29, 9, 30, 0});
    // Berlin is already on summer time that morning, so 09:30 is 07:30 UTC. Changing the zone
    // keeps this instant and alters only the local reading.
    EXPECT_EQ(clock.now(), utc(2026, 3, 29, 7, 30));
    clock.setTimeZone("America/New_York");
    EXPECT_EQ(clock.now(), utc(2026, 3, 29, 7, 30));
    EXPECT_EQ(clock.localNow(), (CalendarTime{2026, 3, 29, 3, 30, 0}));
    clock.advance(hours(14));
    EXPECT_EQ(clock.localNow(), (CalendarTime{2026, 3, 29, 17, 30, 0}));
}

}  // namespace
}  // namespace engine
