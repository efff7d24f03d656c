/*
 * Holds the settings of the 3D collider shapes, checks them, and tells the PhysicsWorld when they
 * change. onEnable() finds the world and registers there; the world then sets body_, and a
 * collider counts as live while both world_ and body_ are set. Setters store the value first and
 * then report it, because the world reads the collider again when it rebuilds the body. On a
 * collider that is not live they just store, and the value is picked up at registration.
 */
#include "platform/physics/collider.hpp"

#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/runtime/runtime.hpp"

namespace engine {

namespace {

const char* shapeName(Collider::Shape shape) {
    switch (shape) {
        case Collider::Shape::Sphere:
            return "SphereCollider";
        case Collider::Shape::Box:
            return "BoxCollider";
        case Collider::Shape::Capsule:
            return "CapsuleCollider";
        case Collider::Shape::Mesh:
            return "MeshCollider";
    }
    return "Collider";
}

// NaN fails the comparison and infinity fails isfinite, so both are refused along with negative
// values. Zero passes.
bool validLength(float value) {
    return value >= 0 && std::isfinite(value);
}

// Whole triangles whose indices stay inside the vertices; the reason otherwise.
const char* meshFault(const MeshData& mesh) {
    // Seven indices leave a remainder of 1 and are refused; an empty list passes.
    if (mesh.indices.size() % 3 != 0) {
        return "its index count is not a multiple of 3";
    }
    for (std::uint32_t index : mesh.indices) {
        // With 4 vertices the highest valid index is 3.
        if (index >= mesh.vertices.size()) {
            return "an index points past the vertices";
        }
    }
    for (const Vec3& v : mesh.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "a vertex is not finite";
        }
    }
    return nullptr;
}

bool validSize(const Vec3& size) {
    return validLength(size.x) && validLength(size.y) && validLength(size.z);
}

// Constructor arguments have no object to name yet.
float checkedLength(float value, float fallback, const char* what) {
    if (validLength(value)) {
        return value;
    }
    Log::error(std::string(what) + " refused; give 0 or more. The default " + std::to_string(fallback) +
               " is used");
    return fallback;
}

}  // namespace

Collider::~Collider() {
    // The world's body keeps a plain pointer to this collider, which must go before the memory
    // does. After onDisable() body_ is already null and nothing happens here.
    if (world_ && body_) {
        world_->removeCollider(*this);
    }
}

void Collider::setTrigger(bool trigger) {
    // An unchanged flag must not reach the world, where each report takes the body out and has it
    // rebuilt.
    if (trigger == trigger_) {
        return;
    }
    trigger_ = trigger;
    if (world_ && body_) {
        world_->colliderChanged(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ && body_ ? world_->attachedRigidbody(*this) : nullptr;
}

void Collider::onEnable() {
    world_ = runtime().system<PhysicsWorld>();
    // world_ stays null here, so later setters and onDisable() pass the world by.
    if (!world_) {
        Log::warning(std::string(shapeName(shape_)) + " on '" + gameObject().name() +
                     "' takes no part in physics: the runtime has no PhysicsWorld. Add one with "
                     "runtime.addSystem(std::make_unique<PhysicsWorld>()) before the scene loads");
        return;
    }
    world_->addCollider(*this);
}

void Collider::onDisable() {
    if (world_ && body_) {
        world_->removeCollider(*this);
    }
}

void Collider::shapeChanged() {
    if (world_ && body_) {
        world_->colliderChanged(*this);
    }
}

SphereCollider::SphereCollider(float radius, const Vec3& center)
    : Collider(Shape::Sphere),
      radius_(checkedLength(radius, 0.5f, "SphereCollider radius")),
      center_(center) {}

void SphereCollider::setRadius(float radius) {
    if (!validLength(radius)) {
        Log::error("SphereCollider on '" + gameObject().name() + "': radius refused; give 0 or more");
        return;
    }
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center)
    : Collider(Shape::Box), size_(size), center_(center) {
    // Runs after size_ was set from the argument, so a refusal replaces the whole size, not just
    // the bad edge. The centre is kept.
    if (!validSize(size)) {
        Log::error("BoxCollider size refused; give edges of 0 or more. The default (1, 1, 1) is used");
        size_ = Vec3(1);
    }
}

// One bad edge refuses all three: (2, -1, 2) leaves the old size as it was and causes no rebuild.
void BoxCollider::setSize(const Vec3& size) {
    if (!validSize(size)) {
        Log::error("BoxCollider on '" + gameObject().name() + "': size refused; give edges of 0 or more");
        return;
    }
    size_ = size;
    shapeChanged();
}

void BoxCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, const Vec3& center)
    : Collider(Shape::Capsule),
      radius_(checkedLength(radius, 0.5f, "CapsuleCollider radius")),
      height_(checkedLength(height, 2.0f, "CapsuleCollider height")),
      axis_(axis),
      center_(center) {}

void CapsuleCollider::setRadius(float radius) {
    if (!validLength(radius)) {
        Log::error("CapsuleCollider on '" + gameObject().name() + "': radius refused; give 0 or more");
        return;
    }
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!validLength(height)) {
        Log::error("CapsuleCollider on '" + gameObject().name() + "': height refused; give 0 or more");
        return;
    }
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setAxis(Axis axis) {
    axis_ = axis;
    shapeChanged();
}

void CapsuleCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

MeshCollider::MeshCollider(std::shared_ptr<const MeshData> mesh) : Collider(Shape::Mesh) {
    // Null is accepted and means no shape. A refused mesh leaves mesh_ null too; nothing is
    // reported, since a collider under construction has no body yet.
    if (mesh && meshFault(*mesh)) {
        Log::error(std::string("MeshCollider: mesh refused because ") + meshFault(*mesh) +
                   "; give three in-range indices per triangle");
        return;
    }
    mesh_ = std::move(mesh);
}

// Unlike the size setters, a refusal here does not keep the old value: the previous mesh is
// dropped. shapeChanged() therefore runs on both paths, so that the body loses the old shape as
// well.
void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
    if (mesh && meshFault(*mesh)) {
        Log::error("MeshCollider on '" + gameObject().name() + "': mesh refused because " + meshFault(*mesh) +
                   "; the collider has no shape until a valid mesh is given");
        mesh_ = nullptr;
    } else {
        mesh_ = std::move(mesh);
    }
    shapeChanged();
}

}  // namespace engine
