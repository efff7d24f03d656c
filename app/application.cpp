/*
 * Runs the game from start-up to exit code. init() prepares the data directory, input, sound, UI
 * and systems and then starts a scene; after that each update() feeds input to the runtime and
 * advances it one frame, render() draws the result, and shutdown() writes the requested dumps and
 * tears everything down. ready_ is set only at the end of a successful init() and cleared by
 * tearDown(), and update() and render() do nothing without it. Pointer and key calls go straight
 * to the runtime's input, while touches and pinches are gathered here and handed over in update().
 */
#include "app/application.hpp"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "app/ad_overlay.hpp"
#include "app/scene_dump.hpp"
#include "app/screen_mapping.hpp"
#include "platform/core/deferred.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/pointer_dispatcher.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/environment.hpp"
#include "platform/ui/ui_system.hpp"
#include "progress/save_manager.hpp"
#include "services/device_access.hpp"

namespace app {
namespace {

double millisecondsBetween(std::chrono::steady_clock::time_point from,
                           std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

// The runtime exists from here on, so a window size set before init() already reaches its render
// settings. The scenes are only registered in startScene().
Application::Application(Options options, SceneRegistrar registerScenes)
    : options_(std::move(options)),
      registerScenes_(std::move(registerScenes)),
      runtime_(std::make_unique<engine::Runtime>()),
      width_(options_.windowWidth),
      height_(options_.windowHeight) {
    engine::Log::setThreshold(options_.logLevel);
    // Reads the runtime while it lives; lines logged as it is torn down keep the last frame's label.
    logSink_ = std::make_unique<FrameLogSink>(
        [this] {
            if (runtime_) {
                lastMoment_ = {runtime_->time().frameCount(), runtime_->time().time()};
            }
            return lastMoment_;
        },
        options_.logTime);
}

// After shutdown() the second tearDown() finds its pointers already empty. The log sink goes last
// because the teardown itself may still log.
Application::~Application() {
    tearDown();
    logSink_.reset();
}

// Takes things apart in the order of who uses whom: the renderer and the UI work on the runtime,
// and the runtime's systems use the devices, preferences and sound. The save problem handler is
// cleared because it captures this object.
void Application::tearDown() {
    // It may be painting a picture the scenes hold; the rest is dropped.
    engine::deferred::stopWorker();
    // Scene objects may still log or play sound as they are destroyed, so the runtime goes before sound.
    game::SaveManager::SetProblemHandler({});
    renderer_.reset();
    ui_.reset();
    if (runtime_) {
        // unique_ptr::reset() empties the pointer before destroying the object. Lines logged by
        // dying scene objects therefore find runtime_ null and are labelled with the moment saved
        // here.
        lastMoment_ = {runtime_->time().frameCount(), runtime_->time().time()};
    }
    runtime_.reset();
    // Only after the runtime: its DeviceHub was given these devices, the preferences and the
    // sound, and the ad overlay holds a reference to the ads.
    devices_.reset();
    preferences_.reset();
    audio_.reset();
    ready_ = false;
}

int Application::init() {
    if (ready_ || !runtime_) {
        engine::Log::error("Application::init runs once, before shutdown; this call did nothing");
        return kExitFailure;
    }
    // Seeded before any system or scene exists, so random draws made while they start follow the
    // seed too.
    if (options_.seed) {
        engine::Random::seed(*options_.seed);
    }
    // Pictures and sounds are made when first shown or played. In a window the worker makes them ahead
    // of that, so later frames do not wait; a headless run makes only what it draws or plays.
    if (!options_.headless) {
        engine::deferred::startWorker();
    }
    // Must come before installSystems(), which opens the devices' storage in the current data
    // directory.
    if (int code = initDataDir(); code != kExitOk) {
        return code;
    }
    if (options_.inputScript) {
        InputScript script = loadInputScript(*options_.inputScript);
        if (!script.ok()) {
            engine::Log::error(script.error);
            return kExitUsage;
        }
        script_ = InputScriptPlayer(std::move(script.events));
        // Frames count from 0, so --frames 100 plays events up to frame 99; a script whose last
        // event is at frame 100 gets the warning but still runs.
        if (options_.frames && script_.lastFrame() >= *options_.frames) {
            engine::Log::warning("Input script events from frame " + std::to_string(*options_.frames) +
                                 " on never play: the run stops after " + std::to_string(*options_.frames) +
                                 " frames (--frames)");
        }
    }

    engine::AudioOptions sound;
    sound.mute = options_.mute;
    sound.headless = options_.headless;
    // Sounds keep the runtime's real time, so a headless run with a fixed delta is repeatable.
    sound.realTime = [this] {
        if (runtime_) {
            // The last value is kept because sound is destroyed after the runtime and may still
            // ask for the time; it then sees a clock that has stopped rather than a missing
            // runtime.
            lastRealTime_ = runtime_->time().realTime();
        }
        return lastRealTime_;
    };
    audio_ = std::make_unique<engine::Audio>(std::move(sound));

    // Created before installSystems() so that the UI comes ahead of the physics pointer system in
    // the runtime.
    ui_ = createUiHost(*runtime_);
    installSystems();
    // Needed again although setWindowSize() may have run: ui_ did not exist then and has no size
    // yet. It precedes startScene() so that the first scene starts with the real size.
    applyWindowSize();
    if (int code = startScene(); code != kExitOk) {
        return code;
    }
    startAutoplay();
    // Set last, so that a failed start leaves update(), render() and idle() without effect.
    ready_ = true;
    return kExitOk;
}

int Application::initDataDir() {
    const engine::ResolvedDataDir dir =
        engine::resolveDataDir(options_.dataDir, engine::processEnvironment());
    if (engine::FileStatus status = engine::createDirectories(dir.path); !status.ok()) {
        engine::Log::error("The data directory is unusable, so nothing could be saved: " + status.message);
        return kExitFailure;
    }
    // Made current only once the directory is known to exist, as the devices later take their path
    // from it.
    engine::setCurrentDataDir(dir.path);
    engine::Log::info("Data directory: " + engine::displayPath(dir.path) + " (" +
                      engine::dataDirSourceName(dir.source) + ")");
    return kExitOk;
}

void Application::installSystems() {
    engine::DesktopDeviceOptions deviceOptions;
    deviceOptions.ads = options_.ads;
    deviceOptions.useControllers = !options_.headless;
    devices_ = std::make_unique<engine::DesktopDevices>(engine::currentDataDir(), deviceOptions);
    // Runs when the notifications are updated, by update() during play or by idle() while
    // minimised. The log gets escaped text, while the toast or desktop gets the original.
    devices_->notifications.setDeliveryHandler([this](engine::NotificationId, const engine::Notification& n) {
        engine::Log::info("Notification: " + engine::escapeForLog(n.title) + " - " +
                          engine::escapeForLog(n.text));
        presentNotification(n);
    });
    // A notifier set before init() is kept; this one only fills the gap.
    if (!systemNotifier_) {
        systemNotifier_ =
            std::make_unique<engine::FreedesktopNotifier>("Pancake Diner", engine::processEnvironment());
    }
    preferences_ = std::make_unique<engine::Preferences>(engine::Preferences::openDefault());

    // After the UI system, so a press that a button takes never reaches a collider behind it.
    auto& physics = runtime_->addSystem(std::make_unique<engine::PhysicsWorld>());
    runtime_->addSystem(std::make_unique<engine::PointerDispatcher>(
        physics, [this](engine::Vec2 screen) -> std::optional<engine::Ray> {
            // Looked up for each press instead of being stored, since a scene change can replace
            // the main camera. Without a camera there is no ray.
            const engine::Camera* camera = engine::Camera::main(*runtime_);
            return camera ? std::optional(camera->screenPointToRay(screen)) : std::nullopt;
        }));
    runtime_->addSystem(
        std::make_unique<game::DeviceHub>(devices_->devices(), preferences_.get(), audio_.get()));
    // Placed in the persistent scene, before any game scene starts, so it stays through scene
    // loads.
    AdOverlay::create(runtime_->persistentScene(), devices_->ads);
    if (!options_.headless) {
        toast_ = engine::Toast::create(runtime_->persistentScene());
        // Headless, the save's own error line is what tells the player.
        game::SaveManager::SetProblemHandler([this](const std::string& problem) {
            if (toast_) {
                toast_->show("Progress cannot be saved", problem);
            }
        });
    }
}

// A scene named in the options replaces build index 0. An unknown name is the caller's mistake and
// gives kExitUsage; a scene that is found but does not start gives kExitFailure.
int Application::startScene() {
    engine::SceneManager& scenes = runtime_->sceneManager();
    if (registerScenes_) {
        registerScenes_(scenes);
    }
    if (options_.scene) {
        if (!scenes.find(*options_.scene)) {
            // Lists the valid names for the message, as in "(scenes: A, B)"; the separator is
            // added only once a name is there.
            std::string known;
            for (int i = 0; i < scenes.sceneCount(); ++i) {
                if (const auto* entry = scenes.find(i)) {
                    known += (known.empty() ? "" : ", ") + entry->name;
                }
            }
            engine::Log::error("--scene: no scene named '" + *options_.scene +
                               "' (scenes: " + (known.empty() ? "none" : known) + ")");
            return kExitUsage;
        }
        return runtime_->start(*options_.scene) ? kExitOk : kExitFailure;
    }
    if (!scenes.find(0)) {
        engine::Log::error("No scene has build index 0, so there is nothing to start");
        return kExitFailure;
    }
    return runtime_->start(0) ? kExitOk : kExitFailure;
}

// Sizes below 1 are dropped and the last good size stays, which also keeps a zero height out of
// the camera and UI mapping.
void Application::setWindowSize(int width, int height) {
    if (width < 1 || height < 1 || (width == width_ && height == height_)) {
        return;
    }
    width_ = width;
    height_ = height;
    applyWindowSize();
}

void Application::applyWindowSize() {
    if (!runtime_) {
        return;
    }
    // Cameras map screen points with it even when nothing is drawn, as in a headless run.
    engine::RenderSettings::of(*runtime_).setScreenSize(
        {static_cast<float>(width_), static_cast<float>(height_)});
    if (ui_) {
        ui_->setWindowSize(width_, height_);
    }
}

void Application::pointerDown(engine::Vec2 position) {
    if (runtime_) {
        runtime_->input().pressPointer(position);
    }
}

void Application::pointerMove(engine::Vec2 position) {
    if (runtime_) {
        runtime_->input().movePointer(position);
    }
}

void Application::pointerUp(engine::Vec2 position) {
    if (runtime_) {
        runtime_->input().releasePointer(position);
    }
}

void Application::touchDown(long fingerId, engine::Vec2 position) {
    // A second press of a finger already down only moves it, so it keeps its id.
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) {
        it->second.position = position;
    } else {
        // As on a phone: each new finger takes the lowest id no finger down now holds.
        int id = 0;
        // With ids 0, 1 and 2 down, lifting 1 makes the next new finger 1, not 3. The search
        // restarts from the fingers held now, so no counter has to be kept.
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& f) { return f.second.id == id; })) {
            ++id;
        }
        fingers_[fingerId] = {id, position};
    }
    fingersChanged_ = true;
}

