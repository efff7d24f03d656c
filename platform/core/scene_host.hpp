#pragma once

#include <cstdint>

namespace engine {

class Component;
class Runtime;
class Scene;
class Scheduler;
class Time;

// What the objects of a scene need from the runtime that runs them. The runtime brings the tweens, input
// and the engine's systems together on top of the core, so the core knows it only through this.
class SceneHost {
public:
    // The whole runtime, for the code above the core.
    virtual Runtime& runtime() = 0;
    virtual Time& time() = 0;
    virtual Scheduler& scheduler() = 0;
    // A component that went live without having started: its start hook runs before its first update.
    virtual void queueStart(Component& component) = 0;
    // Keeps the per-hook component lists in step with the component's live and started flags, and with
    // the scene order.
    virtual void componentChanged(Component& component) = 0;
    // The next object's place in the order of the loaded scenes.
    virtual std::uint64_t nextObjectOrder(const Scene& scene) = 0;
    // The order changed (an object survived a scene load): the lists follow it.
    virtual void reorderComponentLists() = 0;

protected:
    ~SceneHost() = default;
};

}  // namespace engine
