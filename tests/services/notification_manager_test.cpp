/*
 * Tests the reminders that bring a player back: their texts, their channels and the time they
 * fire. The manager clears old notifications and registers channels at start, schedules one
 * reminder when the application pauses, and clears again when focus returns. Most cases use the
 * in-memory fakes with a clock set by the test. The desktop cases use the file-backed service
 * through a recorder of ids, to follow a reminder across a focus change and a restart. The
 * DeviceHub has to be added before the scene loads, as the manager gets its devices through it.
 */
#include "services/notification_manager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/core/random.hpp"
#include "platform/device/desktop_notifications.hpp"
#include "platform/device/fake_devices.hpp"
#include "services/device_access.hpp"
#include "tests/support/scene_harness.hpp"
#include "tests/support/utc_time.hpp"

namespace game {
namespace {

using engine::CalendarTime;
using engine::NotificationStatus;
using engine::testing::utc;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The titles as raw UTF-8, written independently of the code's escapes.
const char* const kTitles[] = {
    "Customers are waiting! \xF0\x9F\x92\xAD\xF0\x9F\xA5\x9E",
    "Hungry for pancakes!\xF0\x9F\x92\xAD\xF0\x9F\xA5\x9E",
    "We miss you! \xF0\x9F\xA5\x9E\xE2\x9D\xA4\xEF\xB8\x8F",
    "Rush Hour at the diner!\xF0\x9F\x92\xA5",
    ("Pancake chef "
     "needed!\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8D\xB3\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8D\xB3"),
};
// Matched to kTitles by index. "Play now!" stands at both 1 and 3, so a body alone does not
// identify a reminder, while the titles are all different.
const char* const kBodies[] = {"need perfect pancakes now!", "Play now!", "lets pancake and chill",
                               "Play now!", "do you have what it takes?"};

// Probes the two named zones used by the pause cases, so that a machine without zone data skips
// them instead of failing.
bool zonesAvailable() {
    return engine::isKnownTimeZone("Europe/Berlin") && engine::isKnownTimeZone("America/New_York");
}

// Loading is left to each test, so that the clock, zone and notification service can be prepared
// before the manager starts. The fakes are declared before the harness and so outlive the runtime
// that uses them.
class NotificationManagerTest : public ::testing::Test {
protected:
    // Adds the hub first and then the scene. Call it once per test, since each call adds another
    // hub to the same runtime.
    NotificationManager& load(engine::Devices devices) {
        harness.runtime().addSystem(std::make_unique<DeviceHub>(devices));
        harness.load([&](engine::Scene& scene) {
            manager = &scene.createObject("Notifications").addComponent<NotificationManager>();
        });
        return *manager;
    }
    NotificationManager& load() { return load(fakes.devices()); }

