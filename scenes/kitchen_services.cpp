#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/app_settings.hpp"
#include "presentation/screen_edge_colliders.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/street.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "services/notification_manager.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Vec3;

// The street runs along the back wall beyond the windows, its near lane closer to the diner. From the
// counter the panes show the ground from about 12 m beyond the wall, where the near sidewalk starts. It
// lies a little above the diner's floor (the wall hides the step) so whole cars pass in the upper part
// of the panes, clear of the order bubble.
constexpr Vec3 kStreetAt{0.8f, -0.9f, -17.5f};
constexpr float kStreetYaw = 180.0f;

void buildAds(Parts& parts, const engine::AppSettings& settings) {
    AdsManager& ads = parts.scene.createObject("AdsManager").addComponent<AdsManager>();
    ads.UseAppSettings(settings);
    // The first manager outlives this scene, so its handlers reach the scene through static instances.
    ads.SetRewardHandler(RewardType::VipCustomer, [] {
        if (PancakeLevelManager::Instance) {
            PancakeLevelManager::Instance->MoveToKitchen();
        }
    });
    // The special bottle and shaker made themselves current when pressed; the reward picks them.
    ads.SetRewardHandler(RewardType::SpecialSyrup, [] {
        if (PancakeLevelManager* level = PancakeLevelManager::Instance.get(); level && level->CurrentSyrup) {
            level->CurrentSyrup->MoveSyrup();
        }
    });
    ads.SetRewardHandler(RewardType::SpecialTopping, [] {
        if (PancakeLevelManager* level = PancakeLevelManager::Instance.get();
            level && level->CurrentSweeter) {
            level->CurrentSweeter->MoveSweeter();
        }
    });
    ads.SetRewardHandler(RewardType::TripleCash, [] {
        if (PancakeLevelManager::Instance) {
            PancakeLevelManager::Instance->TripleCashCallback();
        }
    });
}

void bindVipAdButton(engine::Button& button) {
    button.addListener([] {
        if (AdsManager::ins) {
            AdsManager::ins->ShowRewardedAd(RewardType::VipCustomer);
        }
    });
}

void buildStreet(Parts& parts) {
    Street street = BuildStreet(parts.scene, &parts.scene1);
    street.root.transform().setLocalPosition(kStreetAt);
    street.root.transform().setLocalEulerAngles({0.0f, kStreetYaw, 0.0f});
}

}  // namespace

void BuildServices(Parts& parts, const Canvases& canvases) {
    const engine::AppSettings settings = engine::loadAppSettings();
    buildAds(parts, settings);
    bindVipAdButton(canvases.serveVip);
    parts.scene.createObject("NotificationManager").addComponent<NotificationManager>();
    parts.scene.createObject("AnalyticsManager").addComponent<AnalyticsManager>().UseAppSettings(settings);
    // The camera is made earlier in the scene, so it is live when the edge is built.
    parts.scene.createObject("ScreenEdgeColliders").addComponent<ScreenEdgeColliders>();
    buildStreet(parts);
}

}  // namespace game::kitchen_scene
