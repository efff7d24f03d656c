#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/log.hpp"
#include "platform/runtime/runtime.hpp"

namespace engine::testing {

// A runtime with one scene built by the test, stepped by whole frames with a fixed delta. Each harness
// has its own temporary data directory, captures every log line and seeds the random generator, so a
// test sees the same orders, green areas and customers on every run; a test that needs other draws seeds
// it again.
class SceneHarness {
public:
    static constexpr double kFrameDelta = 1.0 / 60.0;
    static constexpr std::uint32_t kRandomSeed = 1;

    SceneHarness();
    ~SceneHarness();

    // Loads a scene built by builder, running its creation, enable and start hooks.
    Scene& load(std::function<void(Scene&)> builder, std::string name = "TestScene", int buildIndex = 0);

    void step(int frames = 1);
    // Steps as many whole frames as cover seconds at the fixed frame delta.
    void stepSeconds(double seconds);

    Runtime& runtime() { return *runtime_; }
    Scene& scene() { return *runtime_->activeScene(); }
    Time& time() { return runtime_->time(); }
    LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Pointer events at a screen point in pixels; they take effect at the next step.
    void press(Vec2 screen) { runtime_->input().pressPointer(screen); }
    void move(Vec2 screen) { runtime_->input().movePointer(screen); }
    void release(Vec2 screen) { runtime_->input().releasePointer(screen); }
    // A press at a point, a frame, its release there, a frame.
    void tapAt(Vec2 screen);

    // Whether an object of that name is active in the loaded scene.
    bool visible(std::string_view name);
    // The middle of a UI element on screen, laid out afresh; (0, 0) and a failed expectation when no
    // active object has that name.
    Vec2 centreOf(std::string_view name);
    Vec2 centreOf(const GameObject& object);
    // Taps the middle of a UI element.
    void tap(std::string_view name) { tapAt(centreOf(name)); }
    void tap(const GameObject& object) { tapAt(centreOf(object)); }

private:
    LogCapture log_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> runtime_;
};

// A component that records its hooks as "name:hook" lines in a shared list.
class HookRecorder : public Component {
public:
    HookRecorder(std::vector<std::string>& calls, std::string label)
        : calls_(calls), label_(std::move(label)) {}
    void awake() override { record("awake"); }
    void onEnable() override { record("enable"); }
    void onDisable() override { record("disable"); }
    void start() override { record("start"); }
    void update() override { record("update"); }
    void lateUpdate() override { record("lateUpdate"); }
    void fixedUpdate() override { record("fixedUpdate"); }
    void onDestroy() override { record("destroy"); }

private:
    void record(const char* hook) { calls_.push_back(label_ + ":" + hook); }
    std::vector<std::string>& calls_;
    std::string label_;
};

}  // namespace engine::testing
