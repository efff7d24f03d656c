/*
 * Builds three decorations for the counter view and shows the ones the player owns.
 * BuildCounterDecor calls decoration once for each; that builds the model through a callback,
 * hides it and puts an OwnedDecoration on the holder above it. In start the component reads the
 * save record once and sets the model active or not, so the record has to be loaded before then.
 */
#include "scenes/counter_decor.hpp"

#include <functional>
#include <memory>

#include "platform/core/game_object.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/tableware.hpp"

namespace game {
namespace {

using engine::Color;
using engine::Vec3;

// Their places in the shop's decorations catalogue.
constexpr int kClock = 1;
constexpr int kLamps = 3;
constexpr int kNeon = 4;

// Shows its model once the decoration is owned.
class OwnedDecoration : public engine::Component {
public:
    OwnedDecoration(engine::Ref<SaveTest> save, int index, engine::Ref<engine::GameObject> model)
        : save_(std::move(save)), index_(index), model_(std::move(model)) {}

    // With no save or no model it changes nothing, so a model stays hidden as decoration left it.
    void start() override {
        if (!save_ || !model_) {
            return;
        }
        const std::vector<bool>& owned = save_->SaveObject().Decorations;
        // An index past the end counts as not owned: with two entries in the list, index 3 hides
        // the model instead of reading beyond it.
        model_->setActive(index_ >= 0 && index_ < static_cast<int>(owned.size()) && owned[index_]);
    }

private:
    engine::Ref<SaveTest> save_;
    int index_;
    engine::Ref<engine::GameObject> model_;
};

// Makes a holder with the model under it, and runs build before returning, so callbacks may
// capture the caller's locals by reference.
void decoration(engine::Scene& scene, engine::Transform& environment, engine::Ref<SaveTest> save, int index,
                const char* name, const std::function<void(engine::Transform&)>& build) {
    engine::GameObject& holder = kit::Empty(scene, name, &environment);
    engine::GameObject& model = kit::Empty(scene, "Model", &holder.transform());
    build(model.transform());
    model.setActive(false);
    // The component goes on the holder, as the model it has to switch on is inactive.
    holder.addComponent<OwnedDecoration>(std::move(save), index, model);
}

// Glows in its own colour, as a lit tube or bulb does.
std::shared_ptr<engine::Material> glowing(const char* name, Color color) {
    auto material = kit::Flat(name, color);
    material->unlit = true;
    return material;
}

void clock(engine::Scene& scene, engine::Transform& t) {
    const auto face = kit::Flat("ClockFace", Color::hex(0xFFF8EC));
    const auto rim = kit::Flat("ClockRim", Color::hex(0xD9383A));
    const auto ink = kit::Flat("ClockHands", Color::hex(0x3A2E2A));
    const Vec3 at{0.5f, 0.6f, -5.42f};
    // A quarter turn about x points the thin y axis of the face and rim along z, so they stand
    // upright instead of lying flat.
    const Vec3 facing{90.0f, 0.0f, 0.0f};
    kit::Round(scene, "Face", &t, face, {at, {0.38f, 0.03f, 0.38f}, facing}, 0.01f);
    kit::Shape(scene, "Rim", &t, kit::TorusMesh(), rim, {at, {0.4f, 0.3f, 0.4f}, facing});
    // The hand is 0.1 long and its middle 0.05 above the clock's, so its lower end is at the
    // centre; 0.02 in z puts it just in front of the face, whose front is 0.015 out.
    kit::Block(scene, "HourHand", &t, ink, {at + Vec3(0.0f, 0.05f, 0.02f), {0.02f, 0.1f, 0.008f}}, 0.004f);
    kit::Block(scene, "MinuteHand", &t, ink,
               {at + Vec3(-0.05f, -0.02f, 0.02f), {0.13f, 0.016f, 0.008f}, {0.0f, 0.0f, -20.0f}}, 0.004f);
}

// A pancake stack in pink tubes with a yellow pat of butter, on a dark board hanging on two chains.
void neon(engine::Scene& scene, engine::Transform& t) {
    const auto board = kit::Flat("NeonBoard", Color::hex(0x2A2438));
    const auto chain = kit::Flat("NeonChain", Color::hex(0xC9CED6));
    const auto pink = glowing("NeonPink", Color::hex(0xFF7CC4));
    const auto butter = glowing("NeonButter", Color::hex(0xFFE98A));
    const Vec3 at{1.22f, 0.62f, -5.3f};
    kit::Block(scene, "Board", &t, board, {at, {0.46f, 0.32f, 0.03f}}, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        kit::Block(scene, "Chain", &t, chain, {at + Vec3(side * 0.18f, 0.24f, 0.0f), {0.01f, 0.16f, 0.01f}},
                   0.004f);
    }
    for (int i = 0; i < 3; ++i) {
        // The heights are -0.08, -0.025 and 0.03 from the board's middle; the quarter turn makes
        // the z scale of 0.08 the ring's height, so each looks like a flat oval.
        kit::Shape(scene, "Tube", &t, kit::TorusMesh(), pink,
                   {at + Vec3(0.0f, -0.08f + i * 0.055f, 0.03f), {0.3f, 0.1f, 0.08f}, {90.0f, 0.0f, 0.0f}});
    }
    kit::Block(scene, "Butter", &t, butter, {at + Vec3(0.0f, 0.1f, 0.035f), {0.07f, 0.035f, 0.01f}}, 0.007f);
}

// Two shades hung low over the gaps in the line.
void lamps(engine::Scene& scene, engine::Transform& t) {
    const auto shade = kit::Flat("LampShade", Color::hex(0x2FA8A0));
    const auto cord = kit::Flat("LampCord", Color::hex(0x3A2E2A));
    const auto bulb = glowing("LampBulb", Color::hex(0xFFF1C4));
    for (const Vec3 at : {Vec3(2.3f, 0.6f, -4.2f), Vec3(-0.55f, 0.6f, -4.2f)}) {
        // 2.3 long and centred 1.2 above the lamp's point, the cord runs from 0.05 to 2.35 above
        // it.
        kit::Block(scene, "Cord", &t, cord, {at + Vec3(0.0f, 1.2f, 0.0f), {0.015f, 2.3f, 0.015f}}, 0.005f);
        kit::Shape(scene, "Shade", &t, tableware::LampShadeMesh(0.17f, 0.16f), shade, {at});
        kit::Shape(scene, "Bulb", &t, kit::BeadMesh(), bulb, {at + Vec3(0.0f, -0.01f, 0.0f), Vec3(0.08f)});
    }
}

}  // namespace

void BuildCounterDecor(engine::Scene& scene, engine::Transform& environment, engine::Ref<SaveTest> save) {
    decoration(scene, environment, save, kClock, "CounterViewClock",
               [&](engine::Transform& t) { clock(scene, t); });
    decoration(scene, environment, save, kNeon, "CounterViewNeonSign",
               [&](engine::Transform& t) { neon(scene, t); });
    decoration(scene, environment, save, kLamps, "CounterViewLamps",
               [&](engine::Transform& t) { lamps(scene, t); });
}

}  // namespace game
