/*
 * Runs a headless Application through its start, frames and shutdown, and checks exit codes, log
 * text and what a component inside the scene saw. Most tests use the fixture's scenes, where an
 * InputRecorder appends to the fixture's record_; the test calls init, feeds in input or window
 * events, calls update, and then reads record_ by frame number. Input given between two updates
 * belongs to the next frame. Tests with other needs pass their own scene registrar or the game's
 * real scenes. The runtime exists from init until shutdown, so anything read from it has to be
 * read in between.
 */
#include "app/application.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/device/system_notifier.hpp"
#include "platform/storage/data_dir.hpp"
#include "scenes/game_scenes.hpp"
#include "services/device_access.hpp"
#include "services/notification_manager.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace app {
namespace {

// What the game saw in one frame.
struct Seen {
    // Taken from the runtime's clock, where the first update after init is frame 0.
    long frame;
    bool pressed;
    bool held;
    bool released;
    // In pixels from the bottom-left corner, while input scripts give fractions measured from the
    // top.
    engine::Vec2 position;
    int touches;
    bool escape;
};

// Shared between the fixture and the component: frames grows by one entry per component update,
// events by one word per pause or focus callback, in the order they arrive.
struct Record {
    std::vector<Seen> frames;
    std::vector<std::string> events;
};

class InputRecorder : public engine::Component {
public:
    // Keeps a reference, so the record has to outlive the scene; the fixture's record_ does,
    // because each Application is a local of the test body.
    explicit InputRecorder(Record& record) : record_(record) {}
    void update() override {
        const engine::Input& in = runtime().input();
        record_.frames.push_back({time().frameCount(), in.pointerPressedThisFrame(), in.pointerHeld(),
                                  in.pointerReleasedThisFrame(), in.pointerPosition(), in.touchCount(),
                                  in.keyPressedThisFrame(engine::Key::Escape)});
    }
    void onApplicationPause(bool paused) override { record_.events.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { record_.events.push_back(focused ? "focus" : "blur"); }

private:
    Record& record_;
};

class ApplicationTest : public ::testing::Test {
protected:
    // A window of 200 by 100 keeps the expected pixels easy to work out: 0.25 of the width is 50.
    // Tests change single fields of the returned copy.
    Options headless() {
        Options o;
        o.headless = true;
        o.windowWidth = 200;
        o.windowHeight = 100;
        o.dataDir = dir_.path().string();
        return o;
    }

    // The returned function captures the fixture, so it must not run after the test has ended.
    // "Recorder" has build index 0 and therefore starts when no scene is asked for; "Other" has no
    // recorder and leaves record_ empty.
    SceneRegistrar recorderScene() {
        return [this](engine::SceneManager& scenes) {
            scenes.registerScene("Recorder", 0, [this](engine::Scene& scene) {
                scene.createObject("Recorder").addComponent<InputRecorder>(record_);
            });
            scenes.registerScene("Other", 1, [](engine::Scene& scene) { scene.createObject("Other"); });
        };
    }

    std::string writeScript(const std::string& text) {
        const auto file = dir_ / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before an Application reads it.
        std::ofstream(file) << text;
        return file.string();
    }

    // Ends only when finished() turns true, so its callers set a frame limit first. The options
    // must also yield a fixed frame delta, as the result is dereferenced without a check.
    void runAll(Application& app) {
        while (!app.finished()) {
            app.update(*app.options().fixedFrameDelta());
        }
    }

    // Looks the frame up by its number, not by its index. A frame that was not recorded throws,
    // which fails the test with that number in the message.
    const Seen& frame(long n) const {
        for (const Seen& s : record_.frames) {
            if (s.frame == n) {
                return s;
            }
        }
        throw std::out_of_range("frame " + std::to_string(n) + " was not recorded");
    }

