#pragma once

namespace engine {

class Runtime;
class Scene;

// An engine service that takes part in the frame (physics, pointer dispatch, rendering, devices).
// The runtime calls these at fixed places of the frame; see Runtime::frame.
class System {
public:
    virtual ~System() = default;
    // After input has been latched, before the fixed steps.
    virtual void beginFrame(Runtime& /*runtime*/) {}
    // Once per fixed step, after the fixed-update hooks.
    virtual void fixedStep(Runtime& /*runtime*/, float /*step*/) {}
    // After the fixed steps, before the update hooks.
    virtual void pointerPhase(Runtime& /*runtime*/) {}
    // After the late-update hooks.
    virtual void render(Runtime& /*runtime*/) {}
    // Before a scene's objects are destroyed on unload.
    virtual void sceneUnloading(Runtime& /*runtime*/, Scene& /*scene*/) {}
};

}  // namespace engine
