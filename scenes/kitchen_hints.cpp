#include <cmath>
#include <string>

#include "art/feel_art.hpp"
#include "kitchen/camera_poses.hpp"
#include "platform/render/camera.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/ui_expand.hpp"
#include "presentation/ui_move.hpp"
#include "scenes/guidance_hint.hpp"
#include "scenes/hint_card.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Vec2;
using engine::Vec3;
using State = PancakeLevelManager::State;

// The VIP hint stands above the upgrade line, which stands above the VIP panel.
constexpr float kVipHintBottom = layout::kAboveBanner + 640.0f;
constexpr float kFlipHintBottom = 860.0f;
// The reference canvas is this many units high in the windows the layout is made for.
constexpr float kCanvasHeight = 1920.0f;

// Where a camera at this pose shows a world point: x in screen heights right of the middle, y as a share
// of the screen's height from its foot. Neither depends on the window's width, since the field of view
// fixes the view's height.
Vec2 viewPlace(Vec3 point, Vec3 cameraAt, Vec3 cameraEuler, float fieldOfView) {
    const Vec3 local = glm::inverse(engine::eulerToQuat(cameraEuler)) * (point - cameraAt);
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {0.5f * local.x / (local.z * t), 0.5f + 0.5f * local.y / (local.z * t)};
}

GuidanceHint& guide(engine::GameObject& holder, engine::GameObject& card, std::function<bool()> step) {
    auto& hint = holder.addComponent<GuidanceHint>();
    hint.Card = card;
    hint.Step = std::move(step);
    card.setActive(false);
    return hint;
}

// A finger over the pan that presses and moves, with a ripple where it touches.
void pourHand(Parts& parts, engine::Transform& hint) {
    engine::Scene& scene = parts.scene;
    const PancakeLevelManager& level = parts.level;
    const Vec3 fillingView{CameraPoses::KitchenEntryX, CameraPoses::CounterPosition.y, CameraPoses::FillingZ};
    const float fieldOfView = level.Camera ? level.Camera->fieldOfView() : 60.0f;
    const Vec2 pan = viewPlace(PancakeLevelManager::kPancakeDropPosition, fillingView,
                               CameraPoses::FillingRotation, fieldOfView);

    engine::RectTransform& place =
        kit::Rect(scene, "PourHand", hint, {{0.5f, pan.y}, {pan.x * kCanvasHeight, 0.0f}, Vec2(0.0f)});
    engine::UiImage& ring =
        kit::Image(scene, "TapRing", place.transform(), {{0.5f, 0.5f}, Vec2(0.0f), Vec2(110.0f)},
                   art::TapRing(), engine::Color::white.withAlpha(0.85f));
    ring.setRaycastTarget(false);
    auto& ripple = ring.gameObject().addComponent<UIExpand>();
    ripple.toSize = {1.6f, 1.6f, 1.0f};
    ripple.duration = 0.45f;
    ripple.delay = 0.35f;

    kit::Rect(scene, "HandTarget", place.transform(), {{0.5f, 0.5f}, {140.0f, -40.0f}, Vec2(0.0f)});
    // The fingertip is a tenth of the picture's height above its foot.
    engine::UiImage& finger =
        kit::Image(scene, "Hand", place.transform(),
                   {{0.5f, 0.5f}, {0.0f, -22.0f}, {180.0f, 225.0f}, {0.5f, 0.0f}}, art::PointingHand());
    finger.setRaycastTarget(false);
    auto& move = finger.gameObject().addComponent<UIMove>();
    move.duration = 0.8f;
    move.delay = 0.3f;
    move.pos = place.transform().find("HandTarget")->gameObject();
}

void pourHint(Parts& parts, engine::GameObject& canvas) {
    const hints::HintCard card =
        hints::BuildHintCard(parts.scene, canvas.transform(), "PourHint", "Hold to pour batter");
    pourHand(parts, card.panel.transform());
    const engine::Ref<PancakeLevelManager> level = parts.level;
    // The pour is over once the cook button shows.
    GuidanceHint& hint = guide(canvas, card.panel, [level] {
        return level && level->currentState == State::FillingState && level->Filler &&
               level->Filler->activeInHierarchy() &&
               !(level->CookingCanvas && level->CookingCanvas->activeSelf());
    });
    // Pouring has begun once a press is held in the world.
    hint.Done = [level] { return level && level->runtime().input().worldPointerHeld(); };
}

void flipHint(Parts& parts, engine::GameObject& canvas) {
    // Between the meter and the pan, so neither is hidden.
    const hints::HintCard card = hints::BuildHintCard(parts.scene, canvas.transform(), "FlipHint",
                                                      "Tap when the arrow is in the green!", kFlipHintBottom);
    const engine::Ref<PancakeLevelManager> level = parts.level;
    guide(canvas, card.panel, [level] { return level && level->currentState == State::FlippingState; });
}

void vipHint(Parts& parts, engine::GameObject& canvas) {
    const hints::HintCard card =
        hints::BuildHintCard(parts.scene, canvas.transform(), "VipHint",
                             "A VIP pays double: watch a short ad to serve them", kVipHintBottom);
    const engine::Ref<engine::GameObject> panel = parts.level.VipCustomerCanvas;
    guide(canvas, card.panel, [panel] { return panel && panel->activeInHierarchy(); });
}

}  // namespace

void BuildHints(Parts& parts) {
    engine::GameObject& canvas = kit::Canvas(parts.scene, "HintsCanvas", &parts.scene1, 3);
    pourHint(parts, canvas);
    flipHint(parts, canvas);
    vipHint(parts, canvas);
}

}  // namespace game::kitchen_scene
