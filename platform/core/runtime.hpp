#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/system.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/tween/tweens.hpp"

namespace engine {

// Owns the loaded scenes, the clocks, the scheduler, the tweens, input and the engine systems, and runs
// whole frames. One frame, in this order:
//   1. input is latched; systems' beginFrame; pending start hooks
//   2. the fixed steps that fit the scaled time: fixed-update hooks, then each system's fixedStep
//      (physics steps and reports contacts there)
//   3. systems' pointerPhase (UI and collider pointer hooks); pending start hooks
//   4. update hooks
//   5. timed calls, then frame tasks whose waits are over
//   6. tweens advance
//   7. late-update hooks
//   8. systems render
//   9. end-of-frame waits resume
//  10. destroyed objects are removed
//  11. a requested scene load happens
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    SceneManager& sceneManager() { return sceneManager_; }
    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return input_; }

    // Systems take part in the frame in the order they were added.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_) {
            if (auto* typed = dynamic_cast<T*>(s.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // Loads a registered scene at once (before the first frame). False for an unknown scene.
    bool start(std::string_view sceneName);
    bool start(int buildIndex);

    // Runs one whole frame that took realDelta seconds of real time.
    void frame(double realDelta);
    void runFrames(int count, double realDelta);

    // The current scene; nullptr before start.
    Scene* activeScene() const { return activeScene_.get(); }
    // How many scenes have loaded so far, reloads included: it changes whenever a scene loads.
    int scenesLoaded() const { return scenesLoaded_; }
    // Holds the objects that survive scene loads.
    Scene& persistentScene() { return *persistentScene_; }

    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);

    // Calls f for every object of the loaded scenes not yet destroyed: survivors first, then the scene.
    void forEachObject(const std::function<void(GameObject&)>& f) const;
    // Queries across the loaded scenes, active objects only.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachObject([&](GameObject& o) {
            if (!found && o.activeInHierarchy()) {
                found = o.getComponent<T>();
            }
        });
        return found;
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Runtime and GameObject use: components waiting for their start hook.
    void queueStart(Component& component);

private:
    void loadNow(int buildIndex);
    void runStarts();
    void forEachSystem(const std::function<void(System&)>& f);
    void forEachLiveComponent(const std::function<void(Component&)>& hook);

    SceneManager sceneManager_;
    Time time_;
    Scheduler scheduler_;
    Tweens tweens_;
    Input input_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::vector<Ref<Component>> pendingStarts_;
    bool quitRequested_ = false;
    int scenesLoaded_ = 0;
};

}  // namespace engine
