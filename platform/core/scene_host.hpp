#pragma once

namespace engine {

class Component;
class Runtime;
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

protected:
    ~SceneHost() = default;
};

}  // namespace engine
