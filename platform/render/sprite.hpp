#pragma once

#include <memory>
#include <utility>

#include "platform/core/math.hpp"
#include "platform/render/image.hpp"

namespace engine {

// A region of an image with a size in world units. The uv rectangle is (u0, v0, u1, v1) with v0 at the
// image's bottom row, as in ScreenQuad.
struct Sprite {
    std::shared_ptr<const Image> image;
    Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Image pixels per world unit (metre).
    float pixelsPerUnit = 100.0f;

    // The region in pixels.
    Vec2 pixelSize() const {
        if (!image) {
            return Vec2(0.0f);
        }
        return glm::abs(Vec2((uv.z - uv.x) * image->width(), (uv.w - uv.y) * image->height()));
    }
    // World size, zero without an image or with a pixelsPerUnit that is not positive.
    Vec2 size() const { return pixelsPerUnit > 0.0f ? pixelSize() / pixelsPerUnit : Vec2(0.0f); }

    // The whole image.
    static Sprite of(std::shared_ptr<const Image> image, float pixelsPerUnit = 100.0f) {
        return Sprite{std::move(image), Vec4(0, 0, 1, 1), pixelsPerUnit};
    }
};

}  // namespace engine
