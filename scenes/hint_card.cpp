/*
 * Builds a hint in layers: a panel as large as the canvas, a card at its bottom edge, and the
 * words and OK button on the card. OK switches off the panel rather than the card, and that same
 * panel is returned first, so code that shows the hint again must switch the panel.
 */
#include "scenes/hint_card.hpp"

#include "art/ui_art.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_kit.hpp"

namespace game::hints {
namespace {

using engine::Color;
using engine::Vec2;

const Color kInk = Color::hex(0x3A2E2A);
const Color kCream = Color::hex(0xFFF8EC);
// A live colour: the OK button is always there to press.
const Color kOk = Color::hex(0xF28C28);

constexpr Vec2 kCardSize{960.0f, 170.0f};
constexpr Vec2 kOkSize{200.0f, layout::kMinPress};

}  // namespace

HintCard BuildHintCard(engine::Scene& scene, engine::Transform& canvas, const std::string& name,
                       const std::string& text, float bottom) {
    engine::RectTransform& panel = kit::Rect(scene, name, canvas, {{0.5f, 0.5f}, Vec2(0.0f), Vec2(0.0f)});
    panel.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    const kit::Box cardBox{{0.5f, 0.0f}, {0.0f, bottom}, kCardSize, {0.5f, 0.0f}};
    engine::UiImage& card = kit::Image(scene, "HintCard", panel.transform(), cardBox,
                                       art::RoundedPanel(kCardSize, 44.0f), kCream.withAlpha(0.95f));
    // Only OK takes presses: a tap on the words still reaches the world (the flip is a tap anywhere).
    card.setRaycastTarget(false);
    // The words run from 40 to 710 (960 - 200 - 90 = 670 wide) and the button from 740 to 940,
    // which leaves 30 units between them. Widening kOkSize narrows the words by the same amount.
    kit::Label(scene, "HintText", card.transform(),
               {{0.0f, 0.5f}, {40.0f, 0.0f}, {kCardSize.x - kOkSize.x - 90.0f, 140.0f}, {0.0f, 0.5f}}, text,
               40.0f, kInk, true)
        .setAlignment(engine::TextAnchor::MiddleLeft);
    engine::Button& ok = kit::PushButton(scene, "HintOkButton", card.transform(),
                                         {{1.0f, 0.5f}, {-20.0f, 0.0f}, kOkSize, {1.0f, 0.5f}}, "OK", kOk,
                                         [hint = engine::Ref<engine::GameObject>(panel.gameObject())] {
                                             if (hint) {
                                                 hint->setActive(false);
                                             }
                                         });
    return {panel.gameObject(), card.gameObject(), ok};
}

}  // namespace game::hints
