#include "scenes/presentation_placement.hpp"

#include <string>
#include <utility>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "scenes/settings_art.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

const engine::Color kInk = engine::Color::hex(0x7A4A25);

struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

GameObject& element(engine::Scene& scene, const std::string& name, GameObject& parent, const Layout& layout) {
    GameObject& object = scene.createObject(name, &parent.transform());
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors(layout.anchorMin, layout.anchorMax);
    rect.setPivot(layout.pivot);
    rect.setSizeDelta(layout.size);
    rect.setAnchoredPosition(layout.position);
    return object;
}

GameObject& picture(engine::Scene& scene, const std::string& name, GameObject& parent, const Layout& layout,
                    engine::UiSprite sprite) {
    GameObject& object = element(scene, name, parent, layout);
    object.addComponent<engine::UiImage>().setSprite(std::move(sprite));
    return object;
}

void label(engine::Scene& scene, const std::string& name, GameObject& parent, const Layout& layout,
           std::string text, float size, engine::TextAnchor alignment) {
    auto& label = element(scene, name, parent, layout).addComponent<engine::Text>();
    label.setText(std::move(text));
    label.setFontSize(size);
    label.setBold(true);
    label.setColor(kInk);
    label.setAlignment(alignment);
    label.setRaycastTarget(false);
}

engine::Button& buttonOn(GameObject& object, std::function<void()> feedback, std::function<void()> press) {
    auto& button = object.addComponent<engine::Button>();
    button.addListener([feedback = std::move(feedback), press = std::move(press)] {
        if (feedback) {
            feedback();
        }
        if (press) {
            press();
        }
    });
    return button;
}

// Two faces at one place; pressing the shown one runs its action and shows the other.
void addSwitch(engine::Scene& scene, GameObject& card, const std::string& name, float y, SettingsIcon icon,
               const SettingsSwitchActions& actions, const std::function<void()>& feedback,
               GameObject*& onFace, GameObject*& offFace) {
    label(scene, name + " Label", card, {.position = {-130, y}, .size = {360, 110}}, name, 60,
          engine::TextAnchor::MiddleLeft);
    const Layout place{.position = {200, y}, .size = {150, 150}};
    onFace = &picture(scene, name + " On", card, place, paintSwitchFace(icon, true));
    offFace = &picture(scene, name + " Off", card, place, paintSwitchFace(icon, false));
    offFace->setActive(false);
    Ref<GameObject> on = *onFace;
    Ref<GameObject> off = *offFace;
    buttonOn(*onFace, feedback, [on, off, turnOff = actions.TurnOff] {
        if (turnOff) {
            turnOff();
        }
        if (on && off) {
            on->setActive(false);
            off->setActive(true);
        }
    });
    buttonOn(*offFace, feedback, [on, off, turnOn = actions.TurnOn] {
        if (turnOn) {
            turnOn();
        }
        if (on && off) {
            off->setActive(false);
            on->setActive(true);
        }
    });
}

}  // namespace

UIPulsingEffect& addPulse(engine::GameObject& button) {
    auto& pulse = button.addComponent<UIPulsingEffect>();
    pulse.duration = 0.8f;
    pulse.delay = 0.4f;
    pulse.scaleMultiplier = 1.08f;
    pulse.startAutomaticly = true;
    return pulse;
}

UIShaker& addBadgeWobble(engine::GameObject& badge) {
    auto& shaker = badge.addComponent<UIShaker>();
    shaker.duration = 0.6f;
    shaker.delay = 1.2f;
    shaker.fromAngle = -8;
    shaker.toAngle = 8;
    shaker.startAutomaticly = true;
    return shaker;
}

UIRotateScale& addCoinPopIn(engine::GameObject& coinIcon) {
    auto& pop = coinIcon.addComponent<UIRotateScale>();
    pop.duration = 1.2f;
    pop.image = coinIcon.getComponent<engine::UiImage>();
    return pop;
}

CanvasGroubAlphaAnim& addPanelFade(engine::GameObject& panel, float seconds) {
    auto* group = panel.getComponent<engine::CanvasGroup>();
    if (!group) {
        group = &panel.addComponent<engine::CanvasGroup>();
    }
    auto& fade = panel.addComponent<CanvasGroubAlphaAnim>();
    fade.timeAll = seconds;
    fade.canvasGroup = group;
    return fade;
}

SettingsPanel addSettingsPanel(engine::Scene& scene, const SettingsPanelActions& actions, int sortOrder) {
    SettingsPanel made;
    made.Root = &scene.createObject("SettingsCanvas");
    made.Root->addComponent<engine::Canvas>().setSortOrder(sortOrder);
    made.Manager = &made.Root->addComponent<UIManager>();
    made.Controller = &made.Root->addComponent<SettingsPanelController>();
    made.Controller->Manager = made.Manager;
    Ref<SettingsPanelController> controller = *made.Controller;
    const auto& feedback = actions.ButtonFeedback;

    made.GearButton = &picture(scene, "Settings Button", *made.Root,
                               {.anchorMin = {1, 1},
                                .anchorMax = {1, 1},
                                .pivot = {1, 1},
                                .position = {-36, -36},
                                .size = {140, 140}},
                               paintGearButton());
    buttonOn(*made.GearButton, feedback, [controller] {
        if (controller) {
            controller->Open();
        }
    });

    // The dimmed backdrop fills the screen and takes every press while the panel is open.
    made.Panel = &element(scene, "Settings Panel", *made.Root,
                          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    made.Panel->addComponent<engine::UiImage>().setColor({0, 0, 0, 0.55f});
    addPanelFade(*made.Panel, 0.25f);
    made.Controller->Panel = made.Panel;

    GameObject& card =
        picture(scene, "Settings Card", *made.Panel, {.size = {800, 960}}, paintSettingsCard());
    label(scene, "Settings Title", card, {.position = {0, 370}, .size = {600, 120}}, "Settings", 76,
          engine::TextAnchor::MiddleCenter);
    addSwitch(scene, card, "Music", 190, SettingsIcon::Music, actions.Music, feedback, made.MusicOnButton,
              made.MusicOffButton);
    addSwitch(scene, card, "Sound", 20, SettingsIcon::SoundEffects, actions.SoundEffects, feedback,
              made.SFXOnButton, made.SFXOffButton);
    addSwitch(scene, card, "Haptics", -150, SettingsIcon::Haptics, actions.Haptics, feedback,
              made.HapticsOnButton, made.HapticsOffButton);

    made.RateButton =
        &picture(scene, "Rate Button", card, {.position = {0, -330}, .size = {520, 182}}, paintRateButton());
    buttonOn(*made.RateButton, feedback, actions.Rate);
    label(scene, "Rate Label", *made.RateButton, {.position = {40, 8}, .size = {360, 120}}, "Rate us", 64,
          engine::TextAnchor::MiddleCenter);

    made.CloseButton = &picture(scene, "Close Button", card,
                                {.anchorMin = {1, 1},
                                 .anchorMax = {1, 1},
                                 .pivot = {0.5f, 0.5f},
                                 .position = {-40, -40},
                                 .size = {130, 130}},
                                paintCloseButton());
    buttonOn(*made.CloseButton, feedback, [controller] {
        if (controller) {
            controller->Close();
        }
    });

    made.Panel->setActive(false);
    return made;
}

}  // namespace game
