#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/physics_types.hpp"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct Body;
}

// Puts its object under physics: the colliders on it and on its children (up to the next Rigidbody)
// move as one body. Settings may be changed at any time; they take effect at the next physics step.
// A kinematic body, or one with all six axes frozen, follows its transform, pushes dynamic bodies, is
// not moved by physics and costs nothing while it stands still; such bodies never touch each other or
// static colliders. Velocities read back what the last step left; while the object is inactive they
// keep the last value.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // Kilograms; values of 0 or less are refused with an error.
    float mass() const { return mass_; }
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);
    // Linear damping per second: each step scales the velocity by 1 / (1 + step * drag). Negative values
    // are refused with an error. Defaults: drag 0, angular drag 0.05.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);

    // Metres per second, world space. Ignored on kinematic and fully frozen bodies; frozen axes stay 0.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    // Degrees per second about the world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& degreesPerSecond);
    // Queues a push for the next physics step (see ForceMode). Ignored on kinematic and fully frozen
    // bodies and on frozen axes.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // True while the body rests and is not simulated; a push or a transform change wakes it.
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    // Kinematic or fully frozen: follows its transform and is never moved by physics.
    bool followsTransform() const {
        return kinematic_ || hasFreeze(constraints_, RigidbodyConstraints::FreezeAll);
    }
    void settingsChanged();

    float mass_ = 1;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    // The last known velocities while not simulated.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    // Pushes queued for the next step.
    Vec3 pendingForce_{0, 0, 0};
    Vec3 pendingVelocityChange_{0, 0, 0};
    Vec3 pendingImpulse_{0, 0, 0};
    bool hasPending_ = false;
    PhysicsWorld* world_ = nullptr;
    physics_detail::Body* body_ = nullptr;
};

}  // namespace engine