    engine::FakeDevices fakes;
    engine::testing::SceneHarness harness;
    NotificationManager* manager = nullptr;
};

TEST_F(NotificationManagerTest, StartClearsEverythingAndSetsUpTheChannels) {
    // An old channel under an id the manager uses too, with another name and importance. The
    // checks below find it overwritten, with the channel count still at three.
    fakes.notifications.registerChannel(
        {"reminder_channel1", "Old", engine::NotificationImportance::Low, ""});
    fakes.notifications.schedule({"left over", "", utc(2030, 1, 1), "reminder_channel1", "", "", {}});

    load();

    EXPECT_TRUE(harness.log().contains("start"));
    EXPECT_TRUE(fakes.notifications.pending().empty());
    EXPECT_GE(fakes.notifications.cancelAllDeliveredCalls(), 1);
    const auto& channels = fakes.notifications.channels();
    ASSERT_EQ(channels.size(), 3u);
    const struct {
        const char* id;
        const char* name;
        const char* description;
    } expected[] = {{"game_channel0", "Game Alerts", "Game notifications"},
                    {"news_channel2", "News", "News and Events"},
                    {"reminder_channel1", "Reminders", "Reminder notifications"}};
    for (const auto& e : expected) {
        // Asserted first because at() throws for a missing key, which would hide which id is
        // absent.
        ASSERT_EQ(channels.count(e.id), 1u) << e.id;
        EXPECT_EQ(channels.at(e.id).name, e.name);
        EXPECT_EQ(channels.at(e.id).description, e.description);
        EXPECT_EQ(channels.at(e.id).importance, engine::NotificationImportance::Default);
    }
}

TEST_F(NotificationManagerTest, EachReminderHasItsExactTitleAndBody) {
    load();
    // The order must follow kTitles and kBodies, because the loop uses one index for all three.
    const std::function<void(NotificationManager&, int)> operations[] = {
        [](NotificationManager& m, int s) { m.RetentionReminderPresents(s); },
        [](NotificationManager& m, int s) { m.RetentionReminderHungry(s); },
        [](NotificationManager& m, int s) { m.RetentionReminderMiss(s); },
        [](NotificationManager& m, int s) { m.RetentionReminderRushHour(s); },
        [](NotificationManager& m, int s) { m.RetentionReminderChef(s); }};
    fakes.clock.setNow(utc(2026, 6, 10, 8));

    for (int i = 0; i < 5; ++i) {
        harness.log().clear();
        operations[i](*manager, 90);
        // The history is not reset between rounds, so it grows by one each time and its last entry
        // is the reminder just sent.
        ASSERT_EQ(fakes.notifications.history().size(), static_cast<std::size_t>(i + 1));
        const engine::Notification& sent = fakes.notifications.history().back().notification;
        EXPECT_EQ(sent.title, kTitles[i]) << i;
        EXPECT_EQ(sent.text, kBodies[i]) << i;
        EXPECT_EQ(sent.channelId, "reminder_channel1");
        EXPECT_EQ(sent.smallIcon, "icon_0");
        EXPECT_EQ(sent.largeIcon, "icon_1");
        // 08:00:00 plus the 90 seconds passed in gives 08:01:30.
        EXPECT_EQ(sent.fireTime, utc(2026, 6, 10, 8, 1, 30));
        EXPECT_EQ(sent.repeatInterval, std::optional<seconds>(hours(24)));
        // Of the five operations the first alone logs this word; clearing the log each round keeps
        // its line from counting for the later ones.
        EXPECT_EQ(harness.log().contains("presents"), i == 0) << i;
    }
}

TEST_F(NotificationManagerTest, SendNotificationDefaultsTheChannelAndReportsRefusals) {
    load();
    auto pending = manager->SendNotification("Title", "Body", utc(2026, 6, 10, 9), 3, true, "", "a", "b");
    ASSERT_TRUE(pending.has_value());
    EXPECT_TRUE(pending->Reschedule);
    EXPECT_EQ(fakes.notifications.status(pending->Id), NotificationStatus::Scheduled);
    // The empty channel argument was replaced by the game channel.
    EXPECT_EQ(fakes.notifications.history().back().notification.channelId, "game_channel0");

    // From here the fake turns down each schedule call. The manager has to pass that on as an
    // empty optional, not as a PendingNotification with an unusable id.
    fakes.notifications.setRefuseSchedules(true);
    EXPECT_FALSE(manager
                     ->SendNotification("Title", "Body", utc(2026, 6, 10, 9), std::nullopt, false,
                                        "reminder_channel1", "", "")
                     .has_value());
}

// One pause and what it must lead to. The pause and due times are local to the zone, seconds is
// the real delay in whole seconds, and spanText is the logged distance to 17:00 on the day of the
// pause, which is negative once that hour has passed.
struct PauseCase {
    const char* zone;
    CalendarTime pausedAt;
    int seconds;
    const char* spanText;
    CalendarTime dueAt;
};

// The zone and the local time of the pause: EuropeBerlin_20260610_093000.
std::string pauseCaseName(const PauseCase& c) {
    // GoogleTest allows only letters, digits and underscores in these names, so the slash and
    // underscore of a zone such as America/New_York are left out.
    std::string name;
    for (const char* p = c.zone; *p; ++p) {
        // isalnum is undefined for negative values other than EOF, and plain char may be signed,
        // hence the cast.
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += *p;
        }
    }
    const CalendarTime& t = c.pausedAt;
    // The stamp takes 16 characters and a terminator for a four-digit year. Fractions of a second
    // are not part of it, so two cases differing only there would get the same name.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return name + stamp;
}

class ReminderSchedulingTest : public NotificationManagerTest,
                               public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ReminderSchedulingTest, PauseSchedulesTheNextFivePm) {
    const PauseCase& c = GetParam();
    if (!zonesAvailable()) {
        GTEST_SKIP() << "The zone database is missing; install the tzdata package.";
    }
    // The zone goes first because the local time that follows is to be read in it.
    fakes.clock.setTimeZone(c.zone);
    fakes.clock.setLocalNow(c.pausedAt);
    load();
    // Drops the lines written at start, so that the first two texts below come from the pause.
    harness.log().clear();

    harness.runtime().sendApplicationPause(true);

    const auto texts = harness.log().texts();
    ASSERT_GE(texts.size(), 2u);
    // The raw span is logged before any move to the next day. For a pause at 22:10 it reads
    // -05:10:00, while the delay is 86,400 - 18,600 = 67,800 seconds.
    EXPECT_EQ(texts[0], std::string("time") + c.spanText);
    EXPECT_EQ(texts[1], "seconds" + std::to_string(c.seconds));
    const auto pending = fakes.notifications.pending();
    ASSERT_EQ(pending.size(), 1u);
    const engine::Notification& reminder = pending[0].notification;
    EXPECT_EQ(reminder.fireTime - fakes.clock.now(), seconds(c.seconds));
    // Compared in local time as well, since the same delay could land an hour off 17:00 when the
    // clocks change in between.
    EXPECT_EQ(fakes.clock.toLocal(reminder.fireTime), c.dueAt);
    EXPECT_EQ(reminder.repeatInterval, std::optional<seconds>(hours(24)));
    EXPECT_EQ(reminder.channelId, "reminder_channel1");
}

