/*
 * Pushes a rigid body against gravity in each physics step, harder the deeper it sits relative to
 * the water level, with damping and a random variation added.
 */
#include "presentation/float_boat.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/runtime/runtime.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void FloatBoat::start() {
    if (!rg) {
        warnMissingReference(*this, "FloatBoat", "rg");
    }
}

void FloatBoat::fixedUpdate() {
    if (!rg) {
        return;
    }
    // A band of no height would divide by zero and hand the physics world a force that is not a number.
    if (floatHeight <= 0) {
        // Logged once per component, as this runs in every physics step.
        if (!warnedHeight) {
            engine::Log::warning("FloatBoat on '" + gameObject().name() +
                                 "' has a floatHeight of 0 or less; set a positive height in the scene");
            warnedHeight = true;
        }
        return;
    }
    // With waterLevel 0 and floatHeight 2, a body at y 1 gets 0.5, at y 0 gets 1 and at y -2 gets
    // 2. From y 2 upwards the factor is not positive and no force is applied.
    forceFactor = 1 - (rg->transform().position().y - waterLevel) / floatHeight;
    if (forceFactor <= 0) {
        return;
    }
    // With a positive bounceDamp, rising lowers the lift and sinking raises it, which calms the
    // bobbing.
    const float f =
        forceFactor - rg->velocity().y * bounceDamp + engine::Random::range(randomRange.x, randomRange.y);
    const auto* world = runtime().system<engine::PhysicsWorld>();
    // Falls back to a fixed downward gravity when the runtime has no physics world.
    const engine::Vec3 gravity = world ? world->gravity() : engine::Vec3(0, -9.81f, 0);
    rg->addForce(-gravity * f, engine::ForceMode::Force);
}

}  // namespace game
