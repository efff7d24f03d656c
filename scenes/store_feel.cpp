/*
 * Adds the store's effects to a scene whose shop already stands. BuildStoreFeel makes the start
 * mark and the flash first, because the furniture drop-ins and the diner's reveal are handed
 * references to them, then goes through the shop's buttons, items and canvas. Parts that are not
 * found are skipped, so the rest of the scene is still built.
 */
#include "scenes/store_feel.hpp"

#include <vector>

#include "art/feel_art.hpp"
#include "art/ui_art.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/camera_depth_enable.hpp"
#include "presentation/camera_shake.hpp"
#include "presentation/change_highlighted_frame.hpp"
#include "presentation/pinch_zoom.hpp"
#include "scenes/aquarium.hpp"
#include "scenes/arrival_effects.hpp"
#include "scenes/presentation_placement.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/screen_flash.hpp"
#include "scenes/settings_wiring.hpp"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Against the back wall, left of the middle, in the diner's own space.
constexpr Vec3 kAquariumAt{-1.2f, 0.0f, -5.85f};

void dressCamera(engine::Scene& scene) {
    // Components are not live while the scene is built, so the camera is found by its name.
    engine::GameObject* found = scene.find("Camera");
    // The name alone is not enough: the object must also carry a Camera, or zoom, shake and depth
    // texture are all left out.
    if (!found || !found->getComponent<engine::Camera>()) {
        return;
    }
    engine::GameObject& camera = *found;
    camera.addComponent<PinchZoom>();
    auto& shake = camera.addComponent<CameraShake>();
    // The end shake is the stronger one: twice the time (0.5 against 0.25) and three times the
    // magnitude (0.06 against 0.02).
    shake.shakeTime = 0.25f;
    shake.shakeMagnetude = 0.02f;
    shake.endshakeTime = 0.5f;
    shake.endshakeMagnetude = 0.06f;
    camera.addComponent<CameraDepthEnable>().depthTextureMode = engine::DepthTextureMode::Depth;
}

// A gold outline over the button while it is pressed.
void highlightPresses(engine::Scene& scene, const std::vector<engine::Ref<engine::Button>>& buttons) {
    for (const auto& button : buttons) {
        if (!button) {
            continue;
        }
        engine::RectTransform* rect = button->gameObject().getComponent<engine::RectTransform>();
        // A button without a RectTransform counts as 100 by 100. The frame adds 16 to each
        // dimension, so 100 becomes 116 and, being centred, it stands out by 8 on every side.
        const Vec2 size = rect ? rect->sizeDelta() : Vec2(100.0f);
        engine::UiImage& frame = kit::Image(
            scene, "PressedFrame", button->transform(), {{0.5f, 0.5f}, Vec2(0.0f), size + Vec2(16.0f)},
            art::RoundedPanel(size + Vec2(16.0f), 34.0f), Color::hex(0xF7C325).withAlpha(0.55f));
        // The frame lies over its button, so it must let the press through to it. It starts
        // hidden, and ChangeHighlightedFrame gets the object to show.
        frame.setRaycastTarget(false);
        frame.gameObject().setActive(false);
        button->gameObject().addComponent<ChangeHighlightedFrame>().frame = frame.gameObject();
    }
}

void dropInWhenBought(const std::vector<ShopManager::ShopItem>& items, SceneStartMark& mark) {
    for (const auto& item : items) {
        if (item.model) {
            item.model->addComponent<DropIn>().Mark = mark;
        }
    }
}

}  // namespace

void BuildStoreFeel(engine::Scene& scene, DinerShop& shop) {
    SceneStartMark& mark = scene.createObject("SceneStartMark").addComponent<SceneStartMark>();
    AddGameSettings(scene);
    dressCamera(scene);
    const Color gold(1.0f, 0.82f, 0.25f, 0.7f);
    // Damage and reward colours are both gold, so either call on this flash looks the same. Each
    // half lasts 0.3 s, 0.6 s in all.
    ScreenFlash& flash = BuildScreenFlash(scene, nullptr, 0.3f, gold, gold);

    ShopManager& manager = shop.shop;
    highlightPresses(scene, manager.TableButtons);
    highlightPresses(scene, manager.DecorationsButtons);
    highlightPresses(scene, manager.FloorsButtons);
    dropInWhenBought(manager.TableItems, mark);
    dropInWhenBought(manager.DecorationsItems, mark);
    if (manager.SimpleDiner) {
        auto& reveal = manager.SimpleDiner->addComponent<RevealFlash>();
        reveal.Mark = mark;
        reveal.Flash = flash;
    }
    // The path is relative to the shop's canvas; renaming either object there silently drops the
    // pop-in.
    if (engine::Transform* coin = shop.canvas.transform().find("ShopCurrencyPill/CoinIcon")) {
        addCoinPopIn(coin->gameObject());
    }
    BuildAquarium(scene, shop.diner.transform(), kAquariumAt);
}

}  // namespace game
