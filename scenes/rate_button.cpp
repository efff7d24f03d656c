/*
 * Makes a button out of two objects: an image that carries both the Button and the Rate component,
 * and a text label laid over it. A listener on the button joins the two components, so after
 * building, a press goes from Button through the listener to RateUs.
 */
#include "scenes/rate_button.hpp"

#include "platform/render/color.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "services/rate.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kSize{260, 110};
constexpr engine::Vec2 kMargin{40, 40};
}  // namespace

engine::GameObject& BuildRateButton(engine::Scene& scene, engine::Transform& parent,
                                    const engine::AppSettings& settings) {
    engine::GameObject& object = scene.createObject("RateButton", &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors({1, 0}, {1, 0});
    rect.setPivot({1, 0});
    rect.setSizeDelta(kSize);
    // Anchor and pivot are both the lower-right corner, so this offset runs from corner to corner:
    // -40 moves the button left and 40 moves it up, into the parent.
    rect.setAnchoredPosition({-kMargin.x, kMargin.y});
    object.addComponent<engine::UiImage>().setColor(engine::Color::hex(0xF4A340));
    auto& button = object.addComponent<engine::Button>();
    auto& rateComponent = object.addComponent<Rate>();
    rateComponent.UseAppSettings(settings);
    // The listener keeps a Ref and tests it at each press, so a Rate component that has gone makes
    // the press do nothing.
    engine::Ref<Rate> rate = rateComponent;
    button.addListener([rate] {
        if (rate) {
            rate->RateUs();
        }
    });

    engine::GameObject& label = scene.createObject("Label", &object.transform());
    auto& labelRect = label.addComponent<engine::RectTransform>();
    labelRect.setAnchors({0, 0}, {1, 1});
    labelRect.setSizeDelta({0, 0});
    auto& text = label.addComponent<engine::Text>();
    text.setText("Rate");
    text.setFontSize(48);
    text.setBold(true);
    text.setColor(engine::Color::white);
    // The label must not take presses from the button beneath it.
    text.setRaycastTarget(false);
    return object;
}

}  // namespace game
