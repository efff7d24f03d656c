/*
 * Damage and Gold start one of two effects on a full-screen edge image and set a deadline they
 * share, and update clears the image when that deadline passes. BuildScreenFlash makes the canvas,
 * the image and the effect they work on.
 */
#include "scenes/screen_flash.hpp"

#include "art/feel_art.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/scene_kit.hpp"

namespace game {

void ScreenFlash::Damage() {
    if (Effect) {
        Effect->DamageEffect();
        cleared();
    }
}

void ScreenFlash::Gold() {
    if (Effect) {
        Effect->GoldEffect();
        cleared();
    }
}

// Both callers have checked Effect first. A new flash overwrites the old deadline, so it is not
// cut short; a duration of 0.3 gives 0.65 s.
void ScreenFlash::cleared() {
    // Its two halves, and a frame to spare.
    over = time().time() + 2.0 * Effect->duration + 0.05;
}

void ScreenFlash::update() {
    if (over >= 0.0 && time().time() >= over) {
        over = -1.0;
        if (Effect && Effect->myimage) {
            Effect->myimage->setColor(engine::Color::clear);
        }
    }
}

ScreenFlash& BuildScreenFlash(engine::Scene& scene, engine::Transform* parent, float seconds,
                              engine::Color damage, engine::Color gold) {
    engine::GameObject& canvas = kit::Canvas(scene, "FlashCanvas", parent, 8);
    engine::UiImage& edges =
        kit::Image(scene, "ScreenFlash", canvas.transform(), {}, art::EdgeGlow(), engine::Color::clear);
    engine::RectTransform& rect = *edges.rectTransform();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    // The image covers the whole screen and would otherwise take the presses meant for what lies
    // below.
    edges.setRaycastTarget(false);
    auto& effect = edges.gameObject().addComponent<DamageImageEffect>();
    effect.duration = seconds;
    effect.myimage = edges;
    effect.myColor = damage;
    effect.colorTranspaarent = damage.withAlpha(0.0f);
    effect.myColor2 = gold;
    effect.colorTranspaarent2 = gold.withAlpha(0.0f);
    auto& flash = canvas.addComponent<ScreenFlash>();
    flash.Effect = effect;
    return flash;
}

}  // namespace game
