#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {

class GameObject;

// A soft dark patch on the surface under an object, where the key light's shadow map is too coarse to
// show the object touching it: under feet, plates and bottles. Put it on an object of its own beneath an
// unturned parent and name the object it grounds. After the update hooks of every frame it lies flat on
// the surface under that object, and shrinks away as the object rises off the surface. It draws nothing while
// that object is hidden, and destroys its own object once that object is gone. It brings its own mesh and
// material: every contact shadow shares them, so they all go in one draw.
class ContactShadow : public Component {
public:
    // The object it lies under; unset, it draws nothing.
    Ref<GameObject> target;
    // Across the surface from the middle to where the shadow has faded out, in the parent's units (metres
    // under an unscaled parent; under a shrinking object, the shadow shrinks with it).
    float radius = 0.2f;
    // World height of the surface it lies on.
    float surfaceHeight = 0.0f;
    // How high the object's own position is above the surface while it stands on it (a bottle's middle).
    float standHeight = 0.0f;
    // How far the object rises before its shadow is gone.
    float fadeHeight = 0.15f;

    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    bool hadTarget_ = false;
};

}  // namespace engine
