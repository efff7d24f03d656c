#include "art/ui_art.hpp"
#include "platform/ui/canvas_group.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"

namespace game::kitchen_scene {
namespace {

engine::Button* buttonAt(const engine::Ref<engine::GameObject>& root, const char* path) {
    engine::Transform* found = root ? root->transform().find(path) : nullptr;
    return found ? found->gameObject().getComponent<engine::Button>() : nullptr;
}

void onPress(engine::Button* button, PancakeLevelManager& level,
             std::function<void(PancakeLevelManager&)> press) {
    if (!button) {
        return;
    }
    button->addListener([self = engine::Ref<PancakeLevelManager>(level), press = std::move(press)] {
        if (self) {
            press(*self);
        }
    });
}

}  // namespace

void BuildPayout(Parts& parts) {
    PancakeLevelManager& level = parts.level;
    onPress(buttonAt(level.CollectCanvas, "CollectPanel/CollectButton"), level,
            [](PancakeLevelManager& l) { l.OnClickCollectButton(true); });
    onPress(buttonAt(level.CollectCanvas, "CollectPanel/TripleButton"), level,
            [](PancakeLevelManager& l) { l.OnClickCollectAdsButton(); });
    onPress(buttonAt(level.UpgradeDinerStore, "UpgradePanel/ClaimButton"), level,
            [](PancakeLevelManager& l) { l.Onclick_ClaimUpgradeButton(); });
    onPress(buttonAt(level.StoreCanvas, "StoreButton"), level,
            [](PancakeLevelManager& l) { l.Onclick_StoreButton(); });
    if (engine::Transform* triple = level.CollectCanvas->transform().find("CollectPanel/TripleButton")) {
        level.TripleButton = triple->gameObject();
        // It pays through a rewarded advertisement, so it carries the advertisement mark, its promise beside
        // it.
        kit::Image(parts.scene, "AdBadge", *triple, {{0.0f, 0.5f}, {70.0f, 0.0f}, {86.0f, 86.0f}},
                   art::AdBadge());
        if (engine::Transform* label = triple->find("Label")) {
            label->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({40.0f, 0.0f});
            level.TripleCoinsText = label->gameObject().getComponent<engine::Text>();
        }
    }
    level.CollectButtons = level.CollectCanvas->addComponent<engine::CanvasGroup>();
    if (level.EarnedCoinsValue) {
        level.EarnedCoinsValue->setBold(true);
    }
}

}  // namespace game::kitchen_scene
