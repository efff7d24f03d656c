#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component_type.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/block_pool.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/pointer_map.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/trigger_overlaps.hpp"

namespace engine {

namespace physics_detail {

// Dynamic: moved by the simulation. Fixed: a kinematic or fully frozen Rigidbody, moved by its transform.
// Static: solid colliders without a Rigidbody. Trigger: one trigger collider, moved by its transform.
enum class BodyKind { Dynamic, Fixed, Static, Trigger };

// Triangles handed to a mesh shape, which keeps pointers into them.
struct TriangleData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// One simulation object: a Rigidbody with its solid colliders, one static collider, or one trigger.
struct Body {
    PhysicsWorld::Impl* world = nullptr;
    BodyKind kind = BodyKind::Static;
    // The body's own Rigidbody; for a trigger, the Rigidbody it moves with.
    Rigidbody* rigidbody = nullptr;
    // The object whose transform the body follows.
    GameObject* object = nullptr;
    std::vector<Collider*> members;
    std::size_t index = 0;

    BlockPool<btRigidBody>::Ptr bt;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<TriangleData>> meshes;
    bool compound = false;
    // A lone collider's centre, scaled, in its object's rotated frame: the body sits there.
    Vec3 offset{0, 0, 0};
    // What the shapes were built from, to tell a move from a change of shape.
    std::vector<Vec3> memberScales;
    std::vector<btTransform> memberLocals;
    std::uint64_t stamp = 0;

    bool needsBuild = true;
    bool settingsDirty = false;
    bool inWorld = false;
    bool activeBeforeStep = false;
    // Velocities were set while the body could not take them; the build applies the Rigidbody's.
    bool velocityPending = false;
};

}  // namespace physics_detail

using physics_detail::BlockPool;
using physics_detail::Body;
using physics_detail::BodyKind;
using physics_detail::TriangleData;

namespace {

// Collision groups; a pair forms only when each side's group is in the other's mask.
constexpr int kDynamicGroup = 1 << 0;
constexpr int kFixedGroup = 1 << 1;
constexpr int kStaticGroup = 1 << 2;
constexpr int kBodyTriggerGroup = 1 << 3;
constexpr int kStaticTriggerGroup = 1 << 4;
// Rays carry this group; every shaped body accepts it.
constexpr int kQueryGroup = 1 << 5;
constexpr int kAllGroups =
    kDynamicGroup | kFixedGroup | kStaticGroup | kBodyTriggerGroup | kStaticTriggerGroup;

int maskOf(int group) {
    switch (group) {
        case kDynamicGroup:
            return kAllGroups | kQueryGroup;
        case kFixedGroup:
            return kDynamicGroup | kBodyTriggerGroup | kStaticTriggerGroup | kQueryGroup;
        case kStaticGroup:
            return kDynamicGroup | kBodyTriggerGroup | kQueryGroup;
        case kBodyTriggerGroup:
            return kAllGroups | kQueryGroup;
        case kStaticTriggerGroup:
            return kDynamicGroup | kFixedGroup | kBodyTriggerGroup | kQueryGroup;
        default:
            return 0;
    }
}

// Shapes never shrink below this, so a collider scaled to 0 by a pop-in tween stays valid.
constexpr float kMinExtent = 1e-4f;
constexpr float kMaxConvexMargin = 0.04f;
constexpr float kMinConvexMargin = 0.0005f;
constexpr float kConvexMarginShare = 0.1f;
constexpr float kPoseEpsilon = 1e-5f;

btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

Vec3 absScale(const Vec3& s) {
    return {std::max(std::abs(s.x), kMinExtent), std::max(std::abs(s.y), kMinExtent),
            std::max(std::abs(s.z), kMinExtent)};
}

float convexMargin(float smallestHalfExtent) {
    return std::clamp(smallestHalfExtent * kConvexMarginShare, kMinConvexMargin, kMaxConvexMargin);
}

// Changes whenever the transform or any parent changes or the parent chain is rebuilt.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t chainStamp(const Transform& transform, std::uint64_t h) {
    for (const Transform* t = &transform; t; t = t->parent()) {
        h = mix(h, reinterpret_cast<std::uintptr_t>(t));
        h = mix(h, t->version());
    }
    return h;
}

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
    const Vec3 center = centerOf(c) * t.lossyScale();
    return btTransform(toBt(rotation), toBt(t.position() + rotation * center));
}

bool nearlyEqual(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) {
        return false;
    }
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1) < kPoseEpsilon;
}

