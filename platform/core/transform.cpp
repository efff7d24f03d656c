/*
 * Keeps a tree of local poses and derives world values from it on demand. Local setters store a
 * value and mark the cached world values of the transform and its descendants stale; each cached
 * getter then recomputes from the parent's value and clears its own stale bit. World setters
 * convert into the parent's space and end in the local setters, so both kinds of change invalidate
 * the same way. The const getters write the mutable caches without a lock, so even reads from two
 * threads would conflict.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace engine {

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(const Quat& q) {
    // Matrix and rotation products here assume a unit quaternion, so rounding from repeated turns
    // is removed on every store.
    localRotation_ = glm::normalize(q);
    changed();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    changed();
}

void Transform::invalidateWorld() {
    // Stopping needs every bit set, not just one. Each cached getter fills the parent's value
    // before its own, so a transform with nothing cached has no descendant with anything cached.
    // If only the rotation was read, a child may hold one too and the walk must go on.
    if (stale_ == StaleAll) {
        return;
    }
    stale_ = StaleAll;
    for (Transform* child : children_) {
        child->invalidateWorld();
    }
}

Mat4 Transform::localToWorldMatrix() const {
    if (stale_ & StaleMatrix) {
        // Scale applies first, then rotation, then translation: with scale 2, no turn and position
        // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        stale_ &= ~StaleMatrix;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    if (stale_ & StaleInverse) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        stale_ &= ~StaleInverse;
    }
    return worldInverse_;
}

Vec3 Transform::position() const {
    // Needs only the parent's matrix, so a transform that moves often does not rebuild its own
    // just to report where it is.
    return parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::setPosition(const Vec3& p) {
    // With an unturned, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as
    // (2, 0, 0).
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

Quat Transform::rotation() const {
    if (stale_ & StaleRotation) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        stale_ &= ~StaleRotation;
    }
    return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
    // Solves parent * local = q for local, the reverse of the product in rotation().
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

std::uint64_t Transform::worldVersion() const {
    // Shared by every transform, so a number is never handed out twice.
    static std::uint64_t lastHandedOut = 0;
    if (stale_ & StaleVersion) {
        if (parent_) {
            // A child's value may only be current where its parent's is: a change above stops its walk
            // down at a parent that is already stale.
            parent_->worldVersion();
        }
        // Incremented before use, so a returned number is at least 1 and 0 can stand for "not read
        // yet".
        worldVersion_ = ++lastHandedOut;
        stale_ &= ~StaleVersion;
    }
    return worldVersion_;
}

Vec3 Transform::lossyScale() const {
    if (stale_ & StaleScale) {
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        stale_ &= ~StaleScale;
    }
    return worldScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 direction = worldPoint - position();
    // A point at the transform's own position gives no direction to face, so the rotation is kept.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    setRotation(lookRotation(direction, worldUp));
}

void Transform::translate(const Vec3& delta, Space space) {
    // In Self space the delta is turned but not scaled, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat turn = eulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's; swapping the sides swaps the meaning.
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) {
        return;
    }
    const Quat turn = angleAxis(degrees, axis);
    // Swings the offset from the point: half a turn about the y axis through the origin takes (1,
    // 0, 0) to (-1, 0, 0). The same turn is then applied to the rotation.
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // Without a slash, npos makes head the whole path.
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().destroyed() || c->gameObject().name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return c;
        }
        // Siblings may share a name, so a dead end below one match moves on to the next instead of
        // giving up.
        if (Transform* found = c->find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as its own child; setParent relies on that to refuse
    // itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::detachChild(Transform* child) {
    // Leaves the child's parent_ untouched; setParent replaces it right after.
    std::erase(children_, child);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A loop in the chain would keep root() and the other parent walks from ever ending.
    if (parent && parent->isChildOf(*this)) {
        Log::error("Transform::setParent: '" + parent->gameObject().name() + "' is '" + owner_.name() +
                   "' or one of its children; the parent is left unchanged");
        return;
    }
    // Read before relinking, while the old parent chain still defines them.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        parent_->detachChild(this);
    }
    parent_ = parent;
    // Done before joining the new parent's list, because the early stop in invalidateWorld allows
    // no cached child under a wholly stale parent.
    invalidateWorld();
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 3 is stored as 2. An axis where the parent's
        // scale is 0 cannot be divided, so it takes the world scale as it is.
        setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // When the local values are kept no setter has run, so this is what moves version() for the
    // new parent.
    changed();
    owner_.updateHierarchyActive();
}

}  // namespace engine
