#pragma once

#include <array>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/tween/tweens.hpp"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// The layout of a UI element inside its parent's rectangle, in canvas units:
//   size           = parent size * (anchorMax - anchorMin) + sizeDelta
//   anchor point   = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//   local position = anchor point + anchoredPosition (the pivot's place, relative to the parent's pivot)
// The element's own local scale and rotation come from its Transform, so tweens and effects that scale
// or turn the Transform apply to the rectangle. The Transform's local x and y are kept in step with the
// anchored position: moving the Transform directly (a move tween, setPosition) is taken up as a new
// anchored position at the next layout or read, and a change of the parent's size moves the element with
// its anchors. The parent rectangle is that of the parent object: its RectTransform, or the full
// rectangle when the parent holds the root Canvas; under any other parent it is empty. On the object
// of a root Canvas the rectangle is the canvas's and the Canvas places the Transform.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    // Both anchors at once; the common form for corner and stretch layouts.
    void setAnchors(Vec2 min, Vec2 max);
    // (0, 0) is the lower-left corner of the element, (1, 1) the upper right.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 position);
    // The size beyond what the anchors give; equal to the size when both anchors coincide.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 size);

    // The element's rectangle in its own local space (the pivot at the origin), in canvas units.
    Rect rect() const;
    Vec2 size() const { return rect().size; }
    // The parent rectangle the anchors refer to, in the parent's local space; empty when there is none.
    Rect parentRect() const;

    // The corners in screen pixels, (0, 0) at the bottom left, scale and rotation applied:
    // bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> screenCorners();
    // The screen-pixel box around the corners.
    Rect screenRect();
    // Whether a screen point lies inside the (possibly turned or scaled) rectangle. False for a
    // rectangle scaled to nothing.
    bool containsScreenPoint(Vec2 screen);
    // Maps a screen point into this element's local space; false when the element is scaled to nothing.
    bool screenToLocal(Vec2 screen, Vec2& local);

    // Takes up a direct move of the Transform, then places the Transform from the anchored position.
    // UiSystem runs this for every element each frame; setters run it themselves.
    void layout();

    // UiSystem use, in a walk down the tree that has the parent's rectangle at hand: rect() and layout()
    // of an element that holds no root Canvas, for that parent rectangle (which must be parentRect()),
    // and the hit test of an element that the walk has just laid out.
    Rect rectIn(const Rect& parent) const;
    void layoutIn(const Rect& parent);
    bool containsLaidOutPoint(Vec2 screen, const Rect& rect) const;

private:
    Vec2 anchorPoint() const { return anchorPointIn(parentRect()); }
    Vec2 anchorPointIn(const Rect& parent) const;
    bool laidOutScreenToLocal(Vec2 screen, Vec2& local) const;
    void pullTransformMove() { pullTransformMoveIn(nullptr); }
    // parent: parentRect() when the caller has it, else nullptr to compute it if needed.
    void pullTransformMoveIn(const Rect* parent);
    void pushToTransform();
    void placeIn(const Rect& parent);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    // The parent, the local x, y last written to the Transform and the anchor point it was measured from.
    bool placed_ = false;
    const Transform* placedParent_ = nullptr;
    Vec2 placedLocal_{0, 0};
    Vec2 placedAnchor_{0, 0};
};

// Tweens of a rectangle's size (its sizeDelta) and anchored position. Keyed by the element's object, so
// Tweens::kill(transform) stops them with the object's other tweens; they end silently with the element.
TweenHandle tweenSize(Tweens& tweens, RectTransform& rect, Vec2 to, float duration);
TweenHandle tweenAnchoredPosition(Tweens& tweens, RectTransform& rect, Vec2 to, float duration);

}  // namespace engine