float bulletDamping(float drag, float step) {
    // Bullet scales velocity by (1 - d)^step; match 1 / (1 + step * drag) per step.
    if (drag <= 0 || step <= 0) {
        return 0;
    }
    const float perStep = 1.0f / (1.0f + step * drag);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

btVector3 axisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return {hasFreeze(c, x) ? 0.0f : 1.0f, hasFreeze(c, y) ? 0.0f : 1.0f, hasFreeze(c, z) ? 0.0f : 1.0f};
}

Body* bodyOf(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

bool hasTriggerHook(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->type().hooks() & ComponentType::Trigger) {
            return true;
        }
    }
    return false;
}

// Whether a trigger hook may hear of the body's overlaps: one on a member's object or the Rigidbody's,
// the objects its contacts are reported to.
bool hearsTriggers(const Body& body) {
    if (body.rigidbody && hasTriggerHook(body.rigidbody->gameObject())) {
        return true;
    }
    for (const Collider* c : body.members) {
        if (hasTriggerHook(c->gameObject())) {
            return true;
        }
    }
    return false;
}

// A shape built for one collider, and the smallest distance from its centre to its surface.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<TriangleData> mesh;
    float innerRadius = 0;
};

struct PairKey {
    Collider* a;
    Collider* b;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        return static_cast<std::size_t>(
            mix(reinterpret_cast<std::uintptr_t>(k.a), reinterpret_cast<std::uintptr_t>(k.b)));
    }
};
// Two solid colliders that touch. Trigger overlaps are TriggerOverlaps' business.
struct PairState {
    PairKey key{};
    int manifolds = 0;
    // Its last manifold went away; the end of the next step tells whether it still touches.
    bool lingering = false;
};

// What a manifold touching one pair of colliders belongs to. Kept, marked dead, after the manifold empties,
// until the table next fills: Bullet refills many manifolds every step and the entry is then reused. A
// dead entry is never read beyond its flag.
struct ManifoldEntry {
    PairState* pair = nullptr;
    bool live = false;
    // Both bodies have one collider each, so the manifold always stands for the same pair.
    bool simple = false;
};

enum class EventType { CollisionEnter, TriggerEnter, TriggerExit };
struct ContactEvent {
    EventType type;
    Ref<Collider> a;
    Ref<Collider> b;
};

// The worlds that receive Bullet's process-wide contact callbacks.
std::vector<PhysicsWorld::Impl*>& liveWorlds() {
    static std::vector<PhysicsWorld::Impl*> worlds;
    return worlds;
}
void contactStarted(btPersistentManifold* const& manifold);
void contactEnded(btPersistentManifold* const& manifold);

// Bullet's narrowphase serves solid pairs only: its persistent manifolds cannot say when a trigger overlap
// ends, so TriggerOverlaps tests those pairs itself after the step.
void solidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse()) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Registration.
    Body& createBody(BodyKind kind, GameObject& object);
    void destroyBody(Body& body);
    void removeFromWorld(Body& body);
    Rigidbody* attachedRigidbodyFor(const Collider& collider) const;
    void addSolidMember(Collider& collider, Rigidbody* rigidbody);
    void removeMember(Collider& collider);
    void purgeLingering(const Collider& collider);

    // Building and syncing.
    BuiltShape makeShape(const Collider& collider, bool concave) const;
    void build(Body& body);
    void applySettings(Body& body);
    std::uint64_t stampOf(const Body& body) const;
    btTransform bodyPose(const Body& body) const;
    bool shapeOutdated(const Body& body) const;
    bool reshapeInPlace(Body& body);
    void moved(Body& body);
    void sync();
    void applyQueuedPushes();
    void settleWoken();
    void writeBack();

    // Contacts.
    Collider* memberFor(const Body& body, int childIndex) const;
    // Ordered by registration, so hooks run in the same order on every run.
    static PairKey keyOf(Collider* a, Collider* b) {
        return a->serial_ < b->serial_ ? PairKey{a, b} : PairKey{b, a};
    }
    bool refilled(const btPersistentManifold& manifold);
    void manifoldStarted(const btPersistentManifold& manifold, Body& a, Body& b);
    void manifoldEnded(const btPersistentManifold& manifold);
    void endManifold(const btPersistentManifold& manifold, ManifoldEntry& entry);
    void settlePendingEnd();
    void sweepLingering();
    void updateTriggers();
    void dispatchEvents();

    btDefaultCollisionConfiguration configuration;
    // Bullet leaves its exact sphere-box test off and uses GJK, which lets small spheres sink into thin
    // boxes; the exact test keeps drops on pans.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    Vec3 gravity{0, -9.81f, 0};
    float lastStep = 0.02f;
    // Before the bodies, which go back to them.
    BlockPool<btRigidBody> btBodyPool;
    BlockPool<Body> bodyPool;
    std::vector<BlockPool<Body>::Ptr> bodies;
    std::vector<Rigidbody*> queuedPushes;

    std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
    physics_detail::PointerMap<ManifoldEntry> manifolds{[](const ManifoldEntry& e) { return e.live; }};
    std::vector<PairKey> lingering;
    std::vector<PairKey> sweeping;
    // The manifold that just emptied in this step, in case it refills at once. The entry points into
    // manifolds, which only grows in manifoldStarted after clearing refilling.
    const btPersistentManifold* refilling = nullptr;
    ManifoldEntry* refillingEntry = nullptr;
    // The simple manifold that emptied last in this step, not yet accounted: most refill at once, and
    // then nothing changes. Any other contact news, and the end of the step, account it first.
    const btPersistentManifold* pendingEnd = nullptr;
    ManifoldEntry* pendingEntry = nullptr;
    // Kinematic, frozen, static and trigger bodies moved or rebuilt before this step; awake for it only.
    std::vector<Body*> woken;
    physics_detail::TriggerOverlaps triggers{[this](const btCollisionObject& object, int child) {
                                                 const Body* body = bodyOf(&object);
                                                 return body ? memberFor(*body, child) : nullptr;
                                             },
                                             [](const Collider& collider) -> const btCollisionObject* {
                                                 const Body* body = collider.body_;
                                                 return body && body->inWorld ? body->bt.get() : nullptr;
                                             },
                                             [](const btCollisionObject& object) {
                                                 const Body* body = bodyOf(&object);
                                                 return object.isActive() || (body && body->activeBeforeStep);
                                             },
                                             [](const btCollisionObject& object) {
                                                 const Body* body = bodyOf(&object);
                                                 return body && hearsTriggers(*body);
                                             }};
    std::vector<physics_detail::TriggerOverlaps::Change> triggerChanges;
    int triggerBodies = 0;
    std::vector<ContactEvent> events;
    std::uint64_t nextSerial = 0;
    bool stepping = false;
    bool dispatching = false;
};

