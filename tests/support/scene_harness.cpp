#include "tests/support/scene_harness.hpp"

#include <cmath>
#include <random>
#include <string>

namespace engine::testing {

namespace {
std::filesystem::path makeTempDir() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / ("pancake-test-" + std::to_string(seed()));
        if (std::filesystem::create_directory(dir)) {
            return dir;
        }
    }
}
}  // namespace

SceneHarness::SceneHarness() : dataDir_(makeTempDir()), runtime_(std::make_unique<Runtime>()) {}

SceneHarness::~SceneHarness() {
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
    const int frames = static_cast<int>(std::ceil(seconds / kFrameDelta - 1e-6));
    step(frames);
}

}  // namespace engine::testing
