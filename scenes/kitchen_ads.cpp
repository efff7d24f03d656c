#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/storage/app_settings.hpp"
#include "scenes/kitchen_parts.hpp"
#include "services/ads_manager.hpp"

namespace game::kitchen_scene {

void BuildAds(Parts& parts) {
    // A root object: the manager keeps its whole hierarchy alive across scene loads.
    auto& ads = parts.scene.createObject("AdsManager").addComponent<AdsManager>();
    ads.UseAppSettings(engine::loadAppSettings());
    // The manager outlives this scene, so the rewards reach the scene through the controller's instance.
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
    ads.SetRewardHandler(RewardType::VipCustomer, [] {
        if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
            level->MoveToKitchen();
        }
    });
}

}  // namespace game::kitchen_scene