namespace {

void contactStarted(btPersistentManifold* const& manifold) {
    // The common case first, before the bodies are read: a manifold refilled in the step that emptied it.
    for (PhysicsWorld::Impl* world : liveWorlds()) {
        if (world->refilled(*manifold)) {
            return;
        }
    }
    Body* a = bodyOf(manifold->getBody0());
    Body* b = bodyOf(manifold->getBody1());
    if (a && b && a->world == b->world) {
        a->world->manifoldStarted(*manifold, *a, *b);
    }
}

void contactEnded(btPersistentManifold* const& manifold) {
    // Bullet also ends the predictive manifolds of bodies removed since the last step, so the bodies
    // may be gone: the manifold is only looked up, never read.
    for (PhysicsWorld::Impl* world : liveWorlds()) {
        world->manifoldEnded(*manifold);
    }
}

}  // namespace

PhysicsWorld::Impl::Impl() {
    // Process-wide in Bullet; every world of the game wants the same small-body tuning.
    gDbvtMargin = physics_tuning::kBroadphaseMargin;
    gContactBreakingThreshold = physics_tuning::kContactBreakingThreshold;
    liveWorlds().push_back(this);
    gContactStartedCallback = contactStarted;
    gContactEndedCallback = contactEnded;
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
        if (body->rigidbody && body->rigidbody->body_ == body.get()) {
            body->rigidbody->body_ = nullptr;
            body->rigidbody->world_ = nullptr;
        }
        if (body->inWorld) {
            world.removeRigidBody(body->bt.get());
        }
    }
    bodies.clear();
    std::erase(liveWorlds(), this);
    if (liveWorlds().empty()) {
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
    }
}

// ---- Registration ----

Body& PhysicsWorld::Impl::createBody(BodyKind kind, GameObject& object) {
    auto body = bodyPool.make();
    body->world = this;
    body->kind = kind;
    body->object = &object;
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
    std::erase(woken, &body);
    triggerBodies -= body.kind == BodyKind::Trigger ? 1 : 0;
    const std::size_t index = body.index;
    if (index + 1 != bodies.size()) {
        std::swap(bodies[index], bodies.back());
        bodies[index]->index = index;
    }
    bodies.pop_back();
}

Rigidbody* PhysicsWorld::Impl::attachedRigidbodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.gameObject().transform(); t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>()) {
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
        removeFromWorld(body);
        body.members.push_back(&collider);
        body.needsBuild = true;
        collider.body_ = &body;
        return;
    }
    Body& body = createBody(BodyKind::Static, collider.gameObject());
    body.members.push_back(&collider);
    collider.body_ = &body;
}

