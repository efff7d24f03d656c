/*
 * Builds the Bullet shape for one collider, with the object's world scale baked into its
 * dimensions or points. Each case also yields innerRadius, a measure of how thin the shape is,
 * from which boxes and hulls derive their collision margin. Meshes become either a triangle mesh,
 * whose data travels with the result, or a convex hull. A mesh without vertices or indices leaves
 * the shape null, so callers must check for that.
 */
#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics_world_impl.hpp"

namespace engine {
namespace {

// Shapes never shrink below this, so a collider scaled to 0 by a pop-in tween stays valid.
constexpr float kMinExtent = 1e-4f;
constexpr float kMaxConvexMargin = 0.04f;
constexpr float kMinConvexMargin = 0.0005f;
constexpr float kConvexMarginShare = 0.1f;
// Mirroring is dropped here, since primitives are symmetric and Bullet needs positive sizes.
Vec3 absScale(const Vec3& s) {
    return {std::max(std::abs(s.x), kMinExtent), std::max(std::abs(s.y), kMinExtent),
            std::max(std::abs(s.z), kMinExtent)};
}

float convexMargin(float smallestHalfExtent) {
    // A half extent of 0.1 gives a margin of 0.01; 0.5 would give 0.05 and is capped at 0.04;
    // 0.001 would give 0.0001 and is raised to 0.0005.
    return std::clamp(smallestHalfExtent * kConvexMarginShare, kMinConvexMargin, kMaxConvexMargin);
}

}  // namespace

// ---- Shapes ----

BuiltShape PhysicsWorld::Impl::makeShape(const Collider& collider, bool concave) const {
    const Vec3 scale = absScale(collider.gameObject().transform().lossyScale());
    BuiltShape out;
    switch (collider.shape()) {
        case Collider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2)
            // becomes 1.5.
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
            // btBoxShape takes the margin out of its inner box, so the outer size stays the same;
            // the margin has to stay well below the thinnest half extent.
            shape->setMargin(convexMargin(out.innerRadius));
            out.shape = std::move(shape);
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = static_cast<int>(capsule.axis());
            const float axisScale = scale[axis];
            // The two axes across the capsule: for axis 1 these are 2 and 0. The Axis values must
            // therefore match the component order of Vec3.
            const float radialScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = std::max(capsule.radius() * radialScale, kMinExtent);
            // The collider's height includes the caps while Bullet wants just the part between
            // them. Height 2 with radius 0.5 leaves a cylinder of 1; height 0.6 is raised to 1 and
            // leaves 0, a sphere.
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
                // Uses the signed scale, not absScale, so a mirrored object gets a mirrored mesh.
                const Vec3 p = v * collider.gameObject().transform().lossyScale();
                points.insert(points.end(), {p.x, p.y, p.z});
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            const Vec3 half = (high - low) * 0.5f;
            // Half the thinnest side of the scaled bounds; the floor keeps a flat mesh, such as a
            // ground plane, above zero.
            out.innerRadius = std::max(std::min({half.x, half.y, half.z}), kMinExtent);
            if (concave) {
                auto mesh = std::make_unique<TriangleData>();
                mesh->vertices = std::move(points);
                mesh->indices.assign(data->indices.begin(), data->indices.end());
                // Bullet keeps pointers into these vectors instead of copying them, so the
                // TriangleData must outlive the shape and its vectors must not be resized. Moving
                // the unique_ptr into the result leaves their addresses unchanged.
                mesh->array = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), 3 * sizeof(int),
                    static_cast<int>(data->vertices.size()), mesh->vertices.data(), 3 * sizeof(btScalar));
                out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
                out.mesh = std::move(mesh);
                break;
            }
            btConvexHullComputer hull;
            // The hull drops interior points, so the shape holds fewer vertices to test; the two
            // zeros ask for no shrinking.
            hull.compute(points.data(), sizeof(btScalar) * 3, static_cast<int>(data->vertices.size()), 0, 0);
            auto shape = std::make_unique<btConvexHullShape>();
            for (int i = 0; i < hull.vertices.size(); ++i) {
                // Passing false puts off the bounds update, which recalcLocalAabb then does once
                // after the last point.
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

}  // namespace engine
