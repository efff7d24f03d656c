#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/color.hpp"

namespace engine {

enum class LightType { Directional, Point };

// A light on its object. A directional light shines along the object's forward (+z) everywhere; a point
// light shines from the object's position and fades to nothing at its range (a candle, a lamp).
// The renderer uses the two brightest directional lights and the four point lights nearest the camera;
// the brightest directional light is the key light, the only one that can cast shadows, which fall within
// RenderSettings::shadowDistance of the camera. The ambient and rim light are render settings.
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
    // Whether a directional light casts shadows when it is the key light; off by default.
    bool shadows() const { return shadows_; }
    void setShadows(bool on) { shadows_ = on; }
    // How much of the light a shadow takes away, clamped to [0, 1]; 1 leaves only the ambient light.
    float shadowStrength() const { return shadowStrength_; }
    void setShadowStrength(float strength) { shadowStrength_ = clamp01(strength); }

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    bool shadows_ = false;
    float shadowStrength_ = 1.0f;
};

}  // namespace engine