// Lingering pairs hold no manifold, so nothing else would drop them. Pairs that touch again are left to
// end through their manifolds.
void PhysicsWorld::Impl::purgeLingering(const Collider& collider) {
    std::erase_if(lingering, [&](const PairKey& k) {
        if (k.a != &collider && k.b != &collider) {
            return false;
        }
        const auto pair = pairs.find(k);
        if (pair != pairs.end() && pair->second.lingering) {
            pairs.erase(pair);
        }
        return true;
    });
}

// Takes the collider out of its body, leaving collider.body_ empty. Pairs with it end without a report;
// the body's other pairs wait for the rebuild.
void PhysicsWorld::Impl::removeMember(Collider& collider) {
    Body& body = *collider.body_;
    collider.body_ = nullptr;
    purgeLingering(collider);
    triggers.forget(collider);
    std::erase(body.members, &collider);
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

// ---- Shapes ----

BuiltShape PhysicsWorld::Impl::makeShape(const Collider& collider, bool concave) const {
    const Vec3 scale = absScale(collider.gameObject().transform().lossyScale());
    BuiltShape out;
    switch (collider.shape()) {
        case Collider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            const float radius =
                std::max(sphere.radius() * std::max({scale.x, scale.y, scale.z}), kMinExtent);
            out.shape = std::make_unique<btSphereShape>(radius);
            out.innerRadius = radius;
            break;
        }
        case Collider::Shape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            const Vec3 half = glm::max(box.size() * scale * 0.5f, Vec3(kMinExtent));
            auto shape = std::make_unique<btBoxShape>(toBt(half));
            out.innerRadius = std::min({half.x, half.y, half.z});
            shape->setMargin(convexMargin(out.innerRadius));
            out.shape = std::move(shape);
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = static_cast<int>(capsule.axis());
            const float axisScale = scale[axis];
            const float radialScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = std::max(capsule.radius() * radialScale, kMinExtent);
            const float length = std::max(capsule.height() * axisScale, 2 * radius);
            const float cylinder = length - 2 * radius;
            switch (capsule.axis()) {
                case CapsuleCollider::Axis::X:
                    out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
                    break;
                case CapsuleCollider::Axis::Y:
                    out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
                    break;
                case CapsuleCollider::Axis::Z:
                    out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
                    break;
            }
            out.innerRadius = radius;
            break;
        }
        case Collider::Shape::Mesh: {
            const auto& data = static_cast<const MeshCollider&>(collider).mesh();
            if (!data || data->vertices.empty() || data->indices.empty()) {
                break;
            }
            std::vector<btScalar> points;
            points.reserve(data->vertices.size() * 3);
            Vec3 low(std::numeric_limits<float>::max());
            Vec3 high(std::numeric_limits<float>::lowest());
            for (const Vec3& v : data->vertices) {
                const Vec3 p = v * collider.gameObject().transform().lossyScale();
                points.insert(points.end(), {p.x, p.y, p.z});
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            const Vec3 half = (high - low) * 0.5f;
            out.innerRadius = std::max(std::min({half.x, half.y, half.z}), kMinExtent);
            if (concave) {
                auto mesh = std::make_unique<TriangleData>();
                mesh->vertices = std::move(points);
                mesh->indices.assign(data->indices.begin(), data->indices.end());
                mesh->array = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), 3 * sizeof(int),
                    static_cast<int>(data->vertices.size()), mesh->vertices.data(), 3 * sizeof(btScalar));
                out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
                out.mesh = std::move(mesh);
                break;
            }
            btConvexHullComputer hull;
            hull.compute(points.data(), sizeof(btScalar) * 3, static_cast<int>(data->vertices.size()), 0, 0);
            auto shape = std::make_unique<btConvexHullShape>();
            for (int i = 0; i < hull.vertices.size(); ++i) {
                shape->addPoint(hull.vertices[i], false);
            }
            if (hull.vertices.size() == 0) {
                // Too few distinct points for a hull: keep them as they are.
                for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
                    shape->addPoint(btVector3(points[i], points[i + 1], points[i + 2]), false);
                }
            }
            shape->recalcLocalAabb();
            shape->setMargin(convexMargin(out.innerRadius));
            out.shape = std::move(shape);
            break;
        }
    }
    return out;
}

// ---- Building ----

btTransform PhysicsWorld::Impl::bodyPose(const Body& body) const {
    if (!body.compound && body.members.size() == 1) {
        return colliderPose(*body.members.front());
    }
    return poseOf(body.object->transform());
}

std::uint64_t PhysicsWorld::Impl::stampOf(const Body& body) const {
    std::uint64_t h = chainStamp(body.object->transform(), 0);
    if (body.compound) {
        for (const Collider* c : body.members) {
            h = chainStamp(c->gameObject().transform(), h);
        }
    }
    return h;
}

