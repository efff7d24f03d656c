#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/autoplay.hpp"
#include "app/engine_services.hpp"
#include "app/frame_log.hpp"
#include "app/frame_stats.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "app/pinch_emulator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/device/desktop_devices.hpp"
#include "platform/device/system_notifier.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/storage/preferences.hpp"
#include "platform/ui/toast.hpp"

namespace app {

// Registers the scenes of the build; build index 0 is the one a plain start loads.
using SceneRegistrar = std::function<void(engine::SceneManager&)>;

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The game as the desktop front end sees it: init, input, update(dt), render, shutdown. It owns the
// runtime and the engine services; the front end owns the window, the GL context and the clock.
// Positions are drawable pixels with (0, 0) at the bottom left. Main thread only.
class Application {
public:
    Application(Options options, SceneRegistrar registerScenes);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Logging, seed, data directory, input script, sound, UI, then the first scene. Returns kExitOk when
    // ready, else the exit code, with the reason logged. Call once, after the first setWindowSize.
    int init();

    // Drawable size in pixels; starts as the --window size.
    void setWindowSize(int width, int height);
    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }

    // Input, taking effect in the next update.
    void pointerDown(engine::Vec2 position);
    void pointerMove(engine::Vec2 position);
    void pointerUp(engine::Vec2 position);
    void touchDown(long fingerId, engine::Vec2 position);
    void touchMove(long fingerId, engine::Vec2 position);
    void touchUp(long fingerId);
    // Ctrl + wheel: notches > 0 spread two emulated fingers around position, < 0 pinch them.
    void pinchWheel(engine::Vec2 position, int notches);
    void keyDown(engine::Key key);
    // Minimise and restore; repeats of the same state are dropped.
    void setPaused(bool paused);
    // Keyboard focus gained and lost; repeats of the same state are dropped.
    void setFocused(bool focused);
    // The player closed the window: leaving the game, as minimising is, so the game gets its pause (and
    // schedules its reminder). Call before shutdown.
    void windowClosed();
    // While minimised no frames run; the front end calls this now and then so that reminders falling due
    // are still delivered. A reminder delivered while the window is minimised or unfocused goes to the
    // desktop's notification area, else to the toast in the window (headless: the log only).
    void idle();
    // The desktop's notification area; the freedesktop service unless a test sets another before init.
    void setSystemNotifier(std::unique_ptr<engine::SystemNotifier> notifier);

    // Runs one frame of delta seconds (the script's events, or the autoplay player's, of this frame first).
    // Does nothing once finished() or before a successful init().
    void update(double delta);
    // True once --frames frames have run, the game asked to quit, the autoplay player is done, or after
    // shutdown.
    bool finished() const;
    long framesRun() const { return framesRun_; }

    // Needs a current OpenGL 3.3 core context: makes the renderer. False, with a warning, when it cannot
    // start there; render() then draws nothing and a screenshot fails the run.
    bool initGraphics();
    // Draws the current state (the UI over the scene) into the current context.
    void render();
    // The front end calls this once the drawn frame is on screen (after the buffer swap), so the frame
    // time of --stats covers the swap: a software renderer finishes its drawing there.
    void presented();
    // Draws the current state and writes it to the --screenshot file. Sets the exit code on failure.
    bool captureScreenshot();
    // What --ui-dump writes: one JSON object per UI element and line. Empty without a UI layer.
    std::string uiDump() const;

    // Ends an autoplay run that is not done yet (saying so), writes the --ui-dump and --scene-dump files,
    // prints --stats, then tears down the renderer, the scenes and sound, in that order. Call once, last,
    // while the GL context (if any) is still current and before SDL quits. Returns the exit code of the run.
    int shutdown();

    const Options& options() const { return options_; }
    // nullptr after shutdown.
    engine::Runtime* runtime() { return runtime_.get(); }
    // The sound system; made by init().
    engine::Audio* audio() { return audio_.get(); }

private:
    int initDataDir();
    void installSystems();
    int startScene();
    void applyWindowSize();
    void feedScriptEvents();
    void feedTouches();
    void startAutoplay();
    void endAutoplay();
    void finishFrameTiming();
    bool writeUiDump();
    bool writeSceneDump();
    void tearDown();
    void presentNotification(const engine::Notification& notification);

    using Clock = std::chrono::steady_clock;

    Options options_;
    SceneRegistrar registerScenes_;
    FrameLogSink::Moment lastMoment_;
    double lastRealTime_ = 0;
    std::unique_ptr<FrameLogSink> logSink_;
    // The runtime's components reach these through the game's device hub; they outlive the runtime.
    std::unique_ptr<engine::DesktopDevices> devices_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<UiHost> ui_;
    std::unique_ptr<FrameRenderer> renderer_;
    // Shows delivered notifications in the window build; empty headless.
    engine::Ref<engine::Toast> toast_;
    std::unique_ptr<engine::SystemNotifier> systemNotifier_;
    InputScriptPlayer script_;
    std::unique_ptr<AutoplayPlayer> autoplay_;
    PinchEmulator pinch_;
    struct Finger {
        int id;
        engine::Vec2 position;
    };
    // Real touches by the device's finger id.
    std::map<long, Finger> fingers_;
    bool fingersChanged_ = false;
    FrameStats stats_;
    std::optional<Clock::time_point> frameStart_;
    Clock::time_point workEnd_;
    std::optional<bool> paused_;
    std::optional<bool> focused_;
    int width_;
    int height_;
    long framesRun_ = 0;
    long drawnFrame_ = -1;
    // The scene load whose textures the renderer holds.
    int preparedScene_ = -1;
    bool ready_ = false;
    int exitCode_ = kExitOk;
};

}  // namespace app
