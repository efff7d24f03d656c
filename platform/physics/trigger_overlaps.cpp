#include "platform/physics/trigger_overlaps.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine::physics_detail {

namespace {

// The compound children of the two objects whose shapes reach into each other, first object's child first.
struct PenetratingChildren : btCollisionWorld::ContactResultCallback {
    explicit PenetratingChildren(const btCollisionObject& first) : first(&first) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* /*wrap1*/, int /*part1*/,
                             int index1) override {
        // Touching is not overlapping: a shape resting flush against a trigger is outside it.
        if (point.getDistance() < 0) {
            const bool swapped = wrap0->getCollisionObject() != first;
            children.emplace_back(swapped ? index1 : index0, swapped ? index0 : index1);
        }
        return 0;
    }

    const btCollisionObject* first;
    std::vector<std::pair<int, int>> children;
};

bool isTrigger(const btCollisionObject& object) {
    return !object.hasContactResponse();
}

// Bullet leaves the second user index to us; a fresh object holds -1.
constexpr int kAwakeBeforeStep = 1;

// Whether the object was awake, so may have moved, since the last update.
bool mayHaveMoved(const btCollisionObject& object) {
    return object.isActive() || TriggerOverlaps::awakeBeforeStep(object);
}

// The broadphase keeps a pair for a while after the bounds parted; shapes whose bounds do not meet
// cannot overlap, and the shape test is the costly part.
bool boundsMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
}

}  // namespace

std::size_t TriggerOverlaps::KeyHash::operator()(const Key& k) const {
    const auto a = reinterpret_cast<std::uintptr_t>(k.a);
    const auto b = reinterpret_cast<std::uintptr_t>(k.b);
    return static_cast<std::size_t>(a * 0x9e3779b97f4a7c15ULL ^ (b + (a << 6) + (a >> 2)));
}

TriggerOverlaps::TriggerOverlaps(ColliderAt colliderAt, ObjectOf objectOf, Heard heard)
    : colliderAt_(std::move(colliderAt)), objectOf_(std::move(objectOf)), heard_(std::move(heard)) {}

void TriggerOverlaps::setAwakeBeforeStep(btCollisionObject& object, bool awake) {
    object.setUserIndex2(awake ? kAwakeBeforeStep : 0);
}

bool TriggerOverlaps::awakeBeforeStep(const btCollisionObject& object) {
    return object.getUserIndex2() == kAwakeBeforeStep;
}

void TriggerOverlaps::update(btCollisionWorld& world, std::vector<Change>& changes) {
    ++pass_;
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        // Cheapest and most selective test first: most pairs have a trigger, and most lie still.
        if ((mayHaveMoved(*a) || mayHaveMoved(*b)) && (isTrigger(*a) || isTrigger(*b)) &&
            boundsMeet(*pairs[i].m_pProxy0, *pairs[i].m_pProxy1) && (heard_(*a) || heard_(*b))) {
            testPair(world, *a, *b, changes);
        }
    }
    // An overlap not found again has ended, unless neither side moved (the broadphase may have let a
    // resting pair go). Ends are reported in the order the overlaps began, the same on every run.
    std::vector<std::pair<std::uint64_t, Change>> ended;
    for (auto it = overlaps_.begin(); it != overlaps_.end();) {
        const Overlap& overlap = it->second;
        if (overlap.seen != pass_ && (moved(*overlap.a) || moved(*overlap.b))) {
            ended.push_back({overlap.order, {overlap.a, overlap.b, false}});
            it = overlaps_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(ended.begin(), ended.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [order, change] : ended) {
        changes.push_back(change);
    }
}

void TriggerOverlaps::testPair(btCollisionWorld& world, btCollisionObject& first, btCollisionObject& second,
                               std::vector<Change>& changes) {
    PenetratingChildren found(first);
    world.contactPairTest(&first, &second, found);
    for (const auto& [childA, childB] : found.children) {
        Collider* a = colliderAt_(first, childA);
        Collider* b = colliderAt_(second, childB);
        if (!a || !b || a == b) {
            continue;
        }
        const Key key = a < b ? Key{a, b} : Key{b, a};
        const auto [entry, fresh] = overlaps_.try_emplace(key, Overlap{a, b, 0, nextOrder_});
        if (fresh) {
            ++nextOrder_;
            changes.push_back({a, b, true});
        }
        entry->second.seen = pass_;
    }
}

bool TriggerOverlaps::moved(const Collider& collider) const {
    const btCollisionObject* object = objectOf_(collider);
    // Out of the world: it can no longer overlap anything.
    return !object || mayHaveMoved(*object);
}

void TriggerOverlaps::forget(const Collider& collider) {
    std::erase_if(overlaps_, [&](const auto& entry) {
        return entry.first.a == &collider || entry.first.b == &collider;
    });
}

}  // namespace engine::physics_detail
