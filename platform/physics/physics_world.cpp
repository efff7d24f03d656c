/*
 * Sets up the Bullet world behind PhysicsWorld and drives it one fixed step at a time. A step
 * pushes changed transforms in, lets Bullet advance, writes poses back, brings trigger overlaps up
 * to date and only then runs the contact hooks, so hooks see the finished state. The stepping and
 * dispatching flags turn away step and refreshTriggers when they are called from inside that
 * sequence. A change of gravity or step length marks the dynamic bodies' settings dirty.
 */
#include "platform/physics/physics_world.hpp"

#include "platform/core/log.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace engine {

PhysicsWorld::Impl::Impl() {
    // Process-wide in Bullet; every world of the game wants the same small-body tuning.
    gDbvtMargin = physics_tuning::kBroadphaseMargin;
    gContactBreakingThreshold = physics_tuning::kContactBreakingThreshold;
    listenForContacts(*this);
    // One algorithm serves both orders of the pair; swapped tells it that the box comes first.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    dispatcher.setNearCallback(solidPairsOnly);
    world.setGravity(toBt(gravity));
    // Sleeping and unmoved bodies keep their bounds; the sync updates the ones it moves.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = physics_tuning::kSplitImpulsePenetration;
    world.getDispatchInfo().m_allowedCcdPenetration = physics_tuning::kContinuousAllowedPenetration;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& body : bodies) {
        for (Collider* c : body->members) {
            c->body_ = nullptr;
            c->world_ = nullptr;
        }
        // A trigger names the Rigidbody it moves with, whose body_ is a different body, so only
        // the owning body cuts the link.
        if (body->rigidbody && body->rigidbody->body_ == body.get()) {
            body->rigidbody->body_ = nullptr;
            body->rigidbody->world_ = nullptr;
        }
        // Bullet keeps raw pointers to its bodies, so each one leaves the world before clear frees
        // it.
        if (body->inWorld) {
            world.removeRigidBody(body->bt.get());
        }
    }
    bodies.clear();
    stopListeningForContacts(*this);
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(toBt(gravity));
    for (const auto& body : impl_->bodies) {
        // Bullet's own setGravity passes over sleeping bodies, so every dynamic one is marked.
        if (body->kind == BodyKind::Dynamic) {
            body->settingsDirty = true;
        }
    }
}

void PhysicsWorld::fixedStep(Runtime& /*runtime*/, float step) {
    this->step(step);
}

void PhysicsWorld::step(float step) {
    Impl& impl = *impl_;
    if (impl.dispatching || impl.stepping) {
        Log::error(
            "PhysicsWorld::step called from a contact hook; the step is skipped. Let the runtime's "
            "fixed step advance the world");
        return;
    }
    // Written as a negation so that NaN is turned away too.
    if (!(step > 0)) {
        return;
    }
    if (step != impl.lastStep) {
        // Drag is converted for the step length.
        impl.lastStep = step;
        for (const auto& body : impl.bodies) {
            body->settingsDirty = body->kind == BodyKind::Dynamic;
        }
    }
    impl.sync();
    impl.stepping = true;
    // Zero substeps makes Bullet advance once by exactly step, without splitting or saving up
    // time.
    impl.world.stepSimulation(step, 0);
    impl.settlePendingEnd();
    impl.stepping = false;
    impl.refilling = nullptr;
    impl.writeBack();
    // Before the woken bodies settle: what moved before this step counts as moved in it.
    impl.updateTriggers();
    impl.settleWoken();
    impl.sweepLingering();
    impl.dispatchEvents();
}

void PhysicsWorld::refreshTriggers() {
    Impl& impl = *impl_;
    if (impl.dispatching || impl.stepping) {
        Log::error("PhysicsWorld::refreshTriggers called from a contact hook; nothing is refreshed");
        return;
    }
    impl.sync();
    impl.updateTriggers();
    impl.dispatchEvents();
}

void PhysicsWorld::syncTransforms() {
    // Only stepping is checked, so a hook run by dispatchEvents may still sync.
    if (impl_->stepping) {
        return;
    }
    impl_->sync();
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

}  // namespace engine
