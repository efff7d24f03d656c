#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/math.hpp"

namespace engine {

class Image;

// One textured or solid quad in screen pixels, (0, 0) at the bottom left. The UI layer flattens its
// canvases into these, in drawing order; the renderer draws them on top of the 3D view.
struct ScreenQuad {
    // Bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> corners;
    // Multiplies the image; alpha includes every canvas group above the element.
    Vec4 color{1, 1, 1, 1};
    // nullptr draws a solid quad. Shared, so the renderer keeps the texture as long as the image lives.
    std::shared_ptr<const Image> image;
    // Texture coordinates (u0, v0, u1, v1) of the image region; v0 is the image's bottom row.
    Vec4 uv{0, 0, 1, 1};
    // Bumped by the owner when the image's pixels change, so the renderer re-uploads its texture.
    std::uint64_t imageVersion = 0;
};

}  // namespace engine
