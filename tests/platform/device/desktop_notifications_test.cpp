/*
 * Checks the desktop notification service, which keeps channels and scheduled notifications in a
 * file and delivers the due ones when update is called. Tests move a fake clock, call update and
 * look at what the delivery handler received and at each id's status. A restart is played by
 * creating another service on the same file, so whatever must survive has to be in that file. A
 * channel must be registered, or loaded from the file, before anything can be scheduled on it.
 */
#include "platform/device/desktop_notifications.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "tests/support/save_write_counter.hpp"
#include "tests/support/temp_data_dir.hpp"
#include "tests/support/utc_time.hpp"

namespace engine {
namespace {

using engine::testing::utc;
using std::chrono::hours;
using std::chrono::seconds;

const NotificationChannel kReminders{"reminder_channel1", "Reminders", NotificationImportance::Default,
                                     "Reminder notifications"};

// Builds a valid notification that tests then spoil or extend in one respect. Its channel must be
// known to the service by the time it is scheduled.
Notification reminder(std::chrono::system_clock::time_point when) {
    Notification n;
    n.title = "We miss you! \U0001F95E\u2764\uFE0F";
    n.text = "lets pancake and chill";
    n.fireTime = when;
    n.channelId = kReminders.id;
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    return n;
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // Stands for one start of the program. The handler adds to delivered_, which belongs to the
    // fixture, so deliveries add up across restarts within a test.
    std::unique_ptr<DesktopNotifications> start() {
        auto service = std::make_unique<DesktopNotifications>(file_, clock_);
        service->setDeliveryHandler(
            [this](NotificationId id, const Notification& n) { delivered_.emplace_back(id, n); });
        return service;
    }

    engine::testing::TempDataDir dir_;
    std::filesystem::path file_ = dir_ / DesktopNotifications::kFileName;
    // This is 9:30 in Berlin, which is on summer time.
    FakeWallClock clock_{"Europe/Berlin", utc(2026, 6, 1, 7, 30)};
    std::vector<std::pair<NotificationId, Notification>> delivered_;
};

TEST_F(DesktopNotificationsTest, PendingReminderSurvivesARestartAndIsDeliveredWhenDue) {
    NotificationId id = kNoNotification;
    {
        auto service = start();
        service->registerChannel(kReminders);
        id = service->schedule(reminder(utc(2026, 6, 1, 15, 0)));
        ASSERT_NE(id, kNoNotification);
        service->update();
    }
    // One second early nothing may be delivered; at exactly the fire time it must be.
    clock_.setNow(utc(2026, 6, 1, 14, 59, 59));
    {
        auto service = start();
        EXPECT_TRUE(service->hasChannel(kReminders.id));
        EXPECT_EQ(service->status(id), NotificationStatus::Scheduled);
        service->update();
        EXPECT_TRUE(delivered_.empty());
        clock_.advance(seconds(1));
        service->update();
        ASSERT_EQ(delivered_.size(), 1u);
        EXPECT_EQ(delivered_[0].first, id);
        EXPECT_EQ(delivered_[0].second.title, reminder({}).title);  // emoji kept byte for byte
        EXPECT_EQ(delivered_[0].second.largeIcon, "icon_1");
        EXPECT_EQ(service->status(id), NotificationStatus::Delivered);
        // A delivered notification must not be delivered again by a later update.
        service->update();
        EXPECT_EQ(delivered_.size(), 1u);
    }
    // The delivered state is read back from the file too.
    auto service = start();
    EXPECT_EQ(service->status(id), NotificationStatus::Delivered);
}

TEST_F(DesktopNotificationsTest, DueWhileClosedIsDeliveredAtTheFirstUpdate) {
    NotificationId id = kNoNotification;
    {
        auto service = start();
        service->registerChannel(kReminders);
        // No update follows before the service goes away, so the channel and the reminder must
        // reach the file without one.
        id = service->schedule(reminder(utc(2026, 6, 1, 15, 0)));
    }
    clock_.setNow(utc(2026, 6, 9));
    auto service = start();
    service->update();
    ASSERT_EQ(delivered_.size(), 1u);
    EXPECT_EQ(delivered_[0].first, id);
}

TEST_F(DesktopNotificationsTest, IdsAreNeverReusedAcrossRestarts) {
    NotificationId first = kNoNotification;
    {
        auto service = start();
        service->registerChannel(kReminders);
        first = service->schedule(reminder(utc(2026, 6, 2)));
        // Removes the only entry, so the next id cannot be worked out from the entries left and
        // has to come from a stored counter.
        service->cancelAllScheduled();
    }
    auto service = start();
    // The channel is not registered again; it comes from the file.
    NotificationId second = service->schedule(reminder(utc(2026, 6, 2)));
    EXPECT_GT(second, first);
    EXPECT_EQ(service->status(first), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationsTest, RefusesWhatCannotBeShown) {
    auto service = start();
    service->registerChannel(kReminders);
    Notification unknownChannel = reminder(utc(2026, 6, 2));
    unknownChannel.channelId = "nobody_registered_this";
    Notification empty = reminder(utc(2026, 6, 2));
    empty.title.clear();
    empty.text.clear();
    Notification badRepeat = reminder(utc(2026, 6, 2));
    // A repeat interval that is set must be longer than zero.
    badRepeat.repeatInterval = seconds(0);
    LogCapture capture;
    for (const Notification& n : {unknownChannel, empty, badRepeat}) {
        EXPECT_EQ(service->schedule(n), kNoNotification);
    }
    // One line for each refusal.
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(DesktopNotificationsTest, CancellingScheduledAndShownSeparately) {
    auto service = start();
    service->registerChannel(kReminders);
    // Half an hour before the clock's time, so it is due at the first update.
    NotificationId shown = service->schedule(reminder(utc(2026, 6, 1, 7, 0)));
    NotificationId pending = service->schedule(reminder(utc(2026, 6, 2)));
    NotificationId other = service->schedule(reminder(utc(2026, 6, 3)));
    service->update();
    ASSERT_EQ(service->status(shown), NotificationStatus::Delivered);

    service->cancel(other);
    EXPECT_EQ(service->status(other), NotificationStatus::Unknown);
    service->cancelAllDelivered();
    EXPECT_EQ(service->status(shown), NotificationStatus::Unknown);
    EXPECT_EQ(service->status(pending), NotificationStatus::Scheduled);
    service->cancelAllScheduled();
    EXPECT_EQ(service->status(pending), NotificationStatus::Unknown);

    // Both cancelled fire times have passed by now. If a cancellation had not reached the file,
    // the restarted service would deliver that reminder here.
    clock_.setNow(utc(2026, 7, 1));
    auto restarted = start();
    restarted->update();
    EXPECT_EQ(delivered_.size(), 1u);  // only the first, before anything was cancelled
}

// A 24-hour repeat means the same local time on the next day, not 24 elapsed hours. In Berlin,
// 17:00 on 28 March is 16:00 UTC and 17:00 on 29 March is 15:00 UTC, 23 hours later; in October
// the gap is 25 hours.
TEST_F(DesktopNotificationsTest, DailyRepeatKeepsLocalTimeAcrossDaylightSavingInTwoZones) {
    struct Case {
        const char* zone;
        CalendarTime first;  // 17:00 local on the day before the clocks move
        long long hoursToNext;
    };
    const Case cases[] = {
        {"Europe/Berlin", {2026, 3, 28, 17, 0, 0}, 23},
        {"America/New_York", {2026, 3, 7, 17, 0, 0}, 23},
        {"Europe/Berlin", {2026, 10, 24, 17, 0, 0}, 25},
    };
    for (const Case& c : cases) {
        if (!isKnownTimeZone(c.zone)) {
            // Leaves the whole test, so the remaining cases are not run either.
            GTEST_SKIP() << "The zone database is missing; install the tzdata package.";
        }
        // The cases share one file and one list, so the previous case's repeating reminder has to
        // go first.
        std::filesystem::remove(file_);
        delivered_.clear();
        clock_.setTimeZone(c.zone);
        // The zone is set before this because local times are read in it. At 9:30 the 17:00
        // reminder is still ahead.
        clock_.setLocalNow({c.first.year, c.first.month, c.first.day, 9, 30, 0});
        auto service = start();
        service->registerChannel(kReminders);
        Notification daily = reminder(clock_.fromLocal(c.first));
        daily.repeatInterval = hours(24);
        NotificationId id = service->schedule(daily);

        clock_.setLocalNow(c.first);
        service->update();
        ASSERT_EQ(delivered_.size(), 1u) << c.zone;
        // A repeating notification goes back to waiting after a delivery instead of ending as
        // delivered.
        EXPECT_EQ(service->status(id), NotificationStatus::Scheduled) << c.zone;

        // Stops one second short of the next local 17:00 to show that the repeat does not come
        // early.
        clock_.advance(hours(c.hoursToNext) - seconds(1));
        service->update();
        EXPECT_EQ(delivered_.size(), 1u) << c.zone;
        clock_.advance(seconds(1));
        EXPECT_EQ(clock_.localNow().hour, 17) << c.zone;
        service->update();
        EXPECT_EQ(delivered_.size(), 2u) << c.zone;
    }
}

TEST_F(DesktopNotificationsTest, RepeatMissedManyTimesIsDeliveredOnceThenAtItsNextTime) {
    clock_.setLocalNow({2026, 6, 1, 9, 0, 0});
    Notification daily = reminder(clock_.fromLocal({2026, 6, 1, 17, 0, 0}));
    daily.repeatInterval = hours(24);
    {
        auto service = start();
        service->registerChannel(kReminders);
        service->schedule(daily);
    }
    // Seven fire times, 17:00 on 1 to 7 June, have passed unseen, and they are made up for by a
    // single delivery.
    clock_.setLocalNow({2026, 6, 8, 12, 0, 0});
    auto service = start();
    service->update();
    EXPECT_EQ(delivered_.size(), 1u);
    // The next repeat stays on the 17:00 grid; it is not counted from the late delivery at noon.
    clock_.setLocalNow({2026, 6, 8, 16, 59, 59});
    service->update();
    EXPECT_EQ(delivered_.size(), 1u);
    clock_.setLocalNow({2026, 6, 8, 17, 0, 0});
    service->update();
    EXPECT_EQ(delivered_.size(), 2u);
}

TEST_F(DesktopNotificationsTest, HandlerMayCancelWhileBeingCalled) {
    auto service = start();
    service->registerChannel(kReminders);
    service->schedule(reminder(utc(2026, 6, 1, 7, 0)));
    service->schedule(reminder(utc(2026, 6, 1, 7, 1)));
    int calls = 0;
    // The first call removes the second reminder while update is still delivering. Both were due
    // when update began, so both are still handed over, and update must not depend on entries a
    // handler can remove.
    service->setDeliveryHandler([&](NotificationId, const Notification&) {
        ++calls;
        service->cancelAllScheduled();
        service->cancelAllDelivered();
    });
    service->update();
    EXPECT_EQ(calls, 2);
}

TEST_F(DesktopNotificationsTest, WithoutHandlerDeliveryIsLogged) {
    // Built directly, because start() would set a handler.
    DesktopNotifications service(file_, clock_);
    service.registerChannel(kReminders);
    service.schedule(reminder(utc(2026, 6, 1, 7, 0)));
    LogCapture capture;
    service.update();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    EXPECT_NE(capture.lines()[0].text.find("lets pancake and chill"), std::string::npos);
}

TEST_F(DesktopNotificationsTest, AFileWithAnyBadEntryIsKeptAsideAndTheServiceStartsEmpty) {
    const std::string channel = R"("channels": [{"id": "reminder_channel1"}])";
    // Each entry breaks one rule about types, ranges or required fields. Ids must be integers of
    // at least 1, and 2147483647 is already too high; times must be whole, not negative and within
    // a limit.
    const char* entries[] = {
        R"("notifications": [{"id": [1], "fireTimeMs": 0}])",
        R"("notifications": [{"id": "4", "fireTimeMs": 0}])",
        R"("notifications": [{"id": 2147483647, "fireTimeMs": 0}])",
        R"("notifications": [{"id": 0, "fireTimeMs": 0}])",
        R"("notifications": [{"id": 4, "fireTimeMs": 0, "repeatSeconds": 371085174374400}])",
        R"("notifications": [{"id": 4, "fireTimeMs": 0, "repeatSeconds": -5}])",
        R"("notifications": [{"id": 4, "fireTimeMs": 1000000000000000000}])",
        R"("notifications": [{"id": 4, "fireTimeMs": -1}])",
        R"("notifications": [{"id": 4, "fireTimeMs": 0, "nextFireMs": 1.5}])",
        R"("notifications": [{"id": 4}])",
        R"("notifications": [{"id": 4, "fireTimeMs": 0, "scheduled": "yes"}])",
        R"("notifications": [{"id": 4, "fireTimeMs": 0, "title": 7}])",
        R"("notifications": [3])",
        R"("notifications": {"id": 4})",
        R"("nextId": [9])",
        R"("nextId": 2147483648)",
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        writeFileAtomically(file_, "{" + channel + ", " + entry + "}");
        LogCapture capture;
        auto service = start();
        // The channel entry is valid in each of these files, yet it is dropped too: a file is
        // taken as a whole or not at all.
        EXPECT_FALSE(service->hasChannel(kReminders.id));
        EXPECT_EQ(service->status(4), NotificationStatus::Unknown);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
        EXPECT_NE(capture.lines()[0].text.find(file_.string()), std::string::npos);
        // The bad file no longer lies under its own name, so a later save cannot overwrite it.
        EXPECT_FALSE(std::filesystem::exists(file_)) << "kept aside";
        service->update();
    }
    for (const char* channelEntry : {R"("channels": "c")", R"("channels": [{"id": ""}])",
                                     R"("channels": [{"id": "c", "importance": "Loud"}])"}) {
        SCOPED_TRACE(channelEntry);
        writeFileAtomically(file_, std::string("{") + channelEntry + "}");
        LogCapture capture;
        auto service = start();
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST_F(DesktopNotificationsTest, TheLastIdAndTheLongestRepeatStillWork) {
    // The highest id that loads, with a repeat of 315360000 s, which is 3650 days of 24 hours. The
    // stored nextId equals an id already in use, and that must not lead to handing it out twice.
    writeFileAtomically(file_, R"({"nextId": 2147483646, "channels": [{"id": "reminder_channel1"}],
        "notifications": [{"id": 2147483646, "fireTimeMs": 0, "repeatSeconds": 315360000, "scheduled": true}]})");
    LogCapture capture;
    auto service = start();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(service->status(2147483646), NotificationStatus::Scheduled);
    service->update();
    EXPECT_EQ(service->status(2147483646), NotificationStatus::Scheduled) << "repeats, ten years on";
    EXPECT_EQ(service->schedule(reminder(clock_.now())), kNoNotification) << "no id is left";
    Notification tooRare = reminder(clock_.now());
    tooRare.repeatInterval = std::chrono::hours(24) * 3651;
    EXPECT_EQ(service->schedule(tooRare), kNoNotification);
}

// Registering a channel only marks the data as changed, and the next update writes it, so several
// channels cost one write. Cancelling when there is nothing to cancel is no change.
TEST_F(DesktopNotificationsTest, ChannelsOfOneStartAreOneWriteAndUnchangedOnesNone) {
    {
        auto service = start();
        game::testing::SaveWriteCounter writes(dir_.path(), DesktopNotifications::kFileName);
        service->cancelAllScheduled();
        service->cancelAllDelivered();
        service->registerChannel(kReminders);
        service->registerChannel({"news", "News", NotificationImportance::Default, "News and Events"});
        EXPECT_EQ(writes.saves(), 0);
        service->update();
        EXPECT_EQ(writes.saves(), 1);
    }
    // Created before the service so that a write during loading would be counted as well.
    game::testing::SaveWriteCounter writes(dir_.path(), DesktopNotifications::kFileName);
    auto restarted = start();
    restarted->cancelAllScheduled();
    restarted->cancelAllDelivered();
    restarted->registerChannel(kReminders);
    restarted->update();
    // A channel that is not registered again after a restart is kept from the file.
    EXPECT_TRUE(restarted->hasChannel("news"));
    EXPECT_EQ(writes.saves(), 0);
}

}  // namespace
}  // namespace engine
