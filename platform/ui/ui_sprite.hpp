#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/math.hpp"
#include "platform/render/image.hpp"

namespace engine {

// A picture for UI images: a region of a shared image. Cheap to copy; the image lives as long as any
// sprite (or drawn frame) holds it. An empty sprite draws its element as a solid colour.
struct UiSprite {
    std::shared_ptr<const Image> image;
    // Texture coordinates (u0, v0, u1, v1) of the region, as in ScreenQuad: v0 is the image's bottom row.
    Vec4 uv{0, 0, 1, 1};
    // The region's size in pixels; its aspect is what preserveAspect keeps.
    Vec2 size{0, 0};
    // Bumped by whoever changes the image's pixels, so the renderer uploads them again.
    std::uint64_t version = 0;

    bool empty() const { return !image || image->empty(); }

    // The whole image as one sprite.
    static UiSprite whole(std::shared_ptr<const Image> image, std::uint64_t version = 0) {
        const Vec2 size = image ? Vec2(image->width(), image->height()) : Vec2(0, 0);
        return {std::move(image), {0, 0, 1, 1}, size, version};
    }
    // A whole picture painted when it is first drawn; see Image::painted for what `paint` may do.
    static UiSprite painted(int width, int height, std::function<void(Image&)> paint) {
        return whole(Image::painted(width, height, std::move(paint)));
    }
};

}  // namespace engine
