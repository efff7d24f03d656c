#pragma once

#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/image.hpp"

namespace engine {

// How a mesh surface looks: a colour with alpha, an optional texture tiled by scale and offset, an
// optional glow. Renderers share one material through a shared_ptr; MeshRenderer::material() gives a
// renderer a copy of its own. A texture's pixels are read when first drawn: to change them, give the
// material a new image.
struct Material {
    std::string name;
    Color color = Color::white;
    std::shared_ptr<const Image> mainTexture;
    // Texture coordinates are uv * scale + offset, so a scale of (2, 2) repeats the texture twice.
    Vec2 mainTextureOffset{0.0f, 0.0f};
    Vec2 mainTextureScale{1.0f, 1.0f};
    // Added after lighting; black is none.
    Color emission = Color::black;
    // Drawn in its own colour and texture, with no light or shadow on it, and casting none (a soft shadow
    // laid on the floor, a glowing sign).
    bool unlit = false;
    // Drawn after the opaque objects, back to front, blended by alpha. A colour alpha below 1 is
    // transparent too.
    bool transparent = false;

    bool isTransparent() const { return transparent || color.a < 1.0f; }
};

}  // namespace engine
