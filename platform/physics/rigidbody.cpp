/*
 * Keeps a body's settings, velocities and queued pushes on the component and passes them to the
 * PhysicsWorld while both world_ and body_ are set. Setters write the field first and then notify
 * the world, which is handed only the component, so the new value must already be there.
 * Velocities are read from the world while simulated and from the stored fields otherwise. Pushes
 * are summed by kind and wait for the next step.
 */
#include "platform/physics/rigidbody.hpp"

#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/runtime/runtime.hpp"

namespace engine {

namespace {

Vec3 withoutFrozen(const Vec3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {hasFreeze(c, x) ? 0.0f : v.x, hasFreeze(c, y) ? 0.0f : v.y, hasFreeze(c, z) ? 0.0f : v.z};
}

// One NaN or infinite component makes the whole vector count as not finite, so the callers drop it
// whole.
bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// A component that was never enabled still has both pointers null and skips the removal.
Rigidbody::~Rigidbody() {
    if (world_ && body_) {
        world_->removeRigidbody(*this);
    }
}

void Rigidbody::onEnable() {
    world_ = runtime().system<PhysicsWorld>();
    // Without a world the component stays usable: settings and velocities are stored and read
    // back, while pushes are dropped.
    if (!world_) {
        Log::warning("Rigidbody on '" + gameObject().name() +
                     "' is not simulated: the runtime has no PhysicsWorld. Add one with "
                     "runtime.addSystem(std::make_unique<PhysicsWorld>()) before the scene loads");
        return;
    }
    world_->addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (world_ && body_) {
        world_->removeRigidbody(*this);
    }
}

void Rigidbody::settingsChanged() {
    if (world_ && body_) {
        world_->rigidbodyChanged(*this);
    }
}

void Rigidbody::setMass(float mass) {
    // Written as a negated comparison because NaN fails every comparison and is refused this way;
    // isfinite then refuses infinity.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::error("Rigidbody on '" + gameObject().name() + "': mass " + std::to_string(mass) +
                   " refused; give a mass above 0 kg");
        return;
    }
    mass_ = mass;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool useGravity) {
    // Setting the same value again does not notify the world.
    if (useGravity != useGravity_) {
        useGravity_ = useGravity;
        settingsChanged();
    }
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic != kinematic_) {
        kinematic_ = kinematic;
        settingsChanged();
    }
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    if (constraints != constraints_) {
        constraints_ = constraints;
        settingsChanged();
    }
}

void Rigidbody::setDrag(float drag) {
    // As with the mass, the negation also refuses NaN, but here 0 is allowed.
    if (!(drag >= 0) || !std::isfinite(drag)) {
        Log::error("Rigidbody on '" + gameObject().name() + "': drag refused; give 0 or more");
        return;
    }
    drag_ = drag;
    settingsChanged();
}

void Rigidbody::setAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0) || !std::isfinite(angularDrag)) {
        Log::error("Rigidbody on '" + gameObject().name() + "': angular drag refused; give 0 or more");
        return;
    }
    angularDrag_ = angularDrag;
    settingsChanged();
}

Vec3 Rigidbody::velocity() const {
    return world_ && body_ ? world_->velocity(*this) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    if (followsTransform() || !finite(velocity)) {
        return;
    }
    // The stored value has its frozen axes cleared too: with FreezePositionX set, (3, 4, 0) is
    // kept as (0, 4, 0).
    velocity_ = withoutFrozen(velocity, constraints_, RigidbodyConstraints::FreezePositionX,
                              RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    if (world_ && body_) {
        world_->setVelocity(*this, velocity_);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    // The world works in radians and this interface in degrees, so π radians per second reads as
    // 180.
    return world_ && body_ ? glm::degrees(world_->angularVelocity(*this)) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& degreesPerSecond) {
    if (followsTransform() || !finite(degreesPerSecond)) {
        return;
    }
    angularVelocity_ =
        withoutFrozen(degreesPerSecond, constraints_, RigidbodyConstraints::FreezeRotationX,
                      RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    if (world_ && body_) {
        world_->setAngularVelocity(*this, glm::radians(angularVelocity_));
    }
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    // A push made while there is no body is lost, not kept until one exists.
    if (!world_ || !body_ || followsTransform() || !finite(force)) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Uses the mass at the time of the call: an acceleration of 2 on a 3 kg body adds a
            // force of 6, and a later setMass does not change what was already summed.
            pendingForce_ += force * mass_;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
    // The flag keeps the body from being queued twice: further pushes before it is cleared only
    // add to the sums.
    if (!hasPending_) {
        hasPending_ = true;
        world_->pushQueued(*this);
    }
}

bool Rigidbody::isSleeping() const {
    return world_ && body_ && world_->isSleeping(*this);
}

}  // namespace engine
