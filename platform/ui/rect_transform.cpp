/*
 * Keeps two records of an element's place in step: the anchored position and the Transform's local
 * x and y, which other code may move directly. A pull turns such a move into a new anchored
 * position, and a push writes the Transform from the anchors. The placed fields remember the last
 * push, so a pull can tell that something moved. Screen queries lay out the ancestors first,
 * because the world matrix depends on them; the laid-out variants rely on that having been done.
 */
#include "platform/ui/rect_transform.hpp"

#include <cmath>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace engine {

namespace {

// The root canvas on this very object, if any: it owns the object's placement.
Canvas* ownRootCanvas(const GameObject& object) {
    Canvas* canvas = object.getComponent<Canvas>();
    return canvas && canvas->isRoot() ? canvas : nullptr;
}

// Lays out the chain of ancestors from the top down, so world matrices below them are current.
void layoutAncestors(const Transform& t) {
    // Parents can only be followed upwards, so the chain is collected first and then walked in
    // reverse.
    std::vector<const Transform*> chain;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        chain.push_back(p);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject& object = (*it)->gameObject();
        if (Canvas* canvas = ownRootCanvas(object)) {
            canvas->place();
        } else if (auto* rect = object.getComponent<RectTransform>()) {
            rect->layout();
        }
    }
}

}  // namespace

void RectTransform::setAnchorMin(Vec2 anchor) {
    // As in the other setters that pull, a direct move is taken up first; the push would otherwise
    // overwrite it.
    pullTransformMove();
    anchorMin_ = anchor;
    pushToTransform();
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    pullTransformMove();
    anchorMax_ = anchor;
    pushToTransform();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    pullTransformMove();
    anchorMin_ = min;
    anchorMax_ = max;
    pushToTransform();
}

void RectTransform::setPivot(Vec2 pivot) {
    pullTransformMove();
    pivot_ = pivot;
    pushToTransform();
}

Vec2 RectTransform::anchoredPosition() {
    pullTransformMove();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    // No pull here: the new position replaces a pending direct move anyway.
    anchoredPosition_ = position;
    pushToTransform();
}

void RectTransform::setSizeDelta(Vec2 size) {
    pullTransformMove();
    sizeDelta_ = size;
    pushToTransform();
}

Rect RectTransform::rect() const {
    if (Canvas* canvas = ownRootCanvas(gameObject())) {
        return canvas->rect();
    }
    return rectIn(parentRect());
}

Rect RectTransform::rectIn(const Rect& parent) const {
    // In a 200x100 parent, anchors (0, 0) to (1, 0) with sizeDelta (-20, 30) give 180x30; a
    // centred pivot puts min at (-90, -15).
    const Vec2 size = parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) {
        return {};
    }
    const GameObject& object = parent->gameObject();
    if (const auto* rect = object.getComponent<RectTransform>()) {
        return rect->rect();
    }
    if (Canvas* canvas = ownRootCanvas(object)) {
        return canvas->rect();
    }
    return {};
}

Vec2 RectTransform::anchorPointIn(const Rect& parent) const {
    // For that same parent with its min at (-100, -50), the anchor point is (0, -50).
    return parent.min + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::pullTransformMoveIn(const Rect* parent) {
    // Before the first placement there is nothing to compare with, so the Transform's initial x
    // and y are ignored and the next push overwrites them.
    if (!placed_) {
        return;
    }
    const Vec3& local = transform().localPosition();
    if (transform().parent() != placedParent_) {
        // Moved to another parent: its local position is now measured in the new parent's space.
        anchoredPosition_ = Vec2(local) - (parent ? anchorPointIn(*parent) : anchorPoint());
        placed_ = false;
    } else if (local.x != placedLocal_.x || local.y != placedLocal_.y) {
        // Measured from the anchor point of the last placement, so a parent resize since then is
        // not mistaken for part of the move. Placed at 30 from anchor 10 and moved to 45, the
        // element gets 35; if the anchor is now 15, the next push puts it at 50.
        anchoredPosition_ = Vec2(local) - placedAnchor_;
        placedLocal_ = Vec2(local);
    }
}

void RectTransform::pushToTransform() {
    // Canvas::place() owns this Transform, and writing here would fight with it.
    if (ownRootCanvas(gameObject())) {
        return;
    }
    placeIn(parentRect());
}

void RectTransform::placeIn(const Rect& parent) {
    const Vec2 anchor = anchorPointIn(parent);
    const Vec2 target = anchor + anchoredPosition_;
    const Vec3& local = transform().localPosition();
    // Only a real change touches the Transform, so its version means something to caches.
    if (local.x != target.x || local.y != target.y) {
        transform().setLocalPosition({target.x, target.y, local.z});
    }
    placed_ = true;
    placedParent_ = transform().parent();
    placedLocal_ = target;
    placedAnchor_ = anchor;
}

void RectTransform::layout() {
    pullTransformMove();
    pushToTransform();
}

void RectTransform::layoutIn(const Rect& parent) {
    pullTransformMoveIn(&parent);
    placeIn(parent);
}

bool RectTransform::screenToLocal(Vec2 screen, Vec2& local) {
    layoutAncestors(transform());
    layout();
    return laidOutScreenToLocal(screen, local);
}

bool RectTransform::containsLaidOutPoint(Vec2 screen, const Rect& rect) const {
    Vec2 local;
    return laidOutScreenToLocal(screen, local) && rect.contains(local);
}

bool RectTransform::laidOutScreenToLocal(Vec2 screen, Vec2& local) const {
    // Only the plane of the element matters on screen: invert its 2D affine part.
    const Mat4 m = transform().localToWorldMatrix();
    const Vec2 ax(m[0][0], m[0][1]);
    const Vec2 ay(m[1][0], m[1][1]);
    const Vec2 origin(m[3][0], m[3][1]);
    // Solves d = local.x * ax + local.y * ay by determinants. At scale 2 without rotation det is
    // 4, and d = (10, 6) maps to (5, 3). An axis scaled to zero makes det zero and has no inverse.
    const float det = ax.x * ay.y - ay.x * ax.y;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
        return false;
    }
    const Vec2 d = screen - origin;
    local = {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) {
    Vec2 local;
    return screenToLocal(screen, local) && rect().contains(local);
}

std::array<Vec2, 4> RectTransform::screenCorners() {
    layoutAncestors(transform());
    layout();
    const Rect r = rect();
    const Mat4 m = transform().localToWorldMatrix();
    const std::array<Vec2, 4> local{r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    std::array<Vec2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = Vec2(m * Vec4(local[i], 0, 1));
    }
    return out;
}

Rect RectTransform::screenRect() {
    const auto corners = screenCorners();
    // Starts from a corner, not from zero, which would stretch the box to the screen origin.
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}

TweenHandle tweenSize(Tweens& tweens, RectTransform& rect, Vec2 to, float duration) {
    // The callbacks hold rect by reference, so they rely on the tween ending with the element.
    return tweens.value(rect, &rect.gameObject(), std::function<Vec2()>([&rect] { return rect.sizeDelta(); }),
                        std::function<void(Vec2)>([&rect](Vec2 v) { rect.setSizeDelta(v); }), to, duration);
}

TweenHandle tweenAnchoredPosition(Tweens& tweens, RectTransform& rect, Vec2 to, float duration) {
    return tweens.value(
        rect, &rect.gameObject(), std::function<Vec2()>([&rect] { return rect.anchoredPosition(); }),
        std::function<void(Vec2)>([&rect](Vec2 v) { rect.setAnchoredPosition(v); }), to, duration);
}

}  // namespace engine