void PhysicsWorld::Impl::build(Body& body) {
    removeFromWorld(body);
    const bool wasNew = !body.bt;
    const bool wasDynamic = body.kind == BodyKind::Dynamic && !wasNew;
    if (body.rigidbody && body.kind != BodyKind::Trigger) {
        body.kind = body.rigidbody->followsTransform() ? BodyKind::Fixed : BodyKind::Dynamic;
    }
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<TriangleData>> meshes;
    btCollisionShape* root = nullptr;
    float innerRadius = std::numeric_limits<float>::max();
    body.memberScales.clear();
    body.memberLocals.clear();
    body.offset = Vec3(0);
    for (const Collider* c : body.members) {
        body.memberScales.push_back(c->gameObject().transform().lossyScale());
    }

    const bool lone = body.members.size() == 1 && &body.members.front()->gameObject() == body.object;
    body.compound = !body.members.empty() && !lone;
    if (lone) {
        const Collider& c = *body.members.front();
        // Exact triangles only where the mesh never moves under physics and never meets another mesh.
        const bool concave = body.kind == BodyKind::Fixed || body.kind == BodyKind::Static;
        BuiltShape built = makeShape(c, concave);
        if (built.shape) {
            root = built.shape.get();
            innerRadius = built.innerRadius;
            shapes.push_back(std::move(built.shape));
            if (built.mesh) {
                meshes.push_back(std::move(built.mesh));
            }
        }
        body.offset = centerOf(c) * c.gameObject().transform().lossyScale();
    } else if (body.compound) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.members.size()));
        const btTransform inverse = poseOf(body.object->transform()).inverse();
        for (const Collider* c : body.members) {
            BuiltShape built = makeShape(*c, false);
            const btTransform local = inverse * colliderPose(*c);
            body.memberLocals.push_back(local);
            // A member without a shape keeps its child index with an empty stand-in.
            btCollisionShape* child = built.shape.get();
            if (!child) {
                built.shape = std::make_unique<btEmptyShape>();
                child = built.shape.get();
            } else {
                innerRadius = std::min(innerRadius, built.innerRadius);
            }
            compound->addChildShape(local, child);
            shapes.push_back(std::move(built.shape));
            if (built.mesh) {
                meshes.push_back(std::move(built.mesh));
            }
        }
        root = compound.get();
        shapes.push_back(std::move(compound));
    }
    const bool shaped = root != nullptr;
    if (!root) {
        auto empty = std::make_unique<btEmptyShape>();
        root = empty.get();
        shapes.push_back(std::move(empty));
    }
    if (innerRadius == std::numeric_limits<float>::max()) {
        innerRadius = 0.1f;
    }

    if (wasNew) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, root);
        body.bt = btBodyPool.make(info);
        body.bt->setUserPointer(&body);
    } else {
        body.bt->setCollisionShape(root);
    }
    // The old shapes go only now that the body no longer points at them.
    body.shapes = std::move(shapes);
    body.meshes = std::move(meshes);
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
            group = body.rigidbody ? kBodyTriggerGroup : kStaticTriggerGroup;
            break;
    }
    if (!shaped) {
        group = 0;
    }
    if (body.kind != BodyKind::Dynamic) {
        // Before the flags: a mass of 0 is how Bullet marks a body static.
        bt.setMassProps(0, btVector3(0, 0, 0));
    }
    bt.setCollisionFlags(flags);

    const btTransform pose = bodyPose(body);
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);

    if (body.kind == BodyKind::Dynamic) {
        Rigidbody& rb = *body.rigidbody;
        bt.setCcdMotionThreshold(innerRadius * physics_tuning::kContinuousThreshold);
        bt.setCcdSweptSphereRadius(innerRadius * physics_tuning::kContinuousSweptRadius);
        bt.setSleepingThresholds(physics_tuning::kSleepLinearVelocity, physics_tuning::kSleepAngularVelocity);
        applySettings(body);
        if (!wasDynamic || body.velocityPending) {
            bt.setLinearVelocity(toBt(rb.velocity_) * bt.getLinearFactor());
            bt.setAngularVelocity(toBt(glm::radians(rb.angularVelocity_)) * bt.getAngularFactor());
        }
    } else {
        bt.setCcdMotionThreshold(0);
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
    }
    bt.updateInertiaTensor();

    world.addRigidBody(&bt, group, maskOf(group));
    body.inWorld = true;
    bt.activate(true);
    if (body.kind != BodyKind::Dynamic) {
        // For one step, so that its pairs with sleeping bodies are looked at.
        woken.push_back(&body);
    }
    body.velocityPending = false;
    body.needsBuild = false;
    body.settingsDirty = false;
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
    if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        // No collider: the inertia of a 0.1 m ball keeps it well behaved.
        inertia = btVector3(1, 1, 1) * (0.4f * rb.mass() * 0.01f);
    } else {
        shape->calculateLocalInertia(rb.mass(), inertia);
    }
    bt.setMassProps(rb.mass(), inertia);
    bt.updateInertiaTensor();
    bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(rb.useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
    bt.setDamping(bulletDamping(rb.drag(), lastStep), bulletDamping(rb.angularDrag(), lastStep));
    bt.setLinearVelocity(bt.getLinearVelocity() * bt.getLinearFactor());
    bt.setAngularVelocity(bt.getAngularVelocity() * bt.getAngularFactor());
    bt.activate(true);
}