void Application::touchMove(long fingerId, engine::Vec2 position) {
    // A finger that never went down, or has already lifted, is ignored; adding it here would leave
    // a touch with no press.
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) {
        it->second.position = position;
        fingersChanged_ = true;
    }
}

void Application::touchUp(long fingerId) {
    // erase() has to stand on the left of the ||. The other way round, a change already pending
    // would skip it and the lifted finger would stay down.
    fingersChanged_ = fingers_.erase(fingerId) > 0 || fingersChanged_;
}

void Application::pinchWheel(engine::Vec2 position, int notches) {
    pinch_.wheel(position, notches);
}

void Application::keyDown(engine::Key key) {
    if (runtime_) {
        runtime_->input().pressKey(key);
    }
}

// paused_ starts empty, which equals neither state, so the first call counts as a change even when
// it is false.
void Application::setPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    if (ready_) {
        runtime_->sendApplicationPause(paused);
    }
}

void Application::windowClosed() {
    // If the window was already minimised, setPaused() drops this as a repeat and the game gets
    // one pause, not two.
    setPaused(true);
}

void Application::idle() {
    if (ready_ && devices_) {
        devices_->notifications.update();
    }
}

void Application::setSystemNotifier(std::unique_ptr<engine::SystemNotifier> notifier) {
    systemNotifier_ = std::move(notifier);
}

