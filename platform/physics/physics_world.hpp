#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/runtime/system.hpp"

namespace engine {

class Collider;
class Rigidbody;

// Tuning of the simulation for the game's centimetre-sized bodies (drops and topping pieces of about
// 0.02 m), exported so that benchmarks can configure a plain simulation the same way.
namespace physics_tuning {
// Fattening of the bounding boxes that find candidate pairs, and the distance at which contacts are
// made and dropped. The usual metre-scale defaults (0.05, 0.02) pair every small sphere with dozens.
inline constexpr float kBroadphaseMargin = 0.005f;
inline constexpr float kContactBreakingThreshold = 0.002f;
// Penetration beyond which the solver separates bodies without adding velocity.
inline constexpr float kSplitImpulsePenetration = -0.004f;
// A body slower than this for two seconds goes to sleep.
inline constexpr float kSleepLinearVelocity = 0.05f;  // m/s
inline constexpr float kSleepAngularVelocity = 1.0f;  // rad/s
// A dynamic body that moves further than this share of its smallest radius in one step is swept, so
// fast drops do not pass through thin pans.
inline constexpr float kContinuousThreshold = 1.0f;
inline constexpr float kContinuousSweptRadius = 0.8f;
// A swept body moving less than this far into a surface in one step is left to the ordinary contacts.
// Bullet's default (0.04 m) leaves a 1.5 cm drop falling 3 cm a step to them, and it passes straight
// through a pan a few centimetres thick. Much less than this and a body that grows inside another is
// held by its own sweep and then thrown out.
inline constexpr float kContinuousAllowedPenetration = 0.005f;
// The longest ray a cast follows.
inline constexpr float kMaxRayDistance = 1000.0f;
}  // namespace physics_tuning

// The physics of one runtime: add it with runtime.addSystem(std::make_unique<PhysicsWorld>()) before a
// scene loads. Colliders and Rigidbodies of live objects take part on their own.
//
// Each fixed step: transforms changed since the last step (by game code, tweens or a moved parent) are
// pushed into the simulation; the simulation advances; dynamic bodies write their pose back to their
// transforms; then contact hooks run: onCollisionEnter once when two solid colliders start to touch and
// onTriggerEnter / onTriggerExit when an overlap with a trigger starts and ends, on every component of
// both objects (and of the Rigidbody's object when the collider sits on a child). Trigger overlaps are the
// shapes' real overlap where the step leaves them (touching is not overlapping), so an enter or exit comes
// after the very step in which it happens, however fast the bodies move. Deactivating, disabling or
// destroying a collider removes it at once and reports no exit.
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // (0, -9.81, 0) by default; applies to every body that uses gravity, asleep or not.
    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    void fixedStep(Runtime& runtime, float step) override;
    // One physics step of step seconds, as the runtime's fixed step runs it; values of 0 or less do
    // nothing. Not callable from a contact hook (logs an error and does nothing).
    void step(float step);

    // Brings trigger overlaps up to date with the transforms as they are now, without a step: the
    // enter and exit hooks of overlaps that began or ended since the last step (or refresh) run at once,
    // and the next step does not report them again. For a judgement that must match what is on screen
    // between steps. Not callable from a contact hook (logs an error and does nothing).
    void refreshTriggers();

    // The nearest collider that the ray meets within maxDistance (clamped to kMaxRayDistance), with
    // transform changes made since the last step taken into account. Triggers count unless hitTriggers
    // is false. A ray that starts inside a collider does not hit that collider.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = physics_tuning::kMaxRayDistance,
                                      bool hitTriggers = true);

    // Pushes pending transform and collider changes into the simulation now; step and raycast do it
    // themselves.
    void syncTransforms();

    // Simulation objects in the world, for diagnostics and benchmarks.
    int bodyCount() const;

    // The Bullet side, kept out of this header.
    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;

    // Component use: registration follows the components' enable and disable hooks.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    Rigidbody* attachedRigidbody(const Collider& collider) const;
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);
    void rigidbodyChanged(Rigidbody& body);
    void pushQueued(Rigidbody& body);
    Vec3 velocity(const Rigidbody& body) const;
    void setVelocity(Rigidbody& body, const Vec3& velocity);
    Vec3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(Rigidbody& body, const Vec3& radiansPerSecond);
    bool isSleeping(const Rigidbody& body) const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