// ---- Syncing ----

bool PhysicsWorld::Impl::shapeOutdated(const Body& body) const {
    for (std::size_t i = 0; i < body.members.size(); ++i) {
        const Vec3 scale = body.members[i]->gameObject().transform().lossyScale();
        if (glm::any(glm::greaterThan(glm::abs(scale - body.memberScales[i]), Vec3(kPoseEpsilon)))) {
            return true;
        }
    }
    if (body.compound) {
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
// rebuild takes it out of the world, which walks every pair there is, and drops lying on a pancake that
// shrinks onto the plate change size every step. Dynamic bodies (mass and swept radius follow the shape),
// triangle meshes and compounds are rebuilt.
bool PhysicsWorld::Impl::reshapeInPlace(Body& body) {
    const bool concave = body.kind == BodyKind::Fixed || body.kind == BodyKind::Static;
    if ((body.kind != BodyKind::Trigger && !concave) || body.compound || body.members.size() != 1 ||
        !body.inWorld) {
        return false;
    }
    const Collider& collider = *body.members.front();
    BuiltShape built = makeShape(collider, concave);
    if (!built.shape || built.mesh ||
        built.shape->getShapeType() != body.bt->getCollisionShape()->getShapeType()) {
        return false;
    }
    body.bt->setCollisionShape(built.shape.get());
    body.shapes.clear();
    body.shapes.push_back(std::move(built.shape));
    const Vec3 scale = collider.gameObject().transform().lossyScale();
    body.memberScales.assign(1, scale);
    body.offset = centerOf(collider) * scale;
    return true;
}

void PhysicsWorld::Impl::moved(Body& body) {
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
        body.activeBeforeStep = body.bt->isActive();
    }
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
            const Vec3 change = rb->pendingVelocityChange_ + rb->pendingImpulse_ / rb->mass();
            if (change != Vec3(0)) {
                bt.setLinearVelocity(bt.getLinearVelocity() + toBt(change) * bt.getLinearFactor());
            }
            bt.activate(true);
            body->activeBeforeStep = true;
        }
        rb->pendingForce_ = rb->pendingVelocityChange_ = rb->pendingImpulse_ = Vec3(0);
        rb->hasPending_ = false;
    }
    queuedPushes.clear();
}

void PhysicsWorld::Impl::settleWoken() {
    // Bullet would keep them awake for two seconds, testing every pair they have each step. What had
    // to wake has woken in this step; a body moved again is woken again.
    for (Body* body : woken) {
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
        if (!bt.isActive() && !body.activeBeforeStep) {
            continue;
        }
        const btTransform& pose = bt.getWorldTransform();
        const Quat rotation = toQuat(pose.getRotation());
        Transform& transform = body.object->transform();
        transform.setPosition(toVec(pose.getOrigin()) - rotation * body.offset);
        transform.setRotation(rotation);
        body.stamp = stampOf(body);
    }
}

// ---- Contacts ----

