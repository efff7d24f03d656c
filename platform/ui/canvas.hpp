#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

// The root of a UI tree, drawn over the 3D view in screen space. It scales a reference resolution to
// the window: by default the scale factor blends the width ratio and the height ratio in log space by
// matchWidthOrHeight (0 follows the width, 1 the height, 0.5 by default), so a window of the reference
// aspect shows exactly the reference layout and other aspects gain room on one side. In Expand mode it
// takes the smaller ratio instead, so the whole reference rectangle always fits the window (a portrait
// layout in a landscape window keeps every element on screen). The Canvas places
// its own Transform (position at the window centre in pixels, scale = scale factor), which makes world
// positions of UI elements screen pixels. Keep canvases at the scene root; a Canvas inside another
// canvas is drawn as an ordinary element of that canvas (with a warning).
class Canvas : public Component {
public:
    static constexpr Vec2 kDefaultReferenceResolution{1080, 1920};

    enum class ScaleMode { MatchWidthOrHeight, Expand };

    // Canvases draw in ascending sort order (equal orders in scene order); higher ones are on top.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    // Sizes that are not positive are refused with a log line.
    void setReferenceResolution(Vec2 resolution);
    float matchWidthOrHeight() const { return match_; }
    // Clamped to [0, 1]. Used in MatchWidthOrHeight mode only.
    void setMatchWidthOrHeight(float match);
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }

    // The window size in pixels, from the runtime's UiSystem (its default when there is none).
    Vec2 windowSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The full canvas rectangle in canvas units, centred on the canvas's origin.
    Rect rect() const;
    // False for a Canvas nested in another canvas's tree.
    bool isRoot() const;

    // Sets the Transform from the current window size. The UiSystem runs this every frame.
    void place();

    void onEnable() override;

private:
    int sortOrder_ = 0;
    Vec2 referenceResolution_ = kDefaultReferenceResolution;
    float match_ = 0.5f;
    ScaleMode scaleMode_ = ScaleMode::MatchWidthOrHeight;
    // The scale factor for a window size: every layout pass asks each canvas several times.
    float scaleFor(Vec2 window) const;

    bool warned_ = false;
    // The last scale factor and what it was computed from.
    mutable float scale_ = 0;
    mutable Vec2 scaledWindow_{0, 0};
    mutable Vec2 scaledReference_{0, 0};
    mutable float scaledMatch_ = -1;
    mutable ScaleMode scaledMode_ = ScaleMode::MatchWidthOrHeight;
};

// The root canvas whose tree holds the object (the object itself included); nullptr when none does.
Canvas* rootCanvasOf(const GameObject& object);

}  // namespace engine
