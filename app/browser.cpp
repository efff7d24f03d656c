#include "app/browser.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "app/screen_mapping.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"

namespace app {
namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas's place on the page in CSS pixels, for events that arrive outside it (a drag that leaves it).
EM_JS(void, canvasRect, (double* left, double* top, double* width, double* height), {
    const r = document.querySelector('#canvas').getBoundingClientRect();
    HEAPF64[left >> 3] = r.left;
    HEAPF64[top >> 3] = r.top;
    HEAPF64[width >> 3] = r.width;
    HEAPF64[height >> 3] = r.height;
});

// Copies the data folder to IndexedDB. A write while a copy runs asks for one more copy after it, so the
// last write always reaches the database.
EM_JS(void, persistDataDir, (), {
    if (Module.pancakeSyncing) {
        Module.pancakeSyncAgain = true;
        return;
    }
    Module.pancakeSyncing = true;
    FS.syncfs(
        false, function(error) {
            Module.pancakeSyncing = false;
            if (error) {
                console.error('Saving to the browser storage failed: ' + error);
            }
            if (Module.pancakeSyncAgain) {
                Module.pancakeSyncAgain = false;
                _pancake_persist();
            }
        });
});

// Mounts the data folder on IndexedDB and copies its files in, then starts the game.
EM_JS(void, loadDataDir, (const char* path), {
    const dir = UTF8ToString(path);
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(
        true, function(error) {
            if (error) {
                console.error('The saved game could not be read from the browser storage: ' + error);
            }
            _pancake_start();
        });
});

// Tells the player in the page why the game does not run.
EM_JS(void, showPageError, (const char* text), {
    if (Module.onGameError) {
        Module.onGameError(UTF8ToString(text));
    }
});

// Hides the loading message once the first frame is on the canvas.
EM_JS(void, notifyPageReady, (), {
    if (Module.onGameReady) {
        Module.onGameReady();
    }
});

// The one game of the page, and what the browser's callbacks need beside it.
struct Page {
    Options options;
    SceneRegistrar registerScenes;
    std::unique_ptr<Application> app;
    std::optional<double> fixedDelta;
    double lastFrameMs = 0;
    bool hidden = false;
    bool pointerDown = false;
    // The touch whose finger is the pointer, as the first finger is on a phone.
    std::optional<long> pointerTouch;
    // The page's script steps the frames (tests), not the browser's main loop.
    bool manualFrames = false;
    std::string uiDump;
};

Page& page() {
    static Page instance;
    return instance;
}

// Keeps the drawing buffer as large as the canvas is shown, in device pixels.
void fitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
    const int height = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
    emscripten_set_canvas_element_size(kCanvas, width, height);
    if (page().app) {
        page().app->setWindowSize(width, height);
    }
}

engine::Vec2 clientToPixels(double clientX, double clientY) {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    canvasRect(&left, &top, &width, &height);
    const Application& app = *page().app;
    return windowPointToPixels(static_cast<int>(clientX - left), static_cast<int>(clientY - top),
                               static_cast<int>(width), static_cast<int>(height), app.windowWidth(),
                               app.windowHeight());
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (event->button != 0) {
        return EM_FALSE;
    }
    Page& p = page();
    const engine::Vec2 position = clientToPixels(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        p.pointerDown = true;
        p.app->pointerDown(position);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && p.pointerDown) {
        p.pointerDown = false;
        p.app->pointerUp(position);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        p.app->pointerMove(position);
    }
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    Page& p = page();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const engine::Vec2 position = clientToPixels(touch.clientX, touch.clientY);
        const bool isPointer = p.pointerTouch == touch.identifier;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            p.app->touchDown(touch.identifier, position);
            if (!p.pointerTouch) {
                p.pointerTouch = touch.identifier;
                p.app->pointerDown(position);
            }
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            p.app->touchMove(touch.identifier, position);
            if (isPointer) {
                p.app->pointerMove(position);
            }
        } else {
            p.app->touchUp(touch.identifier);
            if (isPointer) {
                p.pointerTouch.reset();
                p.app->pointerUp(position);
            }
        }
    }
    // Handled here, so the browser neither scrolls nor makes mouse events of it.
    return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void*) {
    if (!event->mouse.ctrlKey || event->deltaY == 0) {
        return EM_FALSE;
    }
    // Ctrl + wheel is the pinch, as on the desktop (and not the page's zoom).
    page().app->pinchWheel(clientToPixels(event->mouse.clientX, event->mouse.clientY),
                           event->deltaY < 0 ? 1 : -1);
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->repeat || std::string_view(event->key) != "Escape") {
        return EM_FALSE;
    }
    page().app->keyDown(engine::Key::Escape);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Page& p = page();
    p.hidden = event->hidden;
    // A hidden page stands still, as a phone app in the background does; the clock restarts on return.
    p.app->setPaused(p.hidden);
    p.lastFrameMs = emscripten_get_now();
    return EM_FALSE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void*) {
    page().app->setFocused(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvas();
    return EM_FALSE;
}

void listen() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    // Moves and releases anywhere on the page, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocus);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onResize);
}