    engine::testing::TempDataDir dir_;
    engine::LogCapture log_;
    Record record_;
};

TEST_F(ApplicationTest, ScriptEventsArriveInTheirFrameAsBottomLeftPixels) {
    Options o = headless();
    o.frames = 8;
    // Each line holds a frame, an action and x and y as fractions of the window; the line with #
    // is skipped. "4 move 0.5 0.25" gives x = 0.5 * 200 = 100 and, with y turned upside down, (1 -
    // 0.25) * 100 = 75.
    o.inputScript = writeScript("# tap, drag, lift\n3 down 0.25 0.5\n4 move 0.5 0.25\n6 up 1 0\n");
    Application app(o, recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    runAll(app);

    EXPECT_FALSE(frame(2).pressed);
    EXPECT_TRUE(frame(3).pressed);
    EXPECT_EQ(frame(3).position, engine::Vec2(50, 50));
    EXPECT_TRUE(frame(4).held);
    EXPECT_EQ(frame(4).position, engine::Vec2(100, 75));
    // No script line names frame 5: the pointer stays down from frame 3 until the "up" of frame 6.
    EXPECT_TRUE(frame(5).held);
    EXPECT_TRUE(frame(6).released);
    EXPECT_EQ(frame(6).position, engine::Vec2(200, 100));
    EXPECT_FALSE(frame(7).held);
    EXPECT_EQ(app.framesRun(), 8);
    EXPECT_EQ(app.shutdown(), kExitOk);
}

TEST_F(ApplicationTest, ScriptUsesTheCurrentWindowSize) {
    Options o = headless();
    o.frames = 2;
    o.inputScript = writeScript("1 down 0.5 0.5\n");
    Application app(o, recorderScene());
    // This size replaces the 200 by 100 of the options, so 0.5 0.5 lands on (500, 200) and not on
    // (100, 50).
    app.setWindowSize(1000, 400);
    ASSERT_EQ(app.init(), kExitOk);
    runAll(app);
    EXPECT_EQ(frame(1).position, engine::Vec2(500, 200));
}

TEST_F(ApplicationTest, BadScriptStopsTheStartWithFileAndLine) {
    Options o = headless();
    o.inputScript = writeScript("1 down 0.5 0.5\n2 tap 0.5 0.5\n");
    Application app(o, recorderScene());
    EXPECT_EQ(app.init(), kExitUsage);
    // The message starts with the script's path and the number of the offending line, here 2,
    // since the first line is valid.
    EXPECT_TRUE(log_.contains(*o.inputScript + ":2: unknown action 'tap' (expected down, move or up)"));
    EXPECT_TRUE(record_.frames.empty());
    // A caller may still call update after init has failed, and that must not start the game.
    app.update(1.0 / 60);
    EXPECT_TRUE(record_.frames.empty()) << "a failed start runs no frame";
}

TEST_F(ApplicationTest, MissingScriptFileIsAUsageError) {
    Options o = headless();
    o.inputScript = (dir_ / "nowhere.txt").string();
    Application app(o, recorderScene());
    // A script that cannot be opened counts as a mistake in the options, like a bad line in it,
    // and so gives kExitUsage; an unusable data directory gives kExitFailure.
    EXPECT_EQ(app.init(), kExitUsage);
}

TEST_F(ApplicationTest, SceneOptionPicksTheSceneAndUnknownNamesListTheKnownOnes) {
    {
        // The inner block destroys this application before the next one is built, so the two never
        // exist at once.
        Options o = headless();
        o.scene = "Other";
        Application app(o, recorderScene());
        ASSERT_EQ(app.init(), kExitOk);
        // "Other" has index 1, so only the option can have made it the active scene.
        EXPECT_EQ(app.runtime()->activeScene()->name(), "Other");
    }
    Options o = headless();
    o.scene = "Kitchen";
    Application app(o, recorderScene());
    EXPECT_EQ(app.init(), kExitUsage);
    EXPECT_TRUE(log_.contains("--scene: no scene named 'Kitchen' (scenes: Recorder, Other)"));
}

TEST_F(ApplicationTest, NoSceneAtIndexZeroFailsTheStart) {
    Application app(headless(), [](engine::SceneManager&) {});
    EXPECT_EQ(app.init(), kExitFailure);
    EXPECT_TRUE(log_.contains("No scene has build index 0, so there is nothing to start"));
}

TEST_F(ApplicationTest, DataDirIsCreatedAndBecomesCurrent) {
    Options o = headless();
    // Neither "a" nor "b" exists yet, so the start has to create the whole chain of folders.
    const auto nested = dir_ / "a" / "b";
    o.dataDir = nested.string();
    Application app(o, recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(engine::currentDataDir(), nested);
}

TEST_F(ApplicationTest, UnusableDataDirFailsTheStart) {
    const auto file = dir_ / "taken";
    // A plain file occupies the path, so no directory can be created there.
    std::ofstream(file) << "not a folder";
    Options o = headless();
    o.dataDir = file.string();
    Application app(o, recorderScene());
    EXPECT_EQ(app.init(), kExitFailure);
}

TEST_F(ApplicationTest, PauseAndFocusReachTheGameOncePerChange) {
    Application app(headless(), recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    // The first call is a change, because the game has not been told of any focus yet; the repeat
    // is dropped. The same holds for the two pauses, so six calls leave four events.
    app.setFocused(true);
    app.setFocused(true);
    app.setPaused(true);
    app.setPaused(true);
    app.setPaused(false);
    app.setFocused(false);
    EXPECT_EQ(record_.events, (std::vector<std::string>{"focus", "pause", "resume", "blur"}));
}

TEST_F(ApplicationTest, ClosingTheWindowIsAPause) {
    Application app(headless(), recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    app.windowClosed();
    EXPECT_EQ(record_.events, (std::vector<std::string>{"pause"}));
    // Closing has already put the application into the paused state, so this call changes nothing
    // and the game hears no second "pause".
    app.setPaused(true);
    EXPECT_EQ(record_.events.size(), 1u) << "already paused";
}

// Closing the kitchen's window leaves the daily reminder scheduled, as minimising it does.
TEST_F(ApplicationTest, ClosingTheKitchensWindowSchedulesTheReminder) {
    Application app(headless(), game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    app.update(1.0 / 60);
    app.windowClosed();
    auto* hub = app.runtime()->system<game::DeviceHub>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->devices().notifications.status(1), engine::NotificationStatus::Scheduled);
    // The saved file is read only after shutdown, so finding the reminder's channel in it shows
    // that ending the run does not cancel the schedule.
    app.shutdown();
    std::ifstream saved(dir_ / engine::DesktopNotifications::kFileName);
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find(game::NotificationManager::ReminderChannelId), std::string::npos)
        << "kept for the next start";
}

// Records what reaches the desktop's notification area.
class RecordingNotifier : public engine::SystemNotifier {
public:
    // The application takes ownership of the notifier, so the titles go into a vector that the
    // test keeps and can still read.
    explicit RecordingNotifier(std::vector<std::string>& shown) : shown_(shown) {}
    bool show(const std::string& title, const std::string&) override {
        shown_.push_back(title);
        return true;
    }

private:
    std::vector<std::string>& shown_;
};

// A reminder that falls due while the window is out of sight goes to the desktop's notification area,
// also while minimised, when no frames run; one due while the window is in sight stays in the game.
TEST_F(ApplicationTest, RemindersDueOutOfSightGoToTheDesktop) {
    Application app(headless(), recorderScene());
    std::vector<std::string> shown;
    // Installed before init, so it is already in place when the runtime starts.
    app.setSystemNotifier(std::make_unique<RecordingNotifier>(shown));
    ASSERT_EQ(app.init(), kExitOk);
    engine::LocalNotifications& centre = app.runtime()->system<game::DeviceHub>()->devices().notifications;
    centre.registerChannel({"reminders", "Reminders", engine::NotificationImportance::Default, ""});
    const auto dueNow = [&](const std::string& title) {
        engine::Notification n;
        n.title = title;
        n.channelId = "reminders";
        // Due at once: the next idle or update that looks for due notifications finds this one.
        n.fireTime = std::chrono::system_clock::now();
        centre.schedule(n);
    };
    app.setFocused(true);
    app.setPaused(true);
    dueNow("while minimised");
    // Uses idle and not update, because a minimised window runs no frames and the reminder still
    // has to get out.
    app.idle();
    EXPECT_EQ(shown, (std::vector<std::string>{"while minimised"}));

    app.setPaused(false);
    // No longer paused but without focus, which also counts as out of sight.
    app.setFocused(false);
    dueNow("while unfocused");
    app.update(1.0 / 60);
    app.setFocused(true);
    // The window is now unpaused and focused, so this title must not join the other two in shown.
    dueNow("in sight");
    app.update(1.0 / 60);
    EXPECT_EQ(shown, (std::vector<std::string>{"while minimised", "while unfocused"}));
}

TEST_F(ApplicationTest, EscapeShowsInTheNextFrameOnly) {
    Application app(headless(), recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    app.update(1.0 / 60);
    // Pressed after frame 0 and before frame 1, so frame 1 alone sees it; without a reset between
    // frames, frame 2 would see it too.
    app.keyDown(engine::Key::Escape);
    app.update(1.0 / 60);
    app.update(1.0 / 60);
    EXPECT_FALSE(frame(0).escape);
    EXPECT_TRUE(frame(1).escape);
    EXPECT_FALSE(frame(2).escape);
}

TEST_F(ApplicationTest, TouchesTakeTheLowestFreeFingerId) {
    Application app(headless(), recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    engine::Input& input = app.runtime()->input();

    // The ids passed in can be any numbers. 9001 comes first and becomes finger 0, 42 becomes
    // finger 1.
    app.touchDown(9001, {10, 10});
    app.touchDown(42, {20, 20});
    app.update(1.0 / 60);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.touch(1).position, engine::Vec2(20, 20));

    // Both calls fall into one frame. Finger 0 leaves the list, and the other touch moves up to
    // index 0 but keeps finger id 1; its delta is 25 - 20 = 5.
    app.touchMove(42, {25, 20});
    app.touchUp(9001);
    app.update(1.0 / 60);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.touch(0).deltaPosition, engine::Vec2(5, 0));

    app.touchDown(7, {30, 30});
    app.update(1.0 / 60);
    ASSERT_EQ(input.touchCount(), 2);
    // The newcomer takes id 0 and also stands at index 0, ahead of the older touch with id 1.
    EXPECT_EQ(input.touch(0).fingerId, 0) << "the freed id is handed out again";
}

TEST_F(ApplicationTest, CtrlWheelPinchShowsAsTwoTouchesThatEnd) {
    Application app(headless(), recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    app.pinchWheel({100, 50}, 1);
    app.update(1.0 / 60);
    EXPECT_EQ(app.runtime()->input().touchCount(), 2);
    // The loop runs one frame more than kFramesPerNotch, which gives both touches time to end and
    // leave the list.
    for (int i = 0; i < PinchEmulator::kFramesPerNotch + 1; ++i) {
        app.update(1.0 / 60);
    }
    EXPECT_EQ(app.runtime()->input().touchCount(), 0);
}

TEST_F(ApplicationTest, FramesLimitStopsUpdates) {
    Options o = headless();
    o.frames = 3;
    Application app(o, recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    // Ten updates are offered and three run: update itself refuses to go past the limit, so a
    // caller need not check finished() first.
    for (int i = 0; i < 10; ++i) {
        app.update(1.0 / 60);
    }
    EXPECT_EQ(record_.frames.size(), 3u);
    EXPECT_TRUE(app.finished());
}

TEST_F(ApplicationTest, SeedMakesRandomRepeatable) {
    Options o = headless();
    o.seed = 1234;
    Application app(o, recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    // The generator is shared by the whole process. Seeding it again with 1234 restarts the
    // sequence, so the match shows that init used the same seed and that nothing drew a number
    // before this line.
    const int first = engine::Random::range(0, 1'000'000);
    engine::Random::seed(1234);
    EXPECT_EQ(engine::Random::range(0, 1'000'000), first);
}

TEST_F(ApplicationTest, ScreenshotWithoutRendererFailsTheRun) {
    Options o = headless();
    o.frames = 1;
    o.screenshot = (dir_ / "shot.png").string();
    Application app(o, recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    runAll(app);
    EXPECT_FALSE(app.captureScreenshot()) << "no GL context, so no renderer";
    // The start and the frame went well, yet a requested picture that could not be taken turns the
    // exit code into a failure.
    EXPECT_EQ(app.shutdown(), kExitFailure);
    EXPECT_FALSE(std::filesystem::exists(*o.screenshot));
}

TEST_F(ApplicationTest, UiDumpSucceedsExactlyWhenTheFileIsWritten) {
    Options o = headless();
    o.frames = 1;
    o.uiDump = (dir_ / "ui.jsonl").string();
    Application app(o, recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    runAll(app);
    const int code = app.shutdown();
    // Either outcome is accepted, as long as the code and the file agree: kExitOk with a file, or
    // another code without one.
    EXPECT_EQ(code == kExitOk, std::filesystem::exists(*o.uiDump));
}

TEST_F(ApplicationTest, DumpIntoAMissingFolderFailsTheRun) {
    // Pointers to members let one body check both dump options.
    for (auto dump : {&Options::uiDump, &Options::sceneDump}) {
        Options o = headless();
        o.frames = 1;
        // Dumps do not create their folders, unlike the data directory, so writing to this path
        // has to fail.
        o.*dump = (dir_ / "no" / "such" / "dump.jsonl").string();
        Application app(o, recorderScene());
        ASSERT_EQ(app.init(), kExitOk);
        runAll(app);
        EXPECT_EQ(app.shutdown(), kExitFailure);
    }
}

TEST_F(ApplicationTest, GameQuitEndsTheRun) {
    Application app(headless(), [](engine::SceneManager& scenes) {
        // The request is made while init builds the scene, so init still succeeds and the run is
        // finished before its first frame.
        scenes.registerScene("Quit", 0, [](engine::Scene& scene) { scene.runtime().requestQuit(); });
    });
    ASSERT_EQ(app.init(), kExitOk);
    EXPECT_TRUE(app.finished());
}

TEST_F(ApplicationTest, ShutdownEndsTheRuntimeAndLaterCallsAreHarmless) {
    Application app(headless(), recorderScene());
    ASSERT_EQ(app.init(), kExitOk);
    EXPECT_EQ(app.shutdown(), kExitOk);
    EXPECT_EQ(app.runtime(), nullptr);
    EXPECT_TRUE(app.finished());
    // runtime() is null by now, so input, window events, update and render all have to cope
    // without it; a crash here would fail the test.
    app.pointerDown({1, 1});
    app.keyDown(engine::Key::Escape);
    app.setPaused(true);
    app.update(1.0 / 60);
    app.render();
}

TEST_F(ApplicationTest, LogLinesCarryTheFrame) {
    class Talker : public engine::Component {
    public:
        void update() override {
            if (time().frameCount() == 2) {
                engine::Log::info("hello from the kitchen");
            }
        }
    };
    Options o = headless();
    o.frames = 4;
    o.logTime = true;
    Application app(o, [](engine::SceneManager& scenes) {
        scenes.registerScene(
            "Talk", 0, [](engine::Scene& scene) { scene.createObject("Talker").addComponent<Talker>(); });
    });
    ::testing::internal::CaptureStderr();
    // Capturing began before init, so err also holds whatever the start wrote; the check looks for
    // one line within it.
    ASSERT_EQ(app.init(), kExitOk);
    runAll(app);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[frame 2 0.050] hello from the kitchen\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace app
