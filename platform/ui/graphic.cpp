/*
 * Lets an element draw only when it has a rectangle, and turns local regions into screen quads.
 * appendQuads() finds the RectTransform and hands it to the subclass's buildQuads(), which can use
 * quadOver() for its pieces.
 */
#include "platform/ui/graphic.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

void Graphic::appendQuads(const UiDrawContext& context, std::vector<ScreenQuad>& out) {
    RectTransform* rect = rectTransform();
    if (!rect) {
        if (!warnedNoRect_) {
            warnedNoRect_ = true;
            Log::warning("UI element '" + gameObject().name() +
                         "' has no RectTransform and is not drawn; add one to its object");
        }
        return;
    }
    buildQuads(*rect, context, out);
}

ScreenQuad Graphic::quadOver(RectTransform& rect, const Rect& region, Vec4 color) {
    // The matrix gives screen pixels only once the root canvas and the elements above have been
    // placed.
    const Mat4 m = rect.transform().localToWorldMatrix();
    const Vec2 lo = region.min;
    const Vec2 hi = region.max();
    const std::array<Vec2, 4> local{lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)};
    ScreenQuad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad.corners[i] = Vec2(m * Vec4(local[i], 0, 1));
    }
    quad.color = color;
    return quad;
}

}  // namespace engine
