#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of one object relative to its parent. Part of its GameObject; never
// created on its own. World values are computed from the parent chain when first read and kept until
// this transform or a parent changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    // Product of the scales up the chain; exact while no parent is rotated and non-uniformly scaled.
    Vec3 lossyScale() const;

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Turns forward towards the point, keeping up as close to worldUp as it can.
    void lookAt(const Vec3& worldPoint, const Vec3& worldUp = kUp);
    void translate(const Vec3& delta, Space space = Space::Self);
    // Euler degrees; in Self space about the local axes.
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept. A parent that is this
    // transform or one of its children is refused with a log line.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr when index is out of range.
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'; nullptr when absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;

    // Bumped on every change of this transform's own values (not its parents').
    std::uint64_t version() const { return version_; }
    // A number that is new whenever this transform's world values may have changed since it was last
    // read: a change of its own values or a parent's, or a new parent. Costs no walk up the parents
    // while nothing above changed, so it is cheap to ask every frame of many objects.
    std::uint64_t worldVersion() const;

private:
    friend class GameObject;
    friend class Scene;
    void detachChild(Transform* child);
    void changed() {
        ++version_;
        invalidateWorld();
    }
    // Marks the world values of this transform and everything below it as stale. A stale value's
    // children are stale too (a value is computed from its parent's), so the walk stops at one.
    void invalidateWorld();

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;

    enum Stale : std::uint8_t {
        StaleMatrix = 1 << 0,
        StaleInverse = 1 << 1,
        StaleRotation = 1 << 2,
        StaleScale = 1 << 3,
        StaleVersion = 1 << 4,
        StaleAll = 0x1F
    };
    mutable std::uint8_t stale_ = StaleAll;
    mutable Mat4 world_{1.0f};
    mutable Mat4 worldInverse_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable std::uint64_t worldVersion_ = 0;
};

}  // namespace engine
