/*
 * Drives a runtime for tests: load registers a scene and starts it, then the step methods advance
 * it by fixed frames. Taps are built from pointer events with steps between them, and look-ups go
 * through the active scene, so load must come first.
 */
#include "tests/support/scene_harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine::testing {

namespace {
std::filesystem::path makeTempDir() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / ("pancake-test-" + std::to_string(seed()));
        // False means the name is already taken, so the loop draws another number; other errors
        // throw.
        if (std::filesystem::create_directory(dir)) {
            return dir;
        }
    }
}
}  // namespace

SceneHarness::SceneHarness() : dataDir_(makeTempDir()), runtime_(std::make_unique<Runtime>()) {
    Random::seed(kRandomSeed);
}

SceneHarness::~SceneHarness() {
    // The runtime goes first, while its data folder and the log capture still exist.
    runtime_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

Scene& SceneHarness::load(std::function<void(Scene&)> builder, std::string name, int buildIndex) {
    runtime_->sceneManager().registerScene(name, buildIndex, std::move(builder));
    runtime_->start(buildIndex);
    return scene();
}

void SceneHarness::step(int frames) {
    runtime_->runFrames(frames, kFrameDelta);
}

void SceneHarness::stepSeconds(double seconds) {
    // Rounds up: 0.51 s is 30.6 frames, so 31. The small subtraction keeps 0.5 s at 30 if the
    // division lands slightly above.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameDelta - 1e-6));
    step(frames);
}

void SceneHarness::tapAt(Vec2 screen) {
    press(screen);
    step();
    release(screen);
    step();
}

bool SceneHarness::visible(std::string_view name) {
    return scene().find(name) != nullptr;
}

Vec2 SceneHarness::centreOf(std::string_view name) {
    const GameObject* object = scene().find(name);
    EXPECT_NE(object, nullptr) << "no active object " << name;
    // EXPECT_NE does not end the test, so null still arrives here.
    return object ? centreOf(*object) : Vec2(0.0f);
}

Vec2 SceneHarness::centreOf(const GameObject& object) {
    RectTransform* rect = object.getComponent<RectTransform>();
    EXPECT_NE(rect, nullptr) << object.name() << " is no UI element";
    if (!rect) {
        return Vec2(0.0f);
    }
    if (UiSystem* ui = runtime_->system<UiSystem>()) {
        ui->layout();
    }
    return rect->screenRect().center();
}

}  // namespace engine::testing
