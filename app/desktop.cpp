/*
 * Runs the application on the desktop, either looping in a window or stepping frames without one,
 * as the parsed command line asks. In a window, each pass turns the waiting SDL events into calls
 * on the application, then updates, draws, swaps and reports the frame as presented. A headless
 * run only updates, and opens a hidden window when a screenshot is wanted. On both paths the
 * OpenGL context must be current before initGraphics, and a run that got as far as its loop takes
 * its exit code from shutdown unless a signal ended it.
 */
#include "app/desktop.hpp"

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/screen_mapping.hpp"
#include "platform/core/log.hpp"

namespace app {
namespace {

// Set by the signal handler and polled by the headless loop; 0 means no signal came, as signal
// numbers are positive. The type can be stored to from a handler, and volatile makes the loop read
// it afresh.
volatile std::sig_atomic_t interruptSignal = 0;

// How often a minimised game wakes to deliver reminders that fell due.
constexpr int kIdleMilliseconds = 1000;

// Only stores the number, as little else is allowed inside a handler. runHeadless sees it between
// two updates, so a frame under way is finished first.
void onInterrupt(int signal) {
    interruptSignal = signal;
}

// A window (visible, or hidden on the offscreen driver) with an OpenGL 3.3 core context made current.
class GlWindow {
public:
    GlWindow() = default;
    // Undoes open in reverse order and only as far as it got, so it also cleans up after an open
    // that failed halfway. The context goes before its window, and the window before the video
    // subsystem.
    ~GlWindow() {
        if (context_) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        if (initialised_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    }
    // A copy would delete the same context and window a second time.
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Each step needs the one before it. On failure the reason is logged and whatever was already
    // made is left to the destructor.
    bool open(int width, int height, bool visible) {
        // Our own handlers end a headless run cleanly; in a window, SDL turns the signal into a quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, visible ? "0" : "1");
        // SDL reads the signal hint while it starts, so the hint has to be set before this call.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            return fail("SDL could not start its video");
        }
        initialised_ = true;
        // These apply to what is created afterwards, so they must be set before the window, whose
        // pixel format depends on them, and not just before the context.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        // With high DPI allowed, the drawable can have more pixels than the width and height asked
        // for here, which is why sizes and mouse positions are converted below.
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                             (visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
        window_ = SDL_CreateWindow("Pancake Diner", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        if (!window_) {
            return fail("Could not open a window");
        }
        // This also makes the context current, which the swap interval below and initGraphics
        // later rely on.
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            return fail("Could not create an OpenGL 3.3 core context");
        }
        if (visible && SDL_GL_SetSwapInterval(1) != 0) {
            engine::Log::warning(std::string("Vsync is not available, frames are not paced: ") +
                                 SDL_GetError());
        }
        return true;
    }

    void drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
    // Mouse positions come in window units but the application works in drawable pixels. Both
    // sizes are asked for on every call, so the result stays right after a resize or a move to a
    // display with another scale.
    engine::Vec2 toPixels(int x, int y) const {
        int windowWidth = 0;
        int windowHeight = 0;
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        drawableSize(drawableWidth, drawableHeight);
        return windowPointToPixels(x, y, windowWidth, windowHeight, drawableWidth, drawableHeight);
    }
    // The desktop fullscreen flag contains the bit of plain fullscreen, so the test holds in
    // either mode.
    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    void swap() { SDL_GL_SwapWindow(window_); }

private:
    // Reads SDL's error text at once, before another SDL call can replace it.
    static bool fail(const std::string& what) {
        engine::Log::error(what + ": " + SDL_GetError());
        return false;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool initialised_ = false;
};

// State of the window between events that the application does not keep.
struct WindowState {
    bool quit = false;
    bool minimised = false;
};

void handleWindowEvent(const SDL_WindowEvent& event, const GlWindow& window, Application& app,
                       WindowState& state) {
    switch (event.event) {
        // The event's own numbers are in window units, so the size in pixels is asked from the
        // drawable instead.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int width = 0;
            int height = 0;
            window.drawableSize(width, height);
            app.setWindowSize(width, height);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            state.minimised = true;
            app.setPaused(true);
            break;
        // A window can come back from being minimised through more than one of these events, and
        // they also arrive when it was not minimised. The flag makes sure that only a pause set
        // above is lifted, and only once.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (state.minimised) {
                state.minimised = false;
                app.setPaused(false);
            }
            break;
        // Unlike minimising, losing the focus does not stop the loop: frames go on and the
        // application is just told.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            app.setFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            app.setFocused(false);
            break;
        default:
            break;
    }
}

void handleEvent(const SDL_Event& event, GlWindow& window, Application& app, WindowState& state) {
    switch (event.type) {
        case SDL_QUIT:
            state.quit = true;
            app.windowClosed();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, window, app, state);
            break;
        case SDL_KEYDOWN:
            // A held key sends repeats; without this check, holding F11 would keep flipping
            // fullscreen on and off.
            if (event.key.repeat) {
                break;
            }
            if (event.key.keysym.sym == SDLK_F11) {
                window.toggleFullscreen();
            } else if (event.key.keysym.sym == SDLK_ESCAPE) {
                app.keyDown(engine::Key::Escape);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                app.pointerDown(window.toPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                app.pointerUp(window.toPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            app.pointerMove(window.toPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // Only a vertical turn with Ctrl held counts as a pinch; a plain or purely sideways
            // turn is ignored.
            if ((SDL_GetModState() & KMOD_CTRL) && event.wheel.y != 0) {
                // Flipped scrolling reports the opposite sign, so a y of -1 becomes 1 here and the
                // same turn of the wheel zooms the same way under either setting.
                const int notches =
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                app.pinchWheel(window.toPixels(x, y), notches);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // application's size and do not go through toPixels.
            const engine::Vec2 position =
                fractionToPixels({event.tfinger.x, event.tfinger.y}, app.windowWidth(), app.windowHeight());
            if (event.type == SDL_FINGERDOWN) {
                app.touchDown(static_cast<long>(event.tfinger.fingerId), position);
            } else {
                app.touchMove(static_cast<long>(event.tfinger.fingerId), position);
            }
            break;
        }
        case SDL_FINGERUP:
            app.touchUp(static_cast<long>(event.tfinger.fingerId));
            break;
        default:
            break;
    }
}

int runWindowed(Application& app) {
    GlWindow window;
    if (!window.open(app.options().windowWidth, app.options().windowHeight, true)) {
        return kExitFailure;
    }
    int width = 0;
    int height = 0;
    window.drawableSize(width, height);
    app.setWindowSize(width, height);
    if (int code = app.init(); code != kExitOk) {
        return code;
    }
    app.initGraphics();

    // A fixed delta replaces measured time, so the game's steps do not depend on how fast the
    // machine runs.
    const std::optional<double> fixedDelta = app.options().fixedFrameDelta();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    WindowState state;
    while (!state.quit && !app.finished()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            handleEvent(event, window, app, state);
        }
        // The wait is given no event to fill in, so whatever ends it stays queued for the poll at
        // the top of the next pass. Once quit is set the wait is skipped, and the loop ends after
        // this pass.
        if (state.minimised && !state.quit) {
            // A minimised game stands still, as a paused phone app does; the clock restarts on restore.
            // Reminders still fall due meanwhile.
            SDL_WaitEventTimeout(nullptr, kIdleMilliseconds);
            app.idle();
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Counter ticks become seconds: at 10,000,000 ticks per second, a difference of 166,667 is
        // about 0.0167 s.
        app.update(fixedDelta ? *fixedDelta : static_cast<double>(now - last) / ticksPerSecond);
        // Keeps the reading taken before the update, so the time spent updating, drawing and
        // swapping counts towards the next delta.
        last = now;
        app.render();
        window.swap();
        app.presented();
    }
    // The window and its context are still open for both calls, as they are destroyed only when
    // this function returns.
    app.captureScreenshot();
    return app.shutdown();
}

int runHeadless(Application& app) {
    // Only a screenshot needs graphics; then SDL's offscreen driver gives a context with no display.
    std::optional<GlWindow> window;
    if (app.options().screenshot) {
        // SDL picks its video driver when it starts, so this has to come before open. The 1
        // replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window.emplace();
        if (!window->open(app.options().windowWidth, app.options().windowHeight, false)) {
            return kExitFailure;
        }
    }
    if (int code = app.init(); code != kExitOk) {
        return code;
    }
    if (window) {
        app.initGraphics();
    }

    // From here on, an interrupt or a request to terminate only ends the loop, so the screenshot
    // and the shutdown below still run.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    // No clock is read here: each update advances by the same delta, which the options must
    // therefore hold.
    const double delta = *app.options().fixedFrameDelta();
    while (!interruptSignal && !app.finished()) {
        app.update(delta);
    }
    if (window) {
        app.captureScreenshot();
    }
    const int code = app.shutdown();
    if (interruptSignal) {
        // The outputs are written, but the run did not finish: say so as shells do.
        engine::Log::warning("Interrupted after " + std::to_string(app.framesRun()) + " frames");
        // SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143; the code from shutdown is not
        // used then.
        return 128 + interruptSignal;
    }
    return code;
}

}  // namespace

int runDesktop(int argc, char** argv, const SceneRegistrar& registerScenes) {
    const std::string program = argc > 0 ? argv[0] : "pancake-diner";
    // The views point into argv, which lives as long as the program. With argc 0 the range is
    // empty.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), parsed.error.c_str());
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(helpText(program).c_str(), stdout);
        return kExitOk;
    }
    // Declared first so that SDL quits last, after the application has closed its sound device.
    struct QuitSdlLast {
        // SDL_Quit may be called even when a headless run never started SDL.
        ~QuitSdlLast() { SDL_Quit(); }
    } quitSdlLast;
    Application app(parsed.options, registerScenes);
    return parsed.options.headless ? runHeadless(app) : runWindowed(app);
}

}  // namespace app