void Application::presentNotification(const engine::Notification& notification) {
    // A player who cannot see the window sees the desktop's notification; one who can, the toast.
    const bool outOfSight = paused_.value_or(false) || !focused_.value_or(true);
    if (outOfSight && systemNotifier_) {
        systemNotifier_->show(notification.title, notification.text);
    } else if (toast_) {
        toast_->show(notification.title, notification.text);
    }
}

void Application::setFocused(bool focused) {
    if (focused_ == focused) {
        return;
    }
    focused_ = focused;
    if (ready_) {
        runtime_->sendApplicationFocus(focused);
    }
}

void Application::update(double delta) {
    if (!ready_ || finished()) {
        return;
    }
    // The previous frame is recorded only now because render() and presented() may have moved
    // workEnd_ since its update(). Idle time is left out: work ending 7 ms after the start counts
    // as 7 ms even if this call comes after 16.
    finishFrameTiming();
    frameStart_ = Clock::now();
    feedScriptEvents();
    feedTouches();
    if (autoplay_) {
        autoplay_->beforeFrame(*runtime_);
    }
    runtime_->frame(delta);
    // After the game's frame, so the devices see what it asked for in that same frame.
    devices_->update(delta);
    ++framesRun_;
    workEnd_ = Clock::now();
}

// With --frames 3 the third update() brings framesRun_ to 3, and a fourth does nothing.
bool Application::finished() const {
    return !runtime_ || runtime_->quitRequested() || (options_.frames && framesRun_ >= *options_.frames) ||
           (autoplay_ && autoplay_->finished());
}

