/*
 * Sets out a place setting and a stack of plates from simple shapes. Each function makes an empty
 * object at the given point under the counter and hangs its pieces on that, so their positions
 * count from the point and not from the counter.
 */
#include "scenes/counter_dressing.hpp"

#include "scenes/scene_kit.hpp"
#include "scenes/tableware.hpp"

namespace game::counter_dressing {

using engine::Color;
using engine::Vec3;

void PlaceSetting(engine::Scene& scene, engine::Transform& counter, Vec3 at) {
    engine::GameObject& setting = kit::Empty(scene, "PlaceSetting", &counter, {at});
    engine::Transform* t = &setting.transform();
    const auto border = kit::Flat("PlacematBorder", Color::hex(0xD9383A));
    const auto paper = kit::Flat("Placemat", Color::hex(0xFFF8EC));
    const auto napkin = kit::Flat("Napkin", Color::hex(0x7FC8C0));
    const auto steel = kit::Flat("Cutlery", Color::hex(0xD4D9E0));
    kit::Block(scene, "Placemat", t, border, {{0.0f, 0.002f, 0.0f}, {0.5f, 0.004f, 0.36f}}, 0.002f);
    // Its top is at 0.0055 against the border's 0.004, and it is 0.04 smaller both ways, which
    // leaves a red edge 0.02 wide all round.
    kit::Block(scene, "PlacematPaper", t, paper, {{0.0f, 0.0045f, 0.0f}, {0.46f, 0.002f, 0.32f}}, 0.001f);
    // To the left as the kitchen side sees it (+x), the napkin with the knife and fork on it.
    engine::GameObject& side =
        kit::Empty(scene, "Cutlery", t, {{0.33f, 0.0f, 0.02f}, Vec3(1.0f), {0.0f, 6.0f, 0.0f}});
    // The pieces hang on this turned object, so the 6 degrees swing napkin, knife and fork
    // together.
    engine::Transform* c = &side.transform();
    kit::Block(scene, "Napkin", c, napkin, {{0.0f, 0.004f, 0.0f}, {0.1f, 0.008f, 0.28f}}, 0.003f);
    kit::Block(scene, "Knife", c, steel, {{0.022f, 0.011f, -0.04f}, {0.016f, 0.005f, 0.14f}}, 0.002f);
    kit::Block(scene, "KnifeHandle", c, steel, {{0.022f, 0.012f, 0.07f}, {0.02f, 0.008f, 0.09f}}, 0.003f);
    kit::Block(scene, "ForkHandle", c, steel, {{-0.024f, 0.012f, 0.05f}, {0.016f, 0.007f, 0.13f}}, 0.003f);
    kit::Block(scene, "ForkHead", c, steel, {{-0.024f, 0.011f, -0.055f}, {0.03f, 0.005f, 0.08f}}, 0.003f);
}

void PlateStack(engine::Scene& scene, engine::Transform& counter, Vec3 at, int plates) {
    engine::GameObject& stack = kit::Empty(scene, "PlateStack", &counter, {at});
    const auto china = kit::Flat("StackedPlate", Color::hex(0xFFFFFF));
    constexpr float kRadius = 0.13f;
    // A plate is about a tenth of its radius high; stacked, each sits in the one below.
    constexpr float kStep = 0.011f;
    // With five plates the top one is placed at 0.044; with 0 none is made, though the shadow
    // below still is.
    for (int i = 0; i < plates; ++i) {
        kit::Shape(scene, "Plate", &stack.transform(), tableware::PlateMesh(kRadius), china,
                   {{0.0f, i * kStep, 0.0f}});
    }
    kit::ContactShadowUnder(scene, stack, &counter, kRadius * 1.3f, counter.position().y);
}

}  // namespace game::counter_dressing
