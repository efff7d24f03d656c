#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/rigidbody.hpp"

namespace game {

// Floats a physics body on water: each physics step, a body below waterLevel + floatHeight is pushed up
// the harder the deeper it sits, damped by its vertical speed, with a random term that makes it rock.
// Without a body it logs a warning at start and does nothing.
class FloatBoat : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rg;
    // World y of the water surface.
    float waterLevel = 1;
    // The band above the surface over which the push fades out; must be positive.
    float floatHeight = 0.5f;
    float bounceDamp = 0.05f;
    // Low and high end of the random term added each step.
    engine::Vec2 randomRange{0, 0};

    void start() override;
    void fixedUpdate() override;

    // The buoyancy factor of the last step: 1 at the surface, 0 at the top of the band.
    float ForceFactor() const { return forceFactor; }

private:
    float forceFactor = 0;
    bool warnedHeight = false;
};

}  // namespace game
