#pragma once

#include "platform/core/component.hpp"
#include "platform/render/color.hpp"

namespace engine {

enum class LightType { Directional, Point };

// A light on its object. A directional light shines along the object's forward (+z) everywhere; a point
// light shines from the object's position and fades to nothing at its range (a candle, a lamp).
// The renderer uses the two brightest directional lights and the eight point lights nearest the camera;
// the ambient light is a render setting (RenderSettings::setAmbientLight).
class Light : public Component {
public:
    Light() = default;
    explicit Light(LightType type) : type_(type) {}

    LightType type() const { return type_; }
    void setType(LightType type) { type_ = type; }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    // Multiplies the colour; negative values are taken as 0.
    float intensity() const { return intensity_; }
    void setIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    // Point lights only, in metres; values of 0 or less are taken as a tiny range.
    float range() const { return range_; }
    void setRange(float metres) { range_ = metres > 0.001f ? metres : 0.001f; }

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
};

}  // namespace engine
