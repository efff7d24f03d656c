#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/physics_types.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct Body;
}

// Base of the 3D colliders. A live collider (enabled, on an active object) takes part in the runtime's
// PhysicsWorld; without one it logs a warning and does nothing. It moves with the nearest live Rigidbody
// on its object or a parent; without one it is static, yet still follows its transform when that moves.
// Its size takes the object's world scale (see each shape for non-uniform scale).
class Collider : public Component {
public:
    enum class Shape { Sphere, Box, Capsule, Mesh };

    ~Collider() override;

    Shape shape() const { return shape_; }
    // A trigger reports overlaps (onTriggerEnter/Exit) and never pushes anything. Overlaps are only
    // reported when at least one side has a Rigidbody (kinematic or frozen count).
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // The Rigidbody this collider moves with; nullptr for a static collider or one not in a world.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    // Subclasses call this when a size, centre or mesh changes.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    Shape shape_;
    bool trigger_ = false;
    PhysicsWorld* world_ = nullptr;
    physics_detail::Body* body_ = nullptr;
    std::uint64_t serial_ = 0;
};

// A sphere. Under non-uniform scale the radius takes the largest absolute axis scale.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vec3& center = {0, 0, 0});
    float radius() const { return radius_; }
    // A negative radius is refused with an error.
    void setRadius(float radius);
    // Offset from the object's origin, in its local (scaled) space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

private:
    float radius_;
    Vec3 center_;
};

// A box, scaled exactly on each axis.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(const Vec3& size = {1, 1, 1}, const Vec3& center = {0, 0, 0});
    // Full edge lengths in the object's local space.
    const Vec3& size() const { return size_; }
    // A negative edge is refused with an error.
    void setSize(const Vec3& size);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

private:
    Vec3 size_;
    Vec3 center_;
};

// A capsule along one local axis. height is the full length including both caps (never less than
// 2 * radius). Under non-uniform scale the length takes the scale of its axis and the radius the larger
// of the other two.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis axis = Axis::Y,
                             const Vec3& center = {0, 0, 0});
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Axis axis() const { return axis_; }
    void setAxis(Axis axis);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

private:
    float radius_;
    float height_;
    Axis axis_;
    Vec3 center_;
};

// A mesh, shared between colliders without copying. On a static, kinematic or fully frozen body it is
// the exact triangle mesh; on a dynamic body, in a trigger or beside other colliders on one body it is
// the mesh's convex hull. A mesh whose indices are not whole triangles or point past the vertices is
// refused with an error, and the collider then has no shape.
class MeshCollider : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const MeshData> mesh = nullptr);
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const MeshData> mesh);

private:
    std::shared_ptr<const MeshData> mesh_;
};

}  // namespace engine