// A pause exactly at 17:00 has a span of zero and moves on a full day, 86,400 seconds. At
// 16:59:59.6 the span is still positive, so the day stays, but 0.4 s cuts down to a delay of 0 and
// the reminder is due at the pause itself. From 18:00 on 28 March to 17:00 the next day is 23
// hours on the wall clock but 22 real ones, 79,200 seconds, because the night loses an hour.
INSTANTIATE_TEST_SUITE_P(
    Times, ReminderSchedulingTest,
    ::testing::Values(
        PauseCase{"Europe/Berlin", {2026, 6, 10, 9, 30, 0}, 27'000, "07:30:00", {2026, 6, 10, 17, 0, 0}},
        PauseCase{"Europe/Berlin", {2026, 6, 10, 17, 0, 0}, 86'400, "00:00:00", {2026, 6, 11, 17, 0, 0}},
        PauseCase{"Europe/Berlin", {2026, 6, 10, 22, 10, 0}, 67'800, "-05:10:00", {2026, 6, 11, 17, 0, 0}},
        PauseCase{"UTC", {2026, 12, 31, 18, 0, 0}, 82'800, "-01:00:00", {2027, 1, 1, 17, 0, 0}},
        PauseCase{"Europe/Berlin",
                  {2026, 6, 10, 16, 59, 59, 600'000'000},
                  0,
                  "00:00:00.4000000",
                  {2026, 6, 10, 16, 59, 59, 600'000'000}},
        // Clocks go forward at 02:00 that night: 15 real hours to 17:00, not 16.
        PauseCase{"Europe/Berlin", {2026, 3, 29, 1, 0, 0}, 54'000, "15:00:00", {2026, 3, 29, 17, 0, 0}},
        PauseCase{"Europe/Berlin", {2026, 3, 28, 18, 0, 0}, 79'200, "-01:00:00", {2026, 3, 29, 17, 0, 0}},
        // Clocks go back at 02:00: 17.5 real hours.
        PauseCase{"America/New_York", {2026, 11, 1, 0, 30, 0}, 63'000, "17:30:00", {2026, 11, 1, 17, 0, 0}}),
    [](const auto& info) { return pauseCaseName(info.param); });

TEST_F(NotificationManagerTest, ResumingFromPauseAndLosingFocusDoNothing) {
    load();
    // Start has already cleared once or more, so the test compares with this count and not with
    // zero.
    const int clearsBefore = fakes.notifications.cancelAllScheduledCalls();
    harness.runtime().sendApplicationPause(false);
    harness.runtime().sendApplicationFocus(false);
    EXPECT_TRUE(fakes.notifications.history().empty());
    EXPECT_EQ(fakes.notifications.cancelAllScheduledCalls(), clearsBefore);
}

TEST_F(NotificationManagerTest, OverManyPausesEveryReminderIsChosen) {
    // A fixed seed makes the choices repeatable, so the test does not depend on luck.
    engine::Random::seed(5);
    load();
    std::set<std::string> titles;
    for (int i = 0; i < 200; ++i) {
        harness.runtime().sendApplicationPause(true);
        titles.insert(fakes.notifications.history().back().notification.title);
    }
    // Comparing whole sets works both ways: each title turned up and no other text did.
    EXPECT_EQ(titles, std::set<std::string>(std::begin(kTitles), std::end(kTitles)));
}

TEST_F(NotificationManagerTest, MissingDeviceHubIsReportedAndNothingHappens) {
    // Loads through the harness and not through the fixture's load(), which would add the hub this
    // test leaves out.
    harness.load([&](engine::Scene& scene) {
        manager = &scene.createObject("Notifications").addComponent<NotificationManager>();
    });
    harness.runtime().sendApplicationPause(true);
    harness.runtime().sendApplicationFocus(true);
    // One matching error line is enough; how often the fault is reported is left open.
    bool reported = false;
    for (const auto& line : harness.log().lines()) {
        reported |= line.level == engine::LogLevel::Error && line.text.find("DeviceHub") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

// Passes every call on to the real service and remembers the ids it handed out.
class IdRecorder : public engine::LocalNotifications {
public:
    // Keeps a reference, so the wrapped service must outlive the recorder.
    explicit IdRecorder(engine::LocalNotifications& inner) : inner_(inner) {}
    void registerChannel(const engine::NotificationChannel& c) override { inner_.registerChannel(c); }
    bool hasChannel(const std::string& id) const override { return inner_.hasChannel(id); }
    engine::NotificationId schedule(const engine::Notification& n) override {
        // Ids are stored in the order of the calls, which lets a test tell them apart by index.
        ids.push_back(inner_.schedule(n));
        return ids.back();
    }
    NotificationStatus status(engine::NotificationId id) const override { return inner_.status(id); }
    void cancel(engine::NotificationId id) override { inner_.cancel(id); }
    void cancelAllScheduled() override { inner_.cancelAllScheduled(); }
    void cancelAllDelivered() override { inner_.cancelAllDelivered(); }
    void setDeliveryHandler(DeliveryHandler handler) override {
        // The handler goes to the inner service, so deliveries reach it without passing through
        // the recorder.
        inner_.setDeliveryHandler(std::move(handler));
    }
    void update() override { inner_.update(); }

    std::vector<engine::NotificationId> ids;

private:
    engine::LocalNotifications& inner_;
};

// Against the desktop service, whose file in the data directory is what the player's machine keeps.
class NotificationManagerDesktopTest : public NotificationManagerTest {
protected:
    // Each call makes a new service on the same file, which is how the tests play a program
    // restart.
    std::unique_ptr<engine::DesktopNotifications> openService() {
        return std::make_unique<engine::DesktopNotifications>(file, fakes.clock);
    }
    // Swaps in the given notification service and keeps the other fakes, so the service and the
    // manager share one clock.
    engine::Devices devicesWith(engine::LocalNotifications& notifications) {
        return {fakes.ads, fakes.analytics, notifications, fakes.haptics, fakes.urlOpener, fakes.clock};
    }
    // Reads the file afresh on each call, so it shows what was saved and not what a service holds
    // in memory.
    nlohmann::json savedNotifications() const {
        std::ifstream in(file);
        return nlohmann::json::parse(in).at("notifications");
    }

    // Can be initialised from the harness because base class members are built before those of the
    // derived class.
    std::filesystem::path file = harness.dataDir() / engine::DesktopNotifications::kFileName;
};

TEST_F(NotificationManagerDesktopTest, FocusClearsTheShownAndThePendingReminder) {
    fakes.clock.setNow(utc(2026, 6, 10, 7));
    auto service = openService();
    IdRecorder recorder(*service);
    load(devicesWith(recorder));
    // One already in the notification area, and the reminder still to come.
    const auto shown = recorder.schedule({"Shown", "", utc(2026, 6, 10, 6), "game_channel0", "", "", {}});
    // The notification was due at 06:00 and the clock stands at 07:00, so this update delivers it.
    service->update();
    ASSERT_EQ(service->status(shown), NotificationStatus::Delivered);
    harness.runtime().sendApplicationPause(true);
    ASSERT_EQ(recorder.ids.size(), 2u);
    ASSERT_EQ(service->status(recorder.ids[1]), NotificationStatus::Scheduled);
    ASSERT_EQ(savedNotifications().size(), 2u);

    harness.runtime().sendApplicationFocus(true);

    for (engine::NotificationId id : recorder.ids) {
        // Unknown for both means the service has forgotten them, the delivered one as well as the
        // scheduled one.
        EXPECT_EQ(service->status(id), NotificationStatus::Unknown) << id;
    }
    EXPECT_TRUE(savedNotifications().empty());
}

TEST_F(NotificationManagerDesktopTest, PendingReminderSurvivesARestartUntilTheNextStart) {
    fakes.clock.setTimeZone("UTC");
    fakes.clock.setNow(utc(2026, 6, 10, 9, 30));
    engine::NotificationId reminder = engine::kNoNotification;
    {
        // The inner block ends the first service before the next one opens the same file.
        auto service = openService();
        IdRecorder recorder(*service);
        load(devicesWith(recorder));
        harness.runtime().sendApplicationPause(true);
        ASSERT_EQ(recorder.ids.size(), 1u);
        reminder = recorder.ids[0];
        ASSERT_EQ(service->status(reminder), NotificationStatus::Scheduled);
        // The manager goes while the recorder still exists, because the hub in this harness refers
        // to the recorder and the block is about to end it. The step lets the removal take effect.
        harness.scene().find("Notifications")->destroy();
        harness.step();
    }
    // The program is gone; the next one reads the file.
    auto restarted = openService();
    EXPECT_EQ(restarted->status(reminder), NotificationStatus::Scheduled);
    restarted->update();
    EXPECT_EQ(restarted->status(reminder), NotificationStatus::Scheduled) << "not due before 17:00";

    // A second harness plays the next program run; the first still holds a hub tied to the
    // recorder that is gone.
    engine::testing::SceneHarness nextRun;
    nextRun.runtime().addSystem(std::make_unique<DeviceHub>(devicesWith(*restarted)));
    nextRun.load([](engine::Scene& scene) {
        scene.createObject("Notifications").addComponent<NotificationManager>();
    });
    EXPECT_EQ(restarted->status(reminder), NotificationStatus::Unknown);
    // Opening the file once more shows that the clearing at start was saved and did not just
    // happen in memory.
    EXPECT_EQ(openService()->status(reminder), NotificationStatus::Unknown);
}

}  // namespace
}  // namespace game
