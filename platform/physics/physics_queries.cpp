/*
 * Casts a ray through the Bullet world and turns the nearest hit into a collider, distance, point
 * and normal. The ray is checked and clamped, syncTransforms runs, and then Bullet feeds a
 * callback that keeps just the closest accepted hit. The struck body and child index are resolved
 * through memberFor, and a hit that resolves to no collider counts as a miss.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace engine {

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
        // Bullet passes over hits beyond m_closestHitFraction, so lowering it here makes the last
        // recorded hit the nearest.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // For a compound this index is the child; for a lone mesh it is a triangle, which
        // memberFor ignores because a single member is returned first.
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
    // Written as a negated comparison so that a NaN length is rejected too.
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
    // The fraction is of the clamped ray: 0.25 of a 40-unit ray is 10 units, however long the
    // caller's direction was.
    out.distance = hit.m_closestHitFraction * maxDistance;
    out.point = ray.origin + direction * out.distance;
    Vec3 normal = toVec(hit.normal.normalized());
    // The reported normal faces back along the ray, even when a surface is struck from behind.
    if (glm::dot(normal, direction) > 0) {
        normal = -normal;
    }
    out.normal = normal;
    return out;
}

}  // namespace engine
