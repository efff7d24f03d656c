#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

class Collider;

namespace physics_detail {

// The overlaps of trigger colliders with other colliders, decided from the shapes where they stand at the
// end of each step. Bullet's persistent manifolds cannot tell this: they keep the points found in earlier
// steps (a box that slid through a trigger keeps its entry point, only deeper) and drop them when the
// broadphase lets the pair go, steps after the shapes parted. Internal to the physics world.
class TriggerOverlaps {
public:
    // The collider that a shape of a collision object belongs to (childIndex is the compound child, or -1);
    // nullptr when it names none.
    using ColliderAt = std::function<Collider*(const btCollisionObject& object, int childIndex)>;
    // The collision object a collider is simulated in; nullptr while it is out of the world.
    using ObjectOf = std::function<const btCollisionObject*(const Collider& collider)>;
    // Whether anything on the object hears of its trigger overlaps; pairs that nobody hears of are not
    // tested (an overlap found once a listener arrives begins then).
    using Heard = std::function<bool(const btCollisionObject& object)>;

    struct Change {
        Collider* a;
        Collider* b;
        bool began;
    };

    TriggerOverlaps(ColliderAt colliderAt, ObjectOf objectOf, Heard heard);

    // Whether the object was awake when the step began, so may have moved in it though it sleeps now. Kept
    // on the object itself: the update asks it of nearly every broadphase pair, and tells a resting pair
    // from its two objects alone.
    static void setAwakeBeforeStep(btCollisionObject& object, bool awake);
    static bool awakeBeforeStep(const btCollisionObject& object);

    // Tests the shapes of every broadphase pair with a trigger (a body without contact response) of which
    // one side may have moved and one side is heard, and appends the overlaps that began or ended since the
    // last call: first the beginnings in broadphase order, then the ends in the order those overlaps began. A
    // pair of which neither side moved keeps its overlap. The broadphase bounds must be where the bodies are.
    void update(btCollisionWorld& world, std::vector<Change>& changes);

    // The collider left the world: its overlaps end without a report.
    void forget(const Collider& collider);

private:
    struct Key {
        const Collider* a;
        const Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Overlap {
        Collider* a;
        Collider* b;
        // The last update that found it.
        std::uint64_t seen = 0;
        // When it began, among all overlaps.
        std::uint64_t order = 0;
    };

    void testPair(btCollisionWorld& world, btCollisionObject& first, btCollisionObject& second,
                  std::vector<Change>& changes);
    bool moved(const Collider& collider) const;

    ColliderAt colliderAt_;
    ObjectOf objectOf_;
    Heard heard_;
    std::unordered_map<Key, Overlap, KeyHash> overlaps_;
    std::uint64_t pass_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace physics_detail
}  // namespace engine
