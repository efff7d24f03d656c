#include "scenes/counter_model.hpp"

#include "scenes/scene_kit.hpp"

namespace game {

using engine::Color;

void BuildCounterModel(engine::Scene& scene, engine::Transform& parent) {
    const auto base = kit::Flat("CounterBase", Color::hex(0x43ADA5));
    const auto top = kit::Flat("CounterTop", Color::hex(0xF6E4CC));
    const auto trim = kit::Flat("CounterTrim", Color::hex(0xD9383A));
    const auto chrome = kit::Flat("Chrome", Color::hex(0xD4D9E0));
    engine::Transform* c = &parent;
    // The top is split finely: the plates, props and their shadows all sit on it.
    kit::Block(scene, "Top", c, top, {{0.8f, -0.035f, 0.15f}, {5.2f, 0.07f, 1.05f}}, 0.03f, 0.08f);
    // Below the top, nothing falls on them that needs fine vertices.
    kit::Block(scene, "Lip", c, chrome, {{0.8f, -0.085f, 0.15f}, {5.24f, 0.05f, 1.09f}}, 0.02f, 0.5f);
    kit::Block(scene, "Base", c, base, {{0.8f, -0.6f, 0.12f}, {5.0f, 1.0f, 0.86f}}, 0.04f, 0.25f);
    kit::Block(scene, "Trim", c, trim, {{0.8f, -0.16f, 0.12f}, {5.04f, 0.06f, 0.9f}}, 0.025f, 0.5f);
    kit::Block(scene, "KickPlate", c, chrome, {{0.8f, -1.02f, 0.12f}, {5.04f, 0.14f, 0.9f}}, 0.03f, 0.5f);
}

}  // namespace game