void Application::startAutoplay() {
    if (!options_.autoplay) {
        return;
    }
    AutoplaySettings settings;
    settings.customers = *options_.autoplay;
    settings.skill = options_.autoplaySkill;
    // Reuses --seed if given, so one option fixes both the game's random numbers and the player's;
    // otherwise a new seed is drawn.
    settings.seed = options_.seed ? *options_.seed : std::random_device()();
    // Its lines are the run's result, so they go to standard output; the log stays on standard error.
    autoplay_ = std::make_unique<AutoplayPlayer>(settings, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
}

// Must run before tearDown(), as it asks the runtime why the run ended. If the frame limit and a
// quit coincide, the frame limit is reported. A failed autoplay sets the exit code, but a
// successful one never clears an earlier failure.
void Application::endAutoplay() {
    if (!autoplay_) {
        return;
    }
    if (!autoplay_->finished()) {
        if (options_.frames && framesRun_ >= *options_.frames) {
            autoplay_->stop("the run ended after " + std::to_string(framesRun_) + " frames (--frames)");
        } else if (runtime_ && runtime_->quitRequested()) {
            autoplay_->stop("the game quit");
        } else {
            autoplay_->stop("the run was ended from outside");
        }
    }
    if (autoplay_->exitCode() != kExitOk) {
        exitCode_ = kExitFailure;
    }
}

// Runs before runtime_->frame(), so events are in place for the frame about to run. Positions are
// fractions of the window, converted with the current size, so a script is not tied to one
// resolution.
void Application::feedScriptEvents() {
    engine::Input& input = runtime_->input();
    for (const ScriptedPointerEvent& event : script_.take(runtime_->time().frameCount())) {
        const engine::Vec2 position = fractionToPixels(event.fraction, width_, height_);
        switch (event.action) {
            case PointerAction::Down:
                input.pressPointer(position);
                break;
            case PointerAction::Move:
                input.movePointer(position);
                break;
            case PointerAction::Up:
                input.releasePointer(position);
                break;
        }
    }
}

void Application::feedTouches() {
    // The whole list is handed over at once, so it is skipped only when nothing changed. Lifting
    // the last finger still counts as a change and passes an empty list, while an active pinch
    // forces a call every frame.
    if (!fingersChanged_ && !pinch_.active()) {
        return;
    }
    std::vector<std::pair<int, engine::Vec2>> fingers;
    for (const auto& [deviceId, finger] : fingers_) {
        fingers.emplace_back(finger.id, finger.position);
    }
    // The map is ordered by device id, not by the id given out here. If device finger 90 lands
    // first (id 0) and 70 second (id 1), the map yields 1, 0 and the sort restores 0, 1.
    std::sort(fingers.begin(), fingers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& finger : pinch_.step()) {
        fingers.push_back(finger);
    }
    runtime_->input().setTouches(fingers);
    fingersChanged_ = false;
}

bool Application::initGraphics() {
    renderer_ = createFrameRenderer();
    if (!renderer_) {
        engine::Log::warning("The renderer could not start, so nothing is drawn");
        return false;
    }
    return true;
}

void Application::render() {
    if (!renderer_ || !ready_) {
        return;
    }
    // A new scene's pictures are uploaded before its first frame, never while it plays.
    if (preparedScene_ != runtime_->scenesLoaded()) {
        // Receives every quad the UI can collect, not just those drawn now. preparedScene_ starts
        // at -1, which matches no number of loads, so the first render() prepares too.
        renderer_->prepare(*runtime_, ui_ ? ui_->collectAllQuads() : std::vector<engine::ScreenQuad>{});
        preparedScene_ = runtime_->scenesLoaded();
    }
    const std::vector<engine::ScreenQuad> overlay =
        ui_ ? ui_->collectQuads() : std::vector<engine::ScreenQuad>{};
    renderer_->draw(*runtime_, width_, height_, overlay);
    // Drawing one frame again (for the screenshot) is not another frame's draw calls.
    if (drawnFrame_ != framesRun_) {
        stats_.addDrawCalls(renderer_->drawCalls());
        drawnFrame_ = framesRun_;
    }
    // Extends the frame's time to cover drawing; presented() may extend it again to cover the
    // buffer swap.
    workEnd_ = Clock::now();
}

void Application::presented() {
    workEnd_ = Clock::now();
}

bool Application::captureScreenshot() {
    if (!options_.screenshot) {
        return true;
    }
    if (!renderer_) {
        engine::Log::error("Cannot write the screenshot " + *options_.screenshot +
                           ": no renderer is running");
        exitCode_ = kExitFailure;
        return false;
    }
    // Encoding is slow and happens once; keep it out of the frame times.
    finishFrameTiming();
    // Drawn afresh because OpenGL leaves the back buffer's contents undefined after a swap.
    render();
    if (!renderer_->writeScreenshot(*options_.screenshot, width_, height_)) {
        exitCode_ = kExitFailure;
        return false;
    }
    engine::Log::info("Screenshot written to " + *options_.screenshot);
    return true;
}

// Clearing frameStart_ makes a second call do nothing, so update(), captureScreenshot() and
// shutdown() can each call it without counting a frame twice.
void Application::finishFrameTiming() {
    if (frameStart_) {
        stats_.addFrame(millisecondsBetween(*frameStart_, workEnd_));
        frameStart_.reset();
    }
}

std::string Application::uiDump() const {
    return ui_ ? ui_->dumpLines() : std::string();
}

// Dereferences options_.uiDump, so the caller must have checked that it is set, as shutdown()
// does.
bool Application::writeUiDump() {
    if (!ui_) {
        engine::Log::error("Cannot write the UI dump " + *options_.uiDump + ": no UI layer is running");
        return false;
    }
    if (engine::FileStatus status = engine::writeFileAtomically(*options_.uiDump, ui_->dumpLines());
        !status.ok()) {
        engine::Log::error("Cannot write the UI dump: " + status.message);
        return false;
    }
    return true;
}

// Needs both options_.sceneDump and a living runtime; shutdown() checks the option and ready_
// before the call.
bool Application::writeSceneDump() {
    if (engine::FileStatus status =
            engine::writeFileAtomically(*options_.sceneDump, SceneDumpLines(*runtime_));
        !status.ok()) {
        engine::Log::error("Cannot write the scene dump: " + status.message);
        return false;
    }
    return true;
}

// The dumps come before tearDown() because they read the live UI and scenes. A failed dump sets
// the exit code but does not stop the other dump, the statistics or the teardown. After a failed
// init() the dumps are skipped, while --stats still prints.
int Application::shutdown() {
    finishFrameTiming();
    if (ready_) {
        endAutoplay();
    }
    if (options_.uiDump && ready_ && !writeUiDump()) {
        exitCode_ = kExitFailure;
    }
    if (options_.sceneDump && ready_ && !writeSceneDump()) {
        exitCode_ = kExitFailure;
    }
    if (options_.stats) {
        std::printf("%s\n", formatSummary(stats_.summary()).c_str());
        std::fflush(stdout);
    }
    tearDown();
    return exitCode_;
}

}  // namespace app
