/*
 * Builds the small things that stand on the counter, each from simple shapes under one root
 * object. The prop helper makes that root and lays its contact shadow at the counter's height; the
 * shapes are then placed from the root, with y counted up from the counter top. The chrome parts
 * share one material, and the menu card gets a picture painted in memory.
 */
#include "scenes/counter_props.hpp"

#include <array>
#include <memory>

#include "platform/render/image.hpp"
#include "platform/render/painter.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/tableware.hpp"

namespace game::counter_props {
namespace {

using engine::Color;
using engine::Vec3;

const Color kChrome = Color::hex(0xD4D9E0);

// Made on the first call and kept for the rest of the run, so the props all use the same material
// object.
std::shared_ptr<engine::Material> chrome() {
    static const auto material = kit::Flat("PropChrome", kChrome);
    return material;
}

// Each caller picks shadowRadius to suit its own prop. The shadow is given the counter's world
// height, not the root's.
engine::GameObject& prop(engine::Scene& scene, const char* name, engine::Transform& counter, Vec3 at,
                         float shadowRadius) {
    engine::GameObject& root = kit::Empty(scene, name, &counter, {at});
    kit::ContactShadowUnder(scene, root, &counter, shadowRadius, counter.position().y);
    return root;
}

// The card's face: a red header band, a short stack of pancakes with butter, and lines of dishes.
std::shared_ptr<const engine::Image> paintMenu() {
    engine::Image image(96, 128, Color::hex(0xFFF8EC));
    engine::fillRoundedRect(image, {0, 0}, {96, 30}, 0, Color::hex(0xD9383A));
    engine::fillRoundedRect(image, {22, 11}, {52, 8}, 4, Color::hex(0xFFF8EC));
    for (int i = 0; i < 3; ++i) {
        const float y = 66.0f - i * 9.0f;
        // Each pancake is a dark ellipse with a light one 3 pixels higher painted over it, which
        // leaves a brown edge below. They go from the bottom one at y 66 up to 48, so an upper one
        // is painted after the one under it.
        engine::fillEllipse(image, {48, y + 3}, {26, 7}, Color::hex(0xB8742F));
        engine::fillEllipse(image, {48, y}, {26, 7}, Color::hex(0xE8A85A));
    }
    engine::fillRoundedRect(image, {42, 40}, {12, 6}, 2, Color::hex(0xFFE98A));
    for (int i = 0; i < 3; ++i) {
        const float y = 86.0f + i * 12.0f;
        engine::fillRoundedRect(image, {14, y}, {50, 5}, 2.5f, Color::hex(0x8E7A6B));
        engine::fillRoundedRect(image, {70, y}, {12, 5}, 2.5f, Color::hex(0xD9383A));
    }
    return std::make_shared<const engine::Image>(std::move(image));
}

}  // namespace

void NapkinHolder(engine::Scene& scene, engine::Transform& counter, Vec3 at) {
    engine::GameObject& holder = prop(scene, "NapkinHolder", counter, at, 0.16f);
    engine::Transform* t = &holder.transform();
    const auto paper = kit::Flat("Napkins", Color::hex(0xFCFAF5));
    kit::Block(scene, "Foot", t, chrome(), {{0.0f, 0.012f, 0.0f}, {0.22f, 0.024f, 0.1f}}, 0.01f);
    // The paper reaches 0.15 and the sides 0.125, so the napkins show 0.025 above the chrome.
    // Their underside at 0.02 is a little inside the foot, which leaves no gap.
    kit::Block(scene, "Napkins", t, paper, {{0.0f, 0.085f, 0.0f}, {0.19f, 0.13f, 0.055f}}, 0.012f);
    for (float side : {-1.0f, 1.0f}) {
        kit::Block(scene, "Side", t, chrome(), {{0.0f, 0.07f, side * 0.034f}, {0.2f, 0.11f, 0.01f}}, 0.004f);
    }
}

void SugarJar(engine::Scene& scene, engine::Transform& counter, Vec3 at) {
    engine::GameObject& jar = prop(scene, "SugarJar", counter, at, 0.09f);
    engine::Transform* t = &jar.transform();
    const auto glass = kit::Flat("SugarGlass", Color::hex(0xE4F1F4));
    const auto sugar = kit::Flat("Sugar", Color::hex(0xFFFFFF));
    kit::Round(scene, "Glass", t, glass, {{0.0f, 0.06f, 0.0f}, {0.1f, 0.12f, 0.1f}}, 0.02f);
    // Slightly wider than the glass, 0.102 against 0.1, so the sugar's surface lies just outside
    // it and shows; at equal widths the two would share one surface.
    kit::Round(scene, "Sugar", t, sugar, {{0.0f, 0.045f, 0.0f}, {0.102f, 0.07f, 0.102f}}, 0.015f);
    kit::Round(scene, "Top", t, chrome(), {{0.0f, 0.135f, 0.0f}, {0.1f, 0.035f, 0.1f}}, 0.015f);
    kit::Round(scene, "Spout", t, chrome(), {{0.025f, 0.165f, 0.0f}, {0.025f, 0.04f, 0.025f}}, 0.008f);
}

void MenuStand(engine::Scene& scene, engine::Transform& counter, Vec3 at) {
    engine::GameObject& stand = prop(scene, "MenuStand", counter, at, 0.1f);
    engine::Transform* t = &stand.transform();
    // The card's lower end, at 0.015 before it is tilted, sits just inside this foot, whose top is
    // at 0.016.
    kit::Block(scene, "Foot", t, chrome(), {{0.0f, 0.008f, 0.0f}, {0.13f, 0.016f, 0.06f}}, 0.006f);
    auto card = kit::Flat("MenuCard", Color::white);
    card->mainTexture = paintMenu();
    // Turned round so the picture's face looks at the kitchen side, which is where the camera is.
    kit::Block(scene, "Card", t, card, {{0.0f, 0.095f, 0.0f}, {0.12f, 0.16f, 0.006f}, {-8.0f, 180.0f, 0.0f}},
               0.004f);
}

void SyrupCaddy(engine::Scene& scene, engine::Transform& counter, Vec3 at) {
    engine::GameObject& caddy = prop(scene, "SyrupCaddy", counter, at, 0.16f);
    engine::Transform* t = &caddy.transform();
    kit::Block(scene, "Tray", t, chrome(), {{0.0f, 0.012f, 0.0f}, {0.22f, 0.024f, 0.09f}}, 0.01f);
    kit::Block(scene, "Rail", t, chrome(), {{0.0f, 0.05f, 0.04f}, {0.22f, 0.012f, 0.01f}}, 0.005f);
    kit::Block(scene, "Post", t, chrome(), {{0.0f, 0.1f, 0.0f}, {0.012f, 0.19f, 0.012f}}, 0.005f);
    kit::Round(scene, "Knob", t, chrome(), {{0.0f, 0.2f, 0.0f}, {0.03f, 0.02f, 0.03f}}, 0.009f);
    // Two bottles either side of the handle's post.
    const std::array<Color, 4> syrups{Color::hex(0xB5651D), Color::hex(0x4A2611), Color::hex(0xD8254A),
                                      Color::hex(0xF2B01E)};
    // Matched with syrups by index, so the two must keep the same length; the gap between -0.034
    // and 0.034 leaves room for the post.
    const std::array<float, 4> xs{-0.08f, -0.034f, 0.034f, 0.08f};
    const auto cap = kit::Flat("CaddyCap", Color::hex(0xF2F2F2));
    for (std::size_t i = 0; i < syrups.size(); ++i) {
        engine::GameObject& bottle = kit::Empty(scene, "Bottle", t, {{xs[i], 0.054f, 0.0f}});
        kit::Shape(scene, "Body", &bottle.transform(), tableware::SqueezeBottleMesh(0.021f, 0.06f),
                   kit::Flat("CaddySyrup", syrups[i]), {Vec3(0.0f)});
        kit::Round(scene, "Cap", &bottle.transform(), cap, {{0.0f, 0.059f, 0.0f}, {0.018f, 0.018f, 0.018f}},
                   0.005f);
    }
}

}  // namespace game::counter_props
