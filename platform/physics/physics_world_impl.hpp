#pragma once

// The Bullet side of PhysicsWorld, shared by the files that implement it (the world and its step, bodies,
// shapes, contacts and queries). Not for use outside platform/physics.

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/block_pool.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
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
    // Velocities were set while the body could not take them; the build applies the Rigidbody's.
    bool velocityPending = false;
};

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

inline int maskOf(int group) {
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

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Folds v into the hash h.
inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}
inline Body* bodyOf(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

// Whether a trigger hook may hear of the body's overlaps.
bool hearsTriggers(const Body& body);

// A shape built for one collider, and the smallest distance from its centre to its surface.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<TriangleData> mesh;
    float innerRadius = 0;
};

// Everything a body's shape is made of: the root that Bullet sees, its parts, and the smallest inner radius
// of the parts (for continuous collision); shaped is false when no member gave a shape.
struct BodyShape {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<TriangleData>> meshes;
    btCollisionShape* root = nullptr;
    float innerRadius = std::numeric_limits<float>::max();
    bool shaped = false;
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

// Bullet's contact callbacks are process-wide: every live world is listed, and each hears of its own
// bodies' manifolds.
void listenForContacts(PhysicsWorld::Impl& world);
void stopListeningForContacts(PhysicsWorld::Impl& world);
// Bullet's narrowphase serves solid pairs only: its persistent manifolds cannot say when a trigger overlap
// ends, so TriggerOverlaps tests those pairs itself after the step.
void solidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

}  // namespace physics_detail

// The implementation files speak of these types and helpers unqualified.
using namespace physics_detail;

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
    // A body's shapes from its members, the members' scales and poses noted for shapeOutdated.
    BodyShape buildShape(Body& body) const;
    // Bullet's flags for the body's kind; the collision group it joins the world in (none unshaped).
    int applyKind(Body& body, bool shaped);
    // Pose, continuous collision and velocities, as the kind wants them.
    void applyMotion(Body& body, float innerRadius, bool wasDynamic);
    // Puts the body (back) into the world as its members and Rigidbody are now.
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
                                                 return body && hearsTriggers(*body);
                                             }};
    std::vector<physics_detail::TriggerOverlaps::Change> triggerChanges;
    int triggerBodies = 0;
    std::vector<ContactEvent> events;
    std::uint64_t nextSerial = 0;
    bool stepping = false;
    bool dispatching = false;
};

}  // namespace engine
