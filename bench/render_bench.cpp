#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/device/fake_devices.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/preferences.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "services/device_access.hpp"

// The busiest view of the game, the flip stage with a pan full of batter drops, and the counter with the
// line of customers, drawn offscreen at a phone's size through the real renderer: the full look against a
// flat-colour pass of the same frame, alternately in one run, so the ratio is what the look costs whatever
// else the machine is doing. The renderer keeps nothing from one frame to the next but uploaded meshes,
// textures and the shadow map it drew, which the next frame of the same view reads while it draws its
// own; so drawing one still frame costs what a frame with moving things does. A frame whose camera
// moved reads its own new map and costs more (RenderFlipStageCameraMoving).
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kBatterDrops = 150;
constexpr double kFrameDelta = 1.0 / 60.0;

// A hidden window with an OpenGL 3.3 core context on SDL's offscreen driver, as the headless game uses.
class OffscreenContext {
public:
    OffscreenContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("no SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ =
            SDL_CreateWindow("render bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) {
            error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        }
    }
    ~OffscreenContext() {
        if (context_) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

// The kitchen scene as the game runs it, played up to the view to draw.
class KitchenRun {
public:
    KitchenRun() : dataDir_(std::filesystem::temp_directory_path() / "pancake-render-bench") {
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::setCurrentDataDir(dataDir_);
        runtime_->addSystem(std::make_unique<game::DeviceHub>(devices_.devices(), &preferences_, &audio_));
        ui_ = &runtime_->addSystem(std::make_unique<engine::UiSystem>(*runtime_));
        runtime_->addSystem(std::make_unique<engine::PhysicsWorld>());
        ui_->setWindowSize({kWidth, kHeight});
        game::registerGameScenes(runtime_->sceneManager());
    }
    ~KitchenRun() {
        runtime_.reset();
        engine::clearCurrentDataDir();
        std::filesystem::remove_all(dataDir_);
    }

    // The flip meter with the pan full of batter. Empty when it was reached, else what went wrong.
    std::string playToTheFlip() {
        if (!runtime_->start(game::kKitchenSceneName)) {
            return "the kitchen scene does not load";
        }
        level_ = game::PancakeLevelManager::Instance.get();
        step(1);
        tap("CookBtn");
        step(48);
        // Pour with the finger wandering a little until the pan holds the drops.
        runtime_->input().pressPointer({270, 500});
        for (int frame = 0; drops() < kBatterDrops && frame < 1200; ++frame) {
            runtime_->input().movePointer({255.0f + 30.0f * (frame % 40) / 40.0f, 510});
            step(1);
        }
        runtime_->input().releasePointer({270, 510});
        step(66);
        tap("CookButton");
        // The camera has reached the flip view; the drops are cleared a second after the cook button.
        step(40);
        if (level_->currentState != game::PancakeLevelManager::State::FlippingState) {
            return "the flip stage did not start";
        }
        if (drops() < kBatterDrops) {
            return "only " + std::to_string(drops()) + " batter drops in the pan";
        }
        ui_->layout();
        return {};
    }

    // The counter with the line of customers in their places and the first order up.
    std::string playToTheCounter() {
        if (!runtime_->start(game::kKitchenSceneName)) {
            return "the kitchen scene does not load";
        }
        level_ = game::PancakeLevelManager::Instance.get();
        step(240);
        ui_->layout();
        return {};
    }

    engine::Runtime& runtime() { return *runtime_; }
    std::vector<engine::ScreenQuad> overlay() {
        std::vector<engine::ScreenQuad> quads;
        ui_->collectQuads(quads);
        return quads;
    }
    int drops() const { return level_ ? level_->Fluids->transform().childCount() : 0; }

private:
    void step(int frames) { runtime_->runFrames(frames, kFrameDelta); }
    void tap(const char* name) {
        engine::GameObject* object = runtime_->activeScene()->find(name);
        if (!object) {
            return;
        }
        ui_->layout();
        const engine::Vec2 at = object->getComponent<engine::RectTransform>()->screenRect().center();
        runtime_->input().pressPointer(at);
        step(1);
        runtime_->input().releasePointer(at);
        step(1);
    }

    std::filesystem::path dataDir_;
    engine::FakeDevices devices_;
    // The game keeps what the player chose there; without it the kitchen logs an error.
    engine::Preferences preferences_{dataDir_ / engine::Preferences::kFileName};
    engine::Audio audio_{
        engine::AudioOptions{.mute = true, .headless = true, .realTime = [] { return 0.0; }}};
    std::unique_ptr<engine::Runtime> runtime_ = std::make_unique<engine::Runtime>();
    engine::UiSystem* ui_ = nullptr;
    game::PancakeLevelManager* level_ = nullptr;
};

// Milliseconds of the whole process's processor time, every renderer thread included.
double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Wall-clock and processor time of one frame. On a busy machine the wall clock swings with the load; the
// processor time is the work itself.
struct FrameCost {
    double wall = 0;
    double cpu = 0;

    FrameCost& operator+=(const FrameCost& other) {
        wall += other.wall;
        cpu += other.cpu;
        return *this;
    }
};

FrameCost drawFrame(engine::GlRenderer& renderer, KitchenRun& stage,
                    const std::vector<engine::ScreenQuad>& overlay) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMilliseconds();
    renderer.draw(stage.runtime(), kWidth, kHeight, overlay);
    // The software renderer draws when the frame is flushed; wait for it, as the buffer swap would.
    glFinish();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            cpuMilliseconds() - cpuStart};
}

