/*
 * Ties colliders and rigidbodies to Bullet bodies and keeps their poses in step. Registration and
 * change reports mostly record members and set needsBuild; sync() does the building before a step,
 * so several changes cost one build. sync() also finds moved objects by comparing stamps, then
 * applies queued pushes. After the step, writeBack() copies the poses of dynamic bodies to their
 * transforms and renews the stamps, so that a body's own motion is not taken for an outside move.
 * settleWoken() puts bodies woken for a single step back to sleep.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics_world_impl.hpp"

namespace engine {
namespace {

// Shared tolerance for distance, scale and the quaternion dot product. Smaller differences count
// as none, so rounding in the transforms causes no rebuild.
constexpr float kPoseEpsilon = 1e-5f;

Vec3 centerOf(const Collider& c) {
    switch (c.shape()) {
        case Collider::Shape::Sphere:
            return static_cast<const SphereCollider&>(c).center();
        case Collider::Shape::Box:
            return static_cast<const BoxCollider&>(c).center();
        case Collider::Shape::Capsule:
            return static_cast<const CapsuleCollider&>(c).center();
        case Collider::Shape::Mesh:
            break;
    }
    return {0, 0, 0};
}

btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// A collider's world pose with its centre applied.
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.gameObject().transform();
    const Quat rotation = t.rotation();
    // The centre is scaled first and rotated after. Centre (0, 1, 0) at scale 2 on an unrotated
    // object at (5, 0, 0) gives the origin (5, 2, 0).
    const Vec3 center = centerOf(c) * t.lossyScale();
    return btTransform(toBt(rotation), toBt(t.position() + rotation * center));
}

bool nearlyEqual(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) {
        return false;
    }
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    // q and -q are the same rotation, hence the absolute value of the dot product. The tolerance
    // comes to roughly half a degree of turn.
    return std::abs(std::abs(qa.dot(qb)) - 1) < kPoseEpsilon;
}

float bulletDamping(float drag, float step) {
    // Bullet scales velocity by (1 - d)^step; match 1 / (1 + step * drag) per step.
    if (drag <= 0 || step <= 0) {
        return 0;
    }
    // With drag 1 and a step of 0.02 s, perStep is 1 / 1.02 = 0.9804; to the power of 50 that is
    // about 0.371, so d is about 0.629. Bullet's (1 - d)^0.02 then gives 0.9804 again.
    const float perStep = 1.0f / (1.0f + step * drag);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

btVector3 axisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    // A factor of 0 cancels velocity on a frozen axis, 1 leaves it alone.
    return {hasFreeze(c, x) ? 0.0f : 1.0f, hasFreeze(c, y) ? 0.0f : 1.0f, hasFreeze(c, z) ? 0.0f : 1.0f};
}

}  // namespace

// ---- Registration ----

Body& PhysicsWorld::Impl::createBody(BodyKind kind, GameObject& object) {
    auto body = bodyPool.make();
    body->world = this;
    body->kind = kind;
    body->object = &object;
    // The slot number lets destroyBody() find the body without a search. Colliders and rigidbodies
    // hold plain pointers to the Body, which stay valid when the vector grows, because it holds
    // owning pointers and not the bodies themselves.
    body->index = bodies.size();
    bodies.push_back(std::move(body));
    triggerBodies += kind == BodyKind::Trigger ? 1 : 0;
    return *bodies.back();
}

void PhysicsWorld::Impl::removeFromWorld(Body& body) {
    if (!body.inWorld) {
        return;
    }
    // Contacts that end here are not reported: the callbacks run outside a step.
    world.removeRigidBody(body.bt.get());
    body.inWorld = false;
}

void PhysicsWorld::Impl::destroyBody(Body& body) {
    removeFromWorld(body);
    // settleWoken() would otherwise follow a pointer to a destroyed body.
    std::erase(woken, &body);
    triggerBodies -= body.kind == BodyKind::Trigger ? 1 : 0;
    const std::size_t index = body.index;
    // The last body fills the gap, so removal does not shift the rest, but the order of bodies
    // changes. Destroying slot 1 of 4 puts the body from slot 3 there, and its index must follow.
    // The reference stays valid until pop_back(), since the swap exchanges only the owners.
    if (index + 1 != bodies.size()) {
        std::swap(bodies[index], bodies.back());
        bodies[index]->index = index;
    }
    bodies.pop_back();
}

Rigidbody* PhysicsWorld::Impl::attachedRigidbodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.gameObject().transform(); t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>()) {
            // A Rigidbody without a body is not registered and is passed over, so the search goes
            // on to the next parent. Callers rely on this by setting or clearing body_ before they
            // ask.
            if (rb->body_) {
                return rb;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::addSolidMember(Collider& collider, Rigidbody* rigidbody) {
    if (rigidbody) {
        Body& body = *rigidbody->body_;
        // Out of the world until sync() rebuilds it, so it is never simulated with a shape that
        // lacks the new member.
        removeFromWorld(body);
        body.members.push_back(&collider);
        body.needsBuild = true;
        collider.body_ = &body;
        return;
    }
    // Without a Rigidbody each solid collider gets a static body of its own, even beside others on
    // the same object.
    Body& body = createBody(BodyKind::Static, collider.gameObject());
    body.members.push_back(&collider);
    collider.body_ = &body;
}

// Takes the collider out of its body, leaving collider.body_ empty. Pairs with it end without a report;
// the body's other pairs wait for the rebuild.
void PhysicsWorld::Impl::removeMember(Collider& collider) {
    Body& body = *collider.body_;
    collider.body_ = nullptr;
    purgeLingering(collider);
    triggers.forget(collider);
    std::erase(body.members, &collider);
    // A body with a Rigidbody outlives its last solid collider, since it still moves and holds
    // velocity. A static body has no purpose without its member.
    if (body.members.empty() && !body.rigidbody) {
        destroyBody(body);
        return;
    }
    if (body.kind == BodyKind::Trigger) {
        // A trigger body keeps only its trigger; it went with it.
        destroyBody(body);
        return;
    }
    removeFromWorld(body);
    body.needsBuild = true;
}

// ---- Building ----

btTransform PhysicsWorld::Impl::bodyPose(const Body& body) const {
    // A lone collider has its centre built into the body's pose; a compound carries the centres in
    // its children and uses the object's pose. The compound flag is set by buildShape(), so that
    // must run before this is asked for a changed body.
    if (!body.compound && body.members.size() == 1) {
        return colliderPose(*body.members.front());
    }
    return poseOf(body.object->transform());
}

std::uint64_t PhysicsWorld::Impl::stampOf(const Body& body) const {
    std::uint64_t h = body.object->transform().worldVersion();
    // Members of a compound may sit on child objects that move while the body's own object stays,
    // so their versions are mixed in. A lone collider shares the body's object and is covered by
    // the first value.
    if (body.compound) {
        for (const Collider* c : body.members) {
            h = mix(h, c->gameObject().transform().worldVersion());
        }
    }
    return h;
}

// Besides returning the shapes, this records in the body the scales, local poses and offset they
// were made with; shapeOutdated() later compares against these. The body must take ownership of
// the result, as Bullet holds only plain pointers to shapes.
BodyShape PhysicsWorld::Impl::buildShape(Body& body) const {
    BodyShape out;
    body.memberScales.clear();
    body.memberLocals.clear();
    body.offset = Vec3(0);
    for (const Collider* c : body.members) {
        body.memberScales.push_back(c->gameObject().transform().lossyScale());
    }
    const auto keep = [&out](BuiltShape& built) {
        out.shapes.push_back(std::move(built.shape));
        if (built.mesh) {
            out.meshes.push_back(std::move(built.mesh));
        }
    };

    // A single collider on a child object is not lone: it needs a compound, so that the body's
    // frame stays that of the Rigidbody's object.
    const bool lone = body.members.size() == 1 && &body.members.front()->gameObject() == body.object;
    body.compound = !body.members.empty() && !lone;
    if (lone) {
        const Collider& c = *body.members.front();
        // Exact triangles only where the mesh never moves under physics and never meets another mesh.
        const bool concave = body.kind == BodyKind::Fixed || body.kind == BodyKind::Static;
        BuiltShape built = makeShape(c, concave);
        if (built.shape) {
            out.root = built.shape.get();
            out.innerRadius = built.innerRadius;
            keep(built);
        }
        body.offset = centerOf(c) * c.gameObject().transform().lossyScale();
    } else if (body.compound) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.members.size()));
        const btTransform inverse = poseOf(body.object->transform()).inverse();
        for (const Collider* c : body.members) {
            BuiltShape built = makeShape(*c, false);
            // The child's pose in the body's frame: without rotation, a body at (10, 0, 0) and a
            // member at (12, 0, 0) give (2, 0, 0).
            const btTransform local = inverse * colliderPose(*c);
            body.memberLocals.push_back(local);
            // A member without a shape keeps its child index with an empty stand-in.
            if (!built.shape) {
                built.shape = std::make_unique<btEmptyShape>();
            } else {
                // The smallest member decides, as it is the first to pass through something at
                // speed.
                out.innerRadius = std::min(out.innerRadius, built.innerRadius);
            }
            compound->addChildShape(local, built.shape.get());
            keep(built);
        }
        out.root = compound.get();
        out.shapes.push_back(std::move(compound));
    }
    out.shaped = out.root != nullptr;
    // A Bullet body needs some shape. shaped was set just before and stays false, which makes
    // applyKind() return group 0.
    if (!out.root) {
        auto empty = std::make_unique<btEmptyShape>();
        out.root = empty.get();
        out.shapes.push_back(std::move(empty));
    }
    // The maximum is left when no shape supplied a radius. It is replaced before applyMotion()
    // multiplies it into the continuous collision limits.
    if (out.innerRadius == std::numeric_limits<float>::max()) {
        out.innerRadius = 0.1f;
    }
    return out;
}

int PhysicsWorld::Impl::applyKind(Body& body, bool shaped) {
    btRigidBody& bt = *body.bt;
    // Everything but dynamic bodies is flagged static, which keeps it out of Bullet's per-step lists, and
    // kinematic, which lets it move and wake what it touches.
    int flags = bt.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.kind != BodyKind::Dynamic) {
        flags |= btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    int group = 0;
    switch (body.kind) {
        case BodyKind::Dynamic:
            group = kDynamicGroup;
            break;
        case BodyKind::Fixed:
            group = kFixedGroup;
            break;
        case BodyKind::Static:
            group = kStaticGroup;
            break;
        case BodyKind::Trigger:
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            // A trigger under a Rigidbody gets another group than one without, so a change of
            // owner needs a rebuild.
            group = body.rigidbody ? kBodyTriggerGroup : kStaticTriggerGroup;
            break;
    }
    // A dynamic body gets its mass in applySettings() instead.
    if (body.kind != BodyKind::Dynamic) {
        // Before the flags: a mass of 0 is how Bullet marks a body static.
        bt.setMassProps(0, btVector3(0, 0, 0));
    }
    bt.setCollisionFlags(flags);
    // Group 0 shares no bit with any mask, so a body without a shape meets nothing, while a
    // dynamic one still falls and moves.
    return shaped ? group : 0;
}

void PhysicsWorld::Impl::applyMotion(Body& body, float innerRadius, bool wasDynamic) {
    btRigidBody& bt = *body.bt;
    const btTransform pose = bodyPose(body);
    bt.setWorldTransform(pose);
    // Both transforms get the same pose, so Bullet finds no difference between them to read as
    // velocity.
    bt.setInterpolationWorldTransform(pose);
    if (body.kind == BodyKind::Dynamic) {
        Rigidbody& rb = *body.rigidbody;
        bt.setCcdMotionThreshold(innerRadius * physics_tuning::kContinuousThreshold);
        bt.setCcdSweptSphereRadius(innerRadius * physics_tuning::kContinuousSweptRadius);
        bt.setSleepingThresholds(physics_tuning::kSleepLinearVelocity, physics_tuning::kSleepAngularVelocity);
        // Must come before the velocities below, which are multiplied by the axis factors it sets.
        applySettings(body);
        // A body that was already dynamic keeps the velocity Bullet holds, unless a newer one is
        // waiting in the component. With Y frozen, a waiting (3, 4, 0) becomes (3, 0, 0). Angular
        // velocity is stored in degrees and converted here.
        if (!wasDynamic || body.velocityPending) {
            bt.setLinearVelocity(toBt(rb.velocity_) * bt.getLinearFactor());
            bt.setAngularVelocity(toBt(glm::radians(rb.angularVelocity_)) * bt.getAngularFactor());
        }
    } else {
        // A threshold of 0 turns continuous collision off.
        bt.setCcdMotionThreshold(0);
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
    }
    // The inertia in world axes depends on the rotation, and setting the transform does not
    // refresh it.
    bt.updateInertiaTensor();
}

void PhysicsWorld::Impl::build(Body& body) {
    removeFromWorld(body);
    const bool wasNew = !body.bt;
    // Read before the kind is chosen anew. A new body does not count as having been dynamic, so it
    // starts with the component's velocity.
    const bool wasDynamic = body.kind == BodyKind::Dynamic && !wasNew;
    if (body.rigidbody && body.kind != BodyKind::Trigger) {
        body.kind = body.rigidbody->followsTransform() ? BodyKind::Fixed : BodyKind::Dynamic;
    }
    BodyShape shape = buildShape(body);
    if (wasNew) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.root);
        body.bt = btBodyPool.make(info);
        // Leads from a Bullet object back to its Body.
        body.bt->setUserPointer(&body);
    } else {
        body.bt->setCollisionShape(shape.root);
    }
    // The old shapes go only now that the body no longer points at them.
    body.shapes = std::move(shape.shapes);
    body.meshes = std::move(shape.meshes);
    const int group = applyKind(body, shape.shaped);
    applyMotion(body, shape.innerRadius, wasDynamic);

    // Kind and flags must be final by now: Bullet sorts a body into its static or moving lists by
    // the flags as it adds it.
    world.addRigidBody(body.bt.get(), group, maskOf(group));
    body.inWorld = true;
    // After the adding, because Bullet puts static bodies to sleep at that point. The true forces
    // the wake, which Bullet otherwise ignores for static and kinematic bodies.
    body.bt->activate(true);
    if (body.kind != BodyKind::Dynamic) {
        // For one step, so that its pairs with sleeping bodies are looked at.
        woken.push_back(&body);
    }
    body.velocityPending = false;
    body.needsBuild = false;
    body.settingsDirty = false;
    // Taken last, since it depends on the compound flag that buildShape() has just set.
    body.stamp = stampOf(body);
}

void PhysicsWorld::Impl::applySettings(Body& body) {
    body.settingsDirty = false;
    if (body.kind != BodyKind::Dynamic || !body.bt) {
        return;
    }
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& bt = *body.bt;
    const RigidbodyConstraints c = rb.constraints();
    bt.setLinearFactor(axisFactors(c, RigidbodyConstraints::FreezePositionX,
                                   RigidbodyConstraints::FreezePositionY,
                                   RigidbodyConstraints::FreezePositionZ));
    bt.setAngularFactor(axisFactors(c, RigidbodyConstraints::FreezeRotationX,
                                    RigidbodyConstraints::FreezeRotationY,
                                    RigidbodyConstraints::FreezeRotationZ));
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = bt.getCollisionShape();
    // The formula for a solid ball, 2/5 * m * r * r: a mass of 2 gives 0.008 on each axis. Bullet
    // treats an inertia of 0 as unable to turn.
    if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        // No collider: the inertia of a 0.1 m ball keeps it well behaved.
        inertia = btVector3(1, 1, 1) * (0.4f * rb.mass() * 0.01f);
    } else {
        shape->calculateLocalInertia(rb.mass(), inertia);
    }
    bt.setMassProps(rb.mass(), inertia);
    bt.updateInertiaTensor();
    // Without this flag Bullet would overwrite the body's gravity with the world's when it is
    // added. The gravity is set after the mass because Bullet stores it as a force, computed from
    // the mass it has at that moment.
    bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(rb.useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
    // The damping fits only the step length in lastStep; another length needs these settings
    // applied again.
    bt.setDamping(bulletDamping(rb.drag(), lastStep), bulletDamping(rb.angularDrag(), lastStep));
    // Removes speed left over on an axis that has just been frozen.
    bt.setLinearVelocity(bt.getLinearVelocity() * bt.getLinearFactor());
    bt.setAngularVelocity(bt.getAngularVelocity() * bt.getAngularFactor());
    bt.activate(true);
}

// ---- Syncing ----

bool PhysicsWorld::Impl::shapeOutdated(const Body& body) const {
    // memberScales runs parallel to members only after a build, so a body that still needs one
    // must not come here. sync() checks that first.
    for (std::size_t i = 0; i < body.members.size(); ++i) {
        const Vec3 scale = body.members[i]->gameObject().transform().lossyScale();
        if (glm::any(glm::greaterThan(glm::abs(scale - body.memberScales[i]), Vec3(kPoseEpsilon)))) {
            return true;
        }
    }
    if (body.compound) {
        // Poses are compared in the body's frame. If the whole compound moves, the local poses
        // stay equal and moving it is enough; if one child shifts against the others, it must be
        // rebuilt.
        const btTransform inverse = poseOf(body.object->transform()).inverse();
        for (std::size_t i = 0; i < body.members.size(); ++i) {
            if (!nearlyEqual(inverse * colliderPose(*body.members[i]), body.memberLocals[i])) {
                return true;
            }
        }
    }
    return false;
}

// A body Bullet never moves takes a new size in place, its contacts carried over as when it moves. A
// rebuild takes it out of the world, which walks every pair there is, and the pancake shrinking onto the
// plate, with the drops lying on it, changes size every step. A triangle mesh takes its new triangles
// with its new shape. Dynamic bodies (mass and swept radius follow the shape) and compounds are rebuilt.
bool PhysicsWorld::Impl::reshapeInPlace(Body& body) {
    const bool concave = body.kind == BodyKind::Fixed || body.kind == BodyKind::Static;
    if ((body.kind != BodyKind::Trigger && !concave) || body.compound || body.members.size() != 1 ||
        !body.inWorld) {
        return false;
    }
    const Collider& collider = *body.members.front();
    BuiltShape built = makeShape(collider, concave);
    // Bullet picks a pair's collision algorithm by the shape types, so contacts can be carried
    // over only within one type. On false the body has not been touched and the caller rebuilds
    // it.
    if (!built.shape || built.shape->getShapeType() != body.bt->getCollisionShape()->getShapeType()) {
        return false;
    }
    // The new shape goes in before the old one is freed, so the Bullet body never points at a
    // deleted shape.
    body.bt->setCollisionShape(built.shape.get());
    body.shapes.clear();
    body.shapes.push_back(std::move(built.shape));
    body.meshes.clear();
    if (built.mesh) {
        body.meshes.push_back(std::move(built.mesh));
    }
    const Vec3 scale = collider.gameObject().transform().lossyScale();
    // Records the new scale and offset as a build would; otherwise shapeOutdated() would report
    // the same change at each later move.
    body.memberScales.assign(1, scale);
    body.offset = centerOf(collider) * scale;
    return true;
}

void PhysicsWorld::Impl::moved(Body& body) {
    // A current shape skips the second test. An outdated one is first tried in place, and only a
    // refusal leads to the full build, which sets pose and stamp itself.
    if (shapeOutdated(body) && !reshapeInPlace(body)) {
        build(body);
        return;
    }
    btRigidBody& bt = *body.bt;
    const btTransform pose = bodyPose(body);
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);
    bt.activate(true);
    if (body.kind != BodyKind::Dynamic) {
        woken.push_back(&body);
    }
    // Brings the bounding box that Bullet's pair search uses to the new pose.
    world.updateSingleAabb(&bt);
    body.stamp = stampOf(body);
}

void PhysicsWorld::Impl::sync() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Body& body = *bodies[i];
        if (body.needsBuild) {
            build(body);
        } else if (stampOf(body) != body.stamp) {
            moved(body);
        }
        if (body.settingsDirty) {
            applySettings(body);
        }
        // writeBack() needs this to tell a body that fell asleep during the step from one that
        // slept all through it.
        TriggerOverlaps::setAwakeBeforeStep(*body.bt, body.bt->isActive());
    }
    // After the loop, so that a body registered since the last step is built and in the world
    // before its pushes arrive.
    applyQueuedPushes();
}

void PhysicsWorld::Impl::applyQueuedPushes() {
    for (Rigidbody* rb : queuedPushes) {
        Body* body = rb->body_;
        if (body && body->kind == BodyKind::Dynamic && body->inWorld) {
            btRigidBody& bt = *body->bt;
            if (rb->pendingForce_ != Vec3(0)) {
                bt.applyCentralForce(toBt(rb->pendingForce_));
            }
            // Impulses and velocity changes act at once, while the force above is left for Bullet
            // to apply over the step. Impulse (0, 6, 0) at mass 2 plus a change of (1, 0, 0) adds
            // (1, 3, 0). Bullet applies the axis factors to forces itself; here it is done by
            // hand.
            const Vec3 change = rb->pendingVelocityChange_ + rb->pendingImpulse_ / rb->mass();
            if (change != Vec3(0)) {
                bt.setLinearVelocity(bt.getLinearVelocity() + toBt(change) * bt.getLinearFactor());
            }
            bt.activate(true);
            // sync() noted the state before this push woke the body, so the note is corrected.
            // Otherwise a body that fell asleep again within the step would miss its write-back.
            TriggerOverlaps::setAwakeBeforeStep(bt, true);
        }
        // Also cleared for bodies that could not take the push: pushes on a fixed body are
        // dropped, not saved up.
        rb->pendingForce_ = rb->pendingVelocityChange_ = rb->pendingImpulse_ = Vec3(0);
        rb->hasPending_ = false;
    }
    queuedPushes.clear();
}

void PhysicsWorld::Impl::settleWoken() {
    // Bullet would keep them awake for two seconds, testing every pair they have each step. What had
    // to wake has woken in this step; a body moved again is woken again.
    for (Body* body : woken) {
        // A body may have been taken out of the world since it was woken.
        if (body->inWorld) {
            body->bt->setActivationState(ISLAND_SLEEPING);
        }
    }
    woken.clear();
}

void PhysicsWorld::Impl::writeBack() {
    for (const auto& owned : bodies) {
        Body& body = *owned;
        if (body.kind != BodyKind::Dynamic || !body.inWorld) {
            continue;
        }
        const btRigidBody& bt = *body.bt;
        // A body that fell asleep in this step still moved in it.
        if (!bt.isActive() && !TriggerOverlaps::awakeBeforeStep(bt)) {
            continue;
        }
        const btTransform& pose = bt.getWorldTransform();
        const Quat rotation = toQuat(pose.getRotation());
        Transform& transform = body.object->transform();
        // Undoes the centre shift of colliderPose(): origin (5, 2, 0) with offset (0, 2, 0) puts
        // an unrotated object at (5, 0, 0). For compounds the offset is 0.
        transform.setPosition(toVec(pose.getOrigin()) - rotation * body.offset);
        transform.setRotation(rotation);
        // The two setters changed the transform's version. Without a new stamp the next sync()
        // would push the pose back into Bullet and wake the body.
        body.stamp = stampOf(body);
    }
}

// ---- Component use ----

void PhysicsWorld::addCollider(Collider& collider) {
    Impl& impl = *impl_;
    collider.world_ = this;
    collider.serial_ = ++impl.nextSerial;
    Rigidbody* rb = impl.attachedRigidbodyFor(collider);
    if (collider.isTrigger()) {
        // A trigger never joins the Rigidbody's body. It gets its own and follows its object's
        // transform; the Rigidbody is only noted as its owner.
        Body& body = impl.createBody(BodyKind::Trigger, collider.gameObject());
        body.rigidbody = rb;
        body.members.push_back(&collider);
        collider.body_ = &body;
        return;
    }
    impl.addSolidMember(collider, rb);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.body_) {
        impl_->removeMember(collider);
    }
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    Body* body = collider.body_;
    if (!body) {
        return;
    }
    // The body's kind shows how the collider was registered, its flag what it should be now. On a
    // difference it is registered again, with a new serial, because triggers and solid colliders
    // live in different bodies.
    const bool triggerChanged = (body->kind == BodyKind::Trigger) != collider.isTrigger();
    if (triggerChanged) {
        removeCollider(collider);
        addCollider(collider);
        return;
    }
    impl_->removeFromWorld(*body);
    body->needsBuild = true;
}

Rigidbody* PhysicsWorld::attachedRigidbody(const Collider& collider) const {
    return collider.body_ ? collider.body_->rigidbody : nullptr;
}

void PhysicsWorld::addRigidbody(Rigidbody& rigidbody) {
    Impl& impl = *impl_;
    rigidbody.world_ = this;
    Body& body = impl.createBody(rigidbody.followsTransform() ? BodyKind::Fixed : BodyKind::Dynamic,
                                 rigidbody.gameObject());
    body.rigidbody = &rigidbody;
    // Must be set before the loop: attachedRigidbodyFor() passes over a Rigidbody without a body
    // and would never return this one.
    rigidbody.body_ = &body;
    // Colliders already live on this object and its children now move with this body.
    for (Collider* c : rigidbody.gameObject().getComponentsInChildren<Collider>()) {
        // Skips colliders that are not registered and those with a nearer Rigidbody of their own.
        if (!c->body_ || impl.attachedRigidbodyFor(*c) != &rigidbody) {
            continue;
        }
        if (c->body_->kind == BodyKind::Trigger) {
            c->body_->rigidbody = &rigidbody;
            impl.removeFromWorld(*c->body_);
            c->body_->needsBuild = true;
            continue;
        }
        // Leaves the old body first, which may be a static one that goes with it or that of a
        // Rigidbody further up.
        impl.removeMember(*c);
        impl.addSolidMember(*c, &rigidbody);
    }
}

void PhysicsWorld::removeRigidbody(Rigidbody& rigidbody) {
    Impl& impl = *impl_;
    Body* body = rigidbody.body_;
    if (!body) {
        return;
    }
    // Saved while the body still exists, so that a Rigidbody registered again goes on with the
    // same motion. The world answers in radians, while the component stores degrees.
    rigidbody.velocity_ = velocity(rigidbody);
    rigidbody.angularVelocity_ = glm::degrees(angularVelocity(rigidbody));
    std::erase(impl.queuedPushes, &rigidbody);
    rigidbody.pendingForce_ = rigidbody.pendingVelocityChange_ = rigidbody.pendingImpulse_ = Vec3(0);
    rigidbody.hasPending_ = false;
    impl.removeFromWorld(*body);
    // Cleared before the colliders look for a new owner, or they would find this Rigidbody again.
    rigidbody.body_ = nullptr;
    // A copy, because the list goes with the body while its colliders still have to be placed.
    const std::vector<Collider*> members = body->members;
    body->members.clear();
    for (Collider* c : members) {
        c->body_ = nullptr;
    }
    impl.destroyBody(*body);
    // Its colliders fall back to a Rigidbody further up, or become static.
    for (Collider* c : members) {
        impl.addSolidMember(*c, impl.attachedRigidbodyFor(*c));
    }
    for (const auto& other : impl.bodies) {
        if (other->kind == BodyKind::Trigger && other->rigidbody == &rigidbody) {
            // A trigger body has exactly one member, so front() is there. The result may be null,
            // which makes it a static trigger at the rebuild.
            other->rigidbody = impl.attachedRigidbodyFor(*other->members.front());
            impl.removeFromWorld(*other);
            other->needsBuild = true;
        }
    }
}

void PhysicsWorld::rigidbodyChanged(Rigidbody& rigidbody) {
    Body* body = rigidbody.body_;
    if (!body) {
        return;
    }
    const BodyKind kind = rigidbody.followsTransform() ? BodyKind::Fixed : BodyKind::Dynamic;
    if (kind != body->kind) {
        // A body that becomes fixed forgets its speed, so it starts from rest if it turns dynamic
        // later.
        if (kind == BodyKind::Fixed) {
            rigidbody.velocity_ = Vec3(0);
            rigidbody.angularVelocity_ = Vec3(0);
        }
        impl_->removeFromWorld(*body);
        body->needsBuild = true;
        // No settings flag is needed here: the build applies the settings itself if the body is
        // dynamic.
        return;
    }
    body->settingsDirty = true;
}

void PhysicsWorld::pushQueued(Rigidbody& rigidbody) {
    // Held as a plain pointer until the next sync(); removeRigidbody() takes it out if the
    // component goes earlier.
    impl_->queuedPushes.push_back(&rigidbody);
}

namespace {

// The simulation holds the body's velocities once it has been built as dynamic.
bool simulatesVelocity(const Body* body) {
    return body && body->bt && body->kind == BodyKind::Dynamic && !body->velocityPending;
}

}  // namespace

Vec3 PhysicsWorld::velocity(const Rigidbody& rigidbody) const {
    const Body* body = rigidbody.body_;
    if (simulatesVelocity(body)) {
        return toVec(body->bt->getLinearVelocity());
    }
    // A built body that is not dynamic stands still and reads as 0. Before the first build, or
    // while a new value waits, the component's own value is the current one.
    return body && body->bt && !body->velocityPending ? Vec3(0) : rigidbody.velocity_;
}

// Does not write velocity_. When Bullet cannot take the value yet, only the flag is set, and the
// build reads the component, so the caller must have stored the value there.
void PhysicsWorld::setVelocity(Rigidbody& rigidbody, const Vec3& velocity) {
    Body* body = rigidbody.body_;
    if (simulatesVelocity(body)) {
        body->bt->setLinearVelocity(toBt(velocity) * body->bt->getLinearFactor());
        body->bt->activate(true);
    } else if (body) {
        body->velocityPending = true;
    }
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& rigidbody) const {
    const Body* body = rigidbody.body_;
    if (simulatesVelocity(body)) {
        return toVec(body->bt->getAngularVelocity());
    }
    return body && body->bt && !body->velocityPending ? Vec3(0) : glm::radians(rigidbody.angularVelocity_);
}

// Takes radians per second, while the value the build picks up from the component is in degrees.
void PhysicsWorld::setAngularVelocity(Rigidbody& rigidbody, const Vec3& radiansPerSecond) {
    Body* body = rigidbody.body_;
    if (simulatesVelocity(body)) {
        body->bt->setAngularVelocity(toBt(radiansPerSecond) * body->bt->getAngularFactor());
        body->bt->activate(true);
    } else if (body) {
        body->velocityPending = true;
    }
}

bool PhysicsWorld::isSleeping(const Rigidbody& rigidbody) const {
    const Body* body = rigidbody.body_;
    // A body out of the world, such as one waiting for a rebuild, counts as awake.
    return body && body->inWorld && !body->bt->isActive();
}

}  // namespace engine