Collider* PhysicsWorld::Impl::memberFor(const Body& body, int childIndex) const {
    if (body.members.size() == 1) {
        return body.members.front();
    }
    if (body.compound && childIndex >= 0 && childIndex < static_cast<int>(body.members.size())) {
        return body.members[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

bool PhysicsWorld::Impl::refilled(const btPersistentManifold& manifold) {
    if (&manifold == pendingEnd && manifold.getNumContacts() != 0) {
        // Its emptying and this refill cancel out, as the slow path below would find (same pair, same
        // entry), down to forgetting the manifold that emptied before it.
        pendingEnd = nullptr;
        refilling = nullptr;
        return true;
    }
    settlePendingEnd();
    if (&manifold != refilling || !refillingEntry->pair->lingering || manifold.getNumContacts() == 0) {
        return false;
    }
    // Emptied and refilled in one go, as sphere pairs do every step: the same pair, touching on. Its
    // emptying was the last to put a pair on the lingering list, so it comes off again at once.
    refilling = nullptr;
    refillingEntry->live = true;
    refillingEntry->pair->manifolds++;
    refillingEntry->pair->lingering = false;
    if (!lingering.empty() && lingering.back() == refillingEntry->pair->key) {
        lingering.pop_back();
    }
    return true;
}

void PhysicsWorld::Impl::manifoldStarted(const btPersistentManifold& manifold, Body& a, Body& b) {
    if (manifold.getNumContacts() == 0 || (a.rigidbody && a.rigidbody == b.rigidbody)) {
        return;
    }
    refilling = nullptr;
    const btManifoldPoint& point = manifold.getContactPoint(0);
    Collider* ca = memberFor(a, point.m_index0);
    Collider* cb = memberFor(b, point.m_index1);
    if (!ca || !cb) {
        return;
    }
    const PairKey key = keyOf(ca, cb);
    const auto [pair, fresh] = pairs.try_emplace(key);
    PairState& state = pair->second;
    if (fresh) {
        state.key = key;
    }
    ManifoldEntry& entry = manifolds[&manifold];
    entry.pair = &state;
    entry.live = true;
    entry.simple = a.members.size() == 1 && b.members.size() == 1;
    if (state.manifolds++ > 0) {
        return;
    }
    if (state.lingering) {
        state.lingering = false;
        return;
    }
    events.push_back({EventType::CollisionEnter, key.a, key.b});
}

void PhysicsWorld::Impl::settlePendingEnd() {
    if (pendingEnd) {
        const btPersistentManifold& manifold = *pendingEnd;
        pendingEnd = nullptr;
        endManifold(manifold, *pendingEntry);
    }
}

void PhysicsWorld::Impl::manifoldEnded(const btPersistentManifold& manifold) {
    settlePendingEnd();
    ManifoldEntry* found = manifolds.find(&manifold);
    if (!found || !found->live) {
        return;
    }
    if (stepping && found->simple) {
        pendingEnd = &manifold;
        pendingEntry = found;
        return;
    }
    endManifold(manifold, *found);
}

void PhysicsWorld::Impl::endManifold(const btPersistentManifold& manifold, ManifoldEntry& entry) {
    entry.live = false;
    PairState& state = *entry.pair;
    if (--state.manifolds > 0) {
        return;
    }
    const PairKey key = state.key;
    // Some tests (sphere against sphere) clear their manifold and refill it in the same step, and a
    // rebuilt body loses its manifolds until the next step: a pair only ends when a step is over and no
    // manifold came back.
    // No collider leaves during a step, so only removals need to ask.
    if (stepping || (key.a->body_ && key.b->body_)) {
        if (!state.lingering) {
            state.lingering = true;
            lingering.push_back(key);
        }
        if (stepping) {
            refilling = &manifold;
            refillingEntry = &entry;
        }
    } else {
        pairs.erase(key);
    }
}

void PhysicsWorld::Impl::sweepLingering() {
    // Pairs that linger from hooks run after this sweep wait for the next step.
    sweeping.swap(lingering);
    for (const PairKey& key : sweeping) {
        const auto pair = pairs.find(key);
        if (pair != pairs.end() && pair->second.lingering) {
            pairs.erase(pair);
        }
    }
    sweeping.clear();
}

void PhysicsWorld::Impl::updateTriggers() {
    if (triggerBodies == 0) {
        return;
    }
    // The broadphase still holds the bounds dynamic bodies had before the step; the shapes are tested where
    // the step left them.
    world.updateAabbs();
    triggers.update(world, triggerChanges);
    for (const auto& change : triggerChanges) {
        // A trigger and the solid colliders of its own Rigidbody move as one and never report.
        const Rigidbody* rb = change.a->body_ ? change.a->body_->rigidbody : nullptr;
        if (rb && change.b->body_ && change.b->body_->rigidbody == rb) {
            continue;
        }
        const PairKey key = keyOf(change.a, change.b);
        events.push_back({change.began ? EventType::TriggerEnter : EventType::TriggerExit, key.a, key.b});
    }
    triggerChanges.clear();
}

namespace {

// The objects a collider's contacts are reported to: its own and its Rigidbody's.
void deliver(Collider& self, Collider& other, EventType type) {
    GameObject& otherObject = other.gameObject();
    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != receivers[0]) {
        receivers[1] = &rb->gameObject();
    }
    for (GameObject* receiver : receivers) {
        if (!receiver || !receiver->activeInHierarchy() || receiver->destroyed()) {
            continue;
        }
        // Index loop to the count at the start: hooks may add components.
        const std::size_t count = receiver->components().size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *receiver->components()[i];
            if (c.destroyed()) {
                continue;
            }
            switch (type) {
                case EventType::CollisionEnter:
                    c.onCollisionEnter(otherObject);
                    break;
                case EventType::TriggerEnter:
                    c.onTriggerEnter(otherObject);
                    break;
                case EventType::TriggerExit:
                    c.onTriggerExit(otherObject);
                    break;
            }
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::dispatchEvents() {
    dispatching = true;
    // Index loop: a hook may make a raycast that rebuilds bodies, but never adds events.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ContactEvent event = events[i];
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if (!a || !b) {
            continue;
        }
        deliver(*a, *b, event.type);
        if (event.a.get() && event.b.get()) {
            deliver(*b, *a, event.type);
        }
    }
    events.clear();
    dispatching = false;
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
    if (impl_->stepping) {
        return;
    }
    impl_->sync();
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

namespace {

// The nearest hit, with the compound child it struck.
struct NearestHit : btCollisionWorld::RayResultCallback {
    bool hitTriggers = true;
    int childIndex = -1;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) {
            return false;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || object->hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
    const float length = glm::length(ray.direction);
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(ray.origin.x) ||
        !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z)) {
        Log::error(
            "PhysicsWorld::raycast: the ray needs a finite origin and a non-zero direction; "
            "nothing is hit");
        return std::nullopt;
    }
    if (!(maxDistance > 0)) {
        return std::nullopt;
    }
    maxDistance = std::min(maxDistance, physics_tuning::kMaxRayDistance);
    syncTransforms();
    const Vec3 direction = ray.direction / length;
    const btVector3 from = toBt(ray.origin);
    const btVector3 to = toBt(ray.origin + direction * maxDistance);
    NearestHit hit;
    hit.hitTriggers = hitTriggers;
    hit.m_collisionFilterGroup = kQueryGroup;
    hit.m_collisionFilterMask = kAllGroups;
    impl_->world.rayTest(from, to, hit);
    if (!hit.hasHit()) {
        return std::nullopt;
    }
    const Body* body = bodyOf(hit.m_collisionObject);
    Collider* collider = body ? impl_->memberFor(*body, hit.childIndex) : nullptr;
    if (!collider) {
        return std::nullopt;
    }
    RaycastHit out;
    out.collider = collider;
    out.object = &collider->gameObject();
    out.distance = hit.m_closestHitFraction * maxDistance;
    out.point = ray.origin + direction * out.distance;
    Vec3 normal = toVec(hit.normal.normalized());
    if (glm::dot(normal, direction) > 0) {
        normal = -normal;
    }
    out.normal = normal;
    return out;
}

// ---- Component use ----

void PhysicsWorld::addCollider(Collider& collider) {
    Impl& impl = *impl_;
    collider.world_ = this;
    collider.serial_ = ++impl.nextSerial;
    Rigidbody* rb = impl.attachedRigidbodyFor(collider);
    if (collider.isTrigger()) {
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
    rigidbody.body_ = &body;
    // Colliders already live on this object and its children now move with this body.
    for (Collider* c : rigidbody.gameObject().getComponentsInChildren<Collider>()) {
        if (!c->body_ || impl.attachedRigidbodyFor(*c) != &rigidbody) {
            continue;
        }
        if (c->body_->kind == BodyKind::Trigger) {
            c->body_->rigidbody = &rigidbody;
            impl.removeFromWorld(*c->body_);
            c->body_->needsBuild = true;
            continue;
        }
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
    rigidbody.velocity_ = velocity(rigidbody);
    rigidbody.angularVelocity_ = glm::degrees(angularVelocity(rigidbody));
    std::erase(impl.queuedPushes, &rigidbody);
    rigidbody.pendingForce_ = rigidbody.pendingVelocityChange_ = rigidbody.pendingImpulse_ = Vec3(0);
    rigidbody.hasPending_ = false;
    impl.removeFromWorld(*body);
    rigidbody.body_ = nullptr;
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
        if (kind == BodyKind::Fixed) {
            rigidbody.velocity_ = Vec3(0);
            rigidbody.angularVelocity_ = Vec3(0);
        }
        impl_->removeFromWorld(*body);
        body->needsBuild = true;
        return;
    }
    body->settingsDirty = true;
}

void PhysicsWorld::pushQueued(Rigidbody& rigidbody) {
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
    return body && body->bt && !body->velocityPending ? Vec3(0) : rigidbody.velocity_;
}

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
    return body && body->inWorld && !body->bt->isActive();
}

}  // namespace engine
