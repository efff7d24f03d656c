/*
 * Connects the payout buttons to the level manager and finishes the triple button's look. A press
 * goes through a listener that holds the manager and calls the handler chosen here. The canvases
 * must exist first, because the code adds a component to CollectCanvas and finds the triple
 * button's Label by name.
 */
#include "art/ui_art.hpp"
#include "platform/ui/canvas_group.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"

namespace game::kitchen_scene {
namespace {

// The listener keeps a Ref and tests it at press time, so a button that outlives the manager does
// nothing instead of calling a dead object.
void onPress(engine::Button& button, PancakeLevelManager& level,
             std::function<void(PancakeLevelManager&)> press) {
    button.addListener([self = engine::Ref<PancakeLevelManager>(level), press = std::move(press)] {
        if (self) {
            press(*self);
        }
    });
}

}  // namespace

void BuildPayout(Parts& parts, const Canvases& canvases) {
    PancakeLevelManager& level = parts.level;
    onPress(canvases.collect, level, [](PancakeLevelManager& l) { l.OnClickCollectButton(true); });
    onPress(canvases.triple, level, [](PancakeLevelManager& l) { l.OnClickCollectAdsButton(); });
    onPress(canvases.claim, level, [](PancakeLevelManager& l) { l.Onclick_ClaimUpgradeButton(); });
    onPress(canvases.store, level, [](PancakeLevelManager& l) { l.Onclick_StoreButton(); });
    engine::Transform& triple = canvases.triple.transform();
    level.TripleButton = triple.gameObject();
    // It pays through a rewarded advertisement, so it carries the advertisement mark, its promise beside it.
    kit::Image(parts.scene, "AdBadge", triple, {{0.0f, 0.5f}, {70.0f, 0.0f}, {86.0f, 86.0f}}, art::AdBadge());
    // The badge takes the button's left end, so the label sits 40 to the right of its anchor to
    // leave it room.
    engine::Transform& label = kit::MustFind(triple, "Label");
    label.gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({40.0f, 0.0f});
    level.TripleCoinsText = label.gameObject().getComponent<engine::Text>();
    level.CollectButtons = level.CollectCanvas->addComponent<engine::CanvasGroup>();
    if (level.EarnedCoinsValue) {
        level.EarnedCoinsValue->setBold(true);
    }
}

}  // namespace game::kitchen_scene
