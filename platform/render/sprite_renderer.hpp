#pragma once

#include "platform/core/component.hpp"
#include "platform/render/color.hpp"
#include "platform/render/sprite.hpp"

namespace engine {

// Draws a sprite as a flat rectangle in its object's xy plane, centred on the object, facing -z (towards
// a camera looking along +z), scaled by the transform. Unlit and blended by alpha; drawn with the
// transparent objects, back to front, seen from either side.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // Multiplies the image.
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

    // The region's uv rectangle with the flips applied: (u0, v0, u1, v1) at the rectangle's bottom-left
    // and top-right corners.
    Vec4 drawnUv() const;

private:
    Sprite sprite_;
    Color color_ = Color::white;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