// Draws the view the run was played to, full look and flat pass in turn (each going first every other
// frame), and reports both and their ratio in wall-clock and processor time. With the camera moving, it
// steps a few centimetres to and fro before every frame.
void compareFullAndFlat(benchmark::State& state, std::string (KitchenRun::*playTo)(),
                        bool cameraMoving = false) {
    OffscreenContext context;
    if (!context.error().empty()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    auto renderer = engine::GlRenderer::create();
    KitchenRun run;
    if (const std::string problem = (run.*playTo)(); !renderer || !problem.empty()) {
        state.SkipWithError(renderer ? problem.c_str() : "the renderer does not start");
        return;
    }
    const std::vector<engine::ScreenQuad> overlay = run.overlay();
    renderer->prepare(run.runtime(), overlay);
    // Warm up both programs before anything is timed.
    for (const auto shading : {engine::GlRenderer::Shading::Flat, engine::GlRenderer::Shading::Full}) {
        renderer->setShading(shading);
        drawFrame(*renderer, run, overlay);
    }
    if (const char* shot = std::getenv("PANCAKE_BENCH_SHOT")) {
        engine::writePng(shot, renderer->readPixels());
    }
    // The flat pass draws no shadow map; the rest must be the same.
    const auto viewDrawCalls = [&] { return renderer->drawCallCount() - renderer->shadowDrawCallCount(); };
    const int drawCalls = viewDrawCalls();
    const int uploads = renderer->textureUploadCount();

    engine::Transform& cameraTransform = engine::Camera::main(run.runtime())->transform();
    const engine::Vec3 cameraAt = cameraTransform.position();
    FrameCost full;
    FrameCost flat;
    int shadowDrawCalls = 0;
    int lateShadowReads = 0;
    bool fullFirst = true;
    for (auto _ : state) {
        if (cameraMoving) {
            cameraTransform.setPosition(cameraAt + engine::Vec3(fullFirst ? 0.05f : -0.05f, 0.0f, 0.0f));
        }
        for (const bool fullLook : {fullFirst, !fullFirst}) {
            renderer->setShading(fullLook ? engine::GlRenderer::Shading::Full
                                          : engine::GlRenderer::Shading::Flat);
            (fullLook ? full : flat) += drawFrame(*renderer, run, overlay);
            if (fullLook) {
                shadowDrawCalls = renderer->shadowDrawCallCount();
                lateShadowReads += renderer->shadowsReadTheFrameBefore() ? 1 : 0;
            }
            if (viewDrawCalls() != drawCalls) {
                state.SkipWithError("the flat pass did not draw the same scene as the full look");
                return;
            }
        }
        fullFirst = !fullFirst;
    }
    if (renderer->textureUploadCount() != uploads) {
        state.SkipWithError("a texture was uploaded while drawing");
        return;
    }
    // A still view reads the shadow map of the frame before in every frame; a moving one never does.
    if (lateShadowReads != (cameraMoving ? 0 : static_cast<int>(state.iterations()))) {
        state.SkipWithError("the shadow map was not read as the view asks");
        return;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["full_ms"] = full.wall / frames;
    state.counters["flat_ms"] = flat.wall / frames;
    state.counters["full_per_flat"] = full.wall / flat.wall;
    state.counters["full_cpu_ms"] = full.cpu / frames;
    state.counters["flat_cpu_ms"] = flat.cpu / frames;
    state.counters["cpu_full_per_flat"] = full.cpu / flat.cpu;
    state.counters["draw_calls"] = drawCalls;
    state.counters["shadow_draw_calls"] = shadowDrawCalls;
    state.counters["late_shadow_reads"] = lateShadowReads;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

void RenderFlipStageFullAgainstFlat(benchmark::State& state) {
    compareFullAndFlat(state, &KitchenRun::playToTheFlip);
}
BENCHMARK(RenderFlipStageFullAgainstFlat)->Unit(benchmark::kMillisecond)->Iterations(200);

void RenderFlipStageCameraMoving(benchmark::State& state) {
    compareFullAndFlat(state, &KitchenRun::playToTheFlip, true);
}
BENCHMARK(RenderFlipStageCameraMoving)->Unit(benchmark::kMillisecond)->Iterations(200);

void RenderCounterFullAgainstFlat(benchmark::State& state) {
    compareFullAndFlat(state, &KitchenRun::playToTheCounter);
}
BENCHMARK(RenderCounterFullAgainstFlat)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
