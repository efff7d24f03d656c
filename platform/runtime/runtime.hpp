#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component_registry.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_host.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/time.hpp"
#include "platform/core/type_id.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/system.hpp"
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
class Runtime final : public SceneHost {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Runtime& runtime() override { return *this; }
    SceneManager& sceneManager() { return sceneManager_; }
    Time& time() override { return time_; }
    Scheduler& scheduler() override { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return input_; }

    // Systems take part in the frame in the order they were added.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        systemByType_.clear();
        return ref;
    }
    // The first system that is a T; nullptr when there is none. Remembered per type.
    template <class T>
    T* system() const;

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

    // Visits every live component (enabled, on an active object that is not being destroyed) that is a
    // T, in scene order, as f(T&): what systems walk each frame instead of every object. The first call
    // for a type makes its list from the scenes; from then on it is kept as components go live and stop
    // being live. Changes made by f follow the rules of ComponentRegistry. At most 64 types.
    template <class T, class F>
    void forEachLive(F&& f) const;

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Runtime and GameObject use: components waiting for their start hook.
    void queueStart(Component& component) override;
    void componentChanged(Component& component) override;
    std::uint64_t nextObjectOrder(const Scene& scene) override;
    void reorderComponentLists() override;

private:
    void loadNow(int buildIndex);
    void runStarts();
    void forEachSystem(const std::function<void(System&)>& f);
    void runHook(ComponentRegistry& hooked, void (Component::*hook)());
    struct TypeList {
        bool (*matches)(Component&);
        ComponentRegistry components;
    };
    TypeList& typeList(int typeId, bool (*matches)(Component&)) const;

    SceneManager sceneManager_;
    Time time_;
    Scheduler scheduler_;
    Tweens tweens_;
    Input input_;
    std::vector<std::unique_ptr<System>> systems_;
    // By typeId: whether it was looked up since the last addSystem, and what was found (may be nullptr).
    mutable std::vector<std::pair<bool, System*>> systemByType_;
    // The live, started components that override each frame hook.
    ComponentRegistry fixedUpdates_;
    ComponentRegistry updates_;
    ComponentRegistry lateUpdates_;
    // Made on first use, so kept mutable: a walk by a const user may be the first.
    mutable std::vector<std::unique_ptr<TypeList>> typeLists_;
    // By typeId: index into typeLists_ plus one, 0 for none yet.
    mutable std::vector<std::size_t> typeListIndex_;
    std::uint64_t objectSequence_ = 0;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::vector<Ref<Component>> pendingStarts_;
    bool quitRequested_ = false;
    int scenesLoaded_ = 0;
};

template <class T>
T* Runtime::system() const {
    if constexpr (!std::is_base_of_v<System, T>) {
        for (const auto& s : systems_) {
            if (auto* typed = dynamic_cast<T*>(s.get())) {
                return typed;
            }
        }
        return nullptr;
    } else {
        const auto id = static_cast<std::size_t>(typeId<T>());
        if (id >= systemByType_.size()) {
            systemByType_.resize(id + 1);
        }
        auto& [known, found] = systemByType_[id];
        if (!known) {
            known = true;
            found = nullptr;
            for (const auto& s : systems_) {
                if (dynamic_cast<T*>(s.get())) {
                    found = s.get();
                    break;
                }
            }
        }
        return static_cast<T*>(found);
    }
}

template <class T, class F>
void Runtime::forEachLive(F&& f) const {
    TypeList& list =
        typeList(typeId<T>(), [](Component& c) { return c.type().template as<T>(c) != nullptr; });
    list.components.forEach([&](Component& c) {
        if (c.isActiveAndEnabled() && !c.gameObject().destroyed()) {
            f(*c.type().template as<T>(c));
        }
    });
}

}  // namespace engine
