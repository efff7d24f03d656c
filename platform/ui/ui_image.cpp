/*
 * Draws a sprite or a plain colour as a single quad. The rectangle is first fitted to the sprite's
 * aspect if asked, then cut to the fill amount, so a filled picture is measured along its fitted
 * width.
 */
#include "platform/ui/ui_image.hpp"

#include <algorithm>

namespace engine {

namespace {

// The largest rectangle of the sprite's aspect inside r, placed by the pivot like the rectangle itself.
Rect fitAspect(const Rect& r, Vec2 spriteSize, Vec2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.size.x <= 0 || r.size.y <= 0) {
        return r;
    }
    const float aspect = spriteSize.x / spriteSize.y;
    Vec2 size = r.size;
    // A square sprite in a 200 by 100 rectangle is limited by height and becomes 100 by 100; a
    // centred pivot then shifts it 50 to the right.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    return {r.min + (r.size - size) * pivot, size};
}

}  // namespace

void UiImage::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::buildQuads(RectTransform& rect, const UiDrawContext& context, std::vector<ScreenQuad>& out) {
    const Color c = color();
    const Color t = tint();
    const Vec4 drawn(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * context.groupAlpha);
    if (drawn.a <= 0) {
        return;
    }
    Rect region = rect.rect();
    if (preserveAspect_ && !sprite_.empty()) {
        region = fitAspect(region, sprite_.size, rect.pivot());
    }
    Vec4 uv = sprite_.uv;
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0) {
            return;
        }
        region.size.x *= fillAmount_;
        // Cut by the same share as the width, so the picture is cropped and not squeezed.
        uv.z = uv.x + (uv.z - uv.x) * fillAmount_;
    }
    ScreenQuad quad = quadOver(rect, region, drawn);
    if (!sprite_.empty()) {
        quad.image = sprite_.image;
        quad.uv = uv;
        quad.imageVersion = sprite_.version;
    }
    out.push_back(quad);
}

}  // namespace engine