bool makeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.alpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

void finish() {
    emscripten_cancel_main_loop();
    Page& p = page();
    const int code = p.app->shutdown();
    engine::Log::info("The game ended (exit code " + std::to_string(code) + ")");
}

void runFrame(double delta) {
    Application& app = *page().app;
    app.update(delta);
    app.render();
    if (app.finished()) {
        finish();
    }
}

void browserFrame(void*) {
    Page& p = page();
    if (p.hidden) {
        return;
    }
    const double now = emscripten_get_now();
    const double delta = p.fixedDelta ? *p.fixedDelta : (now - p.lastFrameMs) / 1000.0;
    p.lastFrameMs = now;
    runFrame(delta);
}

void fail(const std::string& why) {
    engine::Log::error(why);
    showPageError(why.c_str());
}

void startGame() {
    Page& p = page();
    p.app = std::make_unique<Application>(p.options, p.registerScenes);
    if (!makeContext()) {
        fail("This browser gives no WebGL 2 context, which the game needs to draw");
        return;
    }
    fitCanvas();
    engine::setFileWrittenHook([](const std::filesystem::path&) { persistDataDir(); });
    if (p.app->init() != kExitOk) {
        fail("The game could not start; the browser console says why");
        return;
    }
    p.app->initGraphics();
    listen();
    p.app->render();
    notifyPageReady();
    p.lastFrameMs = emscripten_get_now();
    if (!p.manualFrames) {
        emscripten_set_main_loop_arg(browserFrame, nullptr, 0, EM_FALSE);
    }
}

}  // namespace

void runBrowser(std::vector<std::string> args, const SceneRegistrar& registerScenes) {
    Page& p = page();
    std::vector<std::string_view> views;
    for (const std::string& arg : args) {
        if (arg == kManualFramesOption) {
            p.manualFrames = true;
        } else {
            views.push_back(arg);
        }
    }
    ParsedOptions parsed = parseOptions(views);
    if (!parsed.ok()) {
        fail("The page's options are wrong: " + parsed.error);
        return;
    }
    p.options = std::move(parsed.options);
    if (!p.options.dataDir) {
        p.options.dataDir = kPageDataDir;
    }
    p.fixedDelta = p.options.fixedFrameDelta();
    p.registerScenes = registerScenes;
    loadDataDir(p.options.dataDir->c_str());
}

}  // namespace app

// The page's hooks, called from JavaScript.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pancake_start() {
    app::startGame();
}

EMSCRIPTEN_KEEPALIVE void pancake_persist() {
    app::persistDataDir();
}

// Runs count frames at the fixed delta (1/60 s unless --frame-delta) and draws the last. For tests.
EMSCRIPTEN_KEEPALIVE long pancake_step(int count) {
    app::Page& p = app::page();
    if (!p.app || p.app->finished()) {
        return -1;
    }
    const double delta = p.fixedDelta ? *p.fixedDelta : app::Options::kDefaultFrameDelta;
    for (int i = 0; i < count && !p.app->finished(); ++i) {
        p.app->update(delta);
    }
    p.app->render();
    const long frames = p.app->framesRun();
    if (p.app->finished()) {
        app::finish();
    }
    return frames;
}

EMSCRIPTEN_KEEPALIVE long pancake_frames() {
    return app::page().app ? app::page().app->framesRun() : -1;
}

// One JSON object per UI element and line, as --ui-dump writes them. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pancake_ui_dump() {
    app::Page& p = app::page();
    p.uiDump = p.app ? p.app->uiDump() : std::string();
    return p.uiDump.c_str();
}
}
