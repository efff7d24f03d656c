#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/color.hpp"
#include "platform/render/screen_quad.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

class TextRasterizer;

// What a drawn element needs to know about the place it is drawn in.
struct UiDrawContext {
    // The product of the canvas-group alphas above the element.
    float groupAlpha = 1;
    // Screen pixels per canvas unit of the element's canvas.
    float pixelsPerUnit = 1;
    TextRasterizer* text = nullptr;
};

// Base of every UI element that draws and can be hit by the UI raycast (images, text labels). Needs a
// RectTransform on its object; without one it draws nothing and is never hit.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Whether the element takes part in the UI raycast (true by default): it then receives presses and
    // hides whatever lies beneath it from the pointer.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    // The RectTransform on the same object; nullptr when it has none.
    RectTransform* rectTransform() const;

    // Multiplies the colour when drawn, without changing color(); buttons and sliders set it for their
    // tint states. White by default.
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }

    // UiSystem use: appends this element's quads, in drawing order.
    void appendQuads(const UiDrawContext& context, std::vector<ScreenQuad>& out);

protected:
    // Called with the element's RectTransform, laid out for this frame.
    virtual void buildQuads(RectTransform& rect, const UiDrawContext& context,
                            std::vector<ScreenQuad>& out) = 0;
    // A quad over a region of the element's local rectangle, placed on the screen with the element's
    // scale and rotation.
    static ScreenQuad quadOver(RectTransform& rect, const Rect& region, Vec4 color);

private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
    bool raycastTarget_ = true;
    bool warnedNoRect_ = false;
};

inline Vec4 toVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace engine
