/*
 * Mirrors a sprite by swapping edges in a copy of its uv rectangle.
 */
#include "platform/render/sprite_renderer.hpp"

#include <utility>

namespace engine {

Vec4 SpriteRenderer::drawnUv() const {
    Vec4 uv = sprite_.uv;
    if (flipX_) {
        std::swap(uv.x, uv.z);
    }
    if (flipY_) {
        std::swap(uv.y, uv.w);
    }
    return uv;
}

}  // namespace engine
