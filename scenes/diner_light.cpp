#include "scenes/diner_light.hpp"

#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "scenes/scene_kit.hpp"

namespace game {

using engine::Color;

void BuildDinerLight(engine::Scene& scene) {
    auto& look = engine::RenderSettings::of(scene.runtime());
    // Shaded sides stay colourful: a cool sky from above, a warm bounce from below, and a rim that lifts
    // shapes off what is behind them.
    look.setAmbientGradient(Color::hex(0x8C93A8), Color::hex(0x9A7F6C));
    look.setRimLight(Color::hex(0x8A7A6A));
    look.setShadowDistance(7.0f);

    // From the upper left of every view, so shadows fall back and to the right where the camera sees them.
    engine::GameObject& sun =
        kit::Empty(scene, "Sun", nullptr, {engine::Vec3(0.0f), engine::Vec3(1.0f), {45.0f, 215.0f, 0.0f}});
    auto& light = sun.addComponent<engine::Light>(engine::LightType::Directional);
    light.setColor(Color::hex(0xFFE7C4));
    light.setIntensity(1.05f);
    light.setShadows(true);
    light.setShadowStrength(0.85f);
    // So that nothing turned from the sun goes flat.
    engine::GameObject& fill =
        kit::Empty(scene, "Fill", nullptr, {engine::Vec3(0.0f), engine::Vec3(1.0f), {20.0f, 120.0f, 0.0f}});
    auto& fillLight = fill.addComponent<engine::Light>(engine::LightType::Directional);
    fillLight.setColor(Color::hex(0xB8C8FF));
    fillLight.setIntensity(0.18f);
}

}  // namespace game
