/*
 * Builds the settings panel and joins it to the managers in both directions. Presses reach the
 * sound and haptics managers through their Instance, looked up at each press, while the managers
 * are found by object name once, at build time, to be given the panel's on and off buttons.
 */
#include "scenes/settings_wiring.hpp"

#include <memory>

#include "platform/storage/app_settings.hpp"
#include "services/haptics_manager.hpp"
#include "services/rate.hpp"
#include "services/sfx_manager.hpp"

namespace game {
namespace {

// In each pair the first function switches on and the second off. The holder is captured by value,
// so the rate action shares ownership of it and sees the component written there after the panel
// is made.
SettingsPanelActions settingsActions(std::shared_ptr<engine::Ref<Rate>> rate) {
    SettingsPanelActions actions;
    actions.Music = {[] {
                         if (SFXManager::Instance) {
                             SFXManager::Instance->TurnOnMusic();
                         }
                     },
                     [] {
                         if (SFXManager::Instance) {
                             SFXManager::Instance->TurnOffMusic();
                         }
                     }};
    actions.SoundEffects = {[] {
                                if (SFXManager::Instance) {
                                    SFXManager::Instance->TurnOnSFX();
                                }
                            },
                            [] {
                                if (SFXManager::Instance) {
                                    SFXManager::Instance->TurnOffSFX();
                                }
                            }};
    actions.Haptics = {[] {
                           if (HapticsManager::Instance) {
                               HapticsManager::Instance->TurnOnHaptic();
                           }
                       },
                       [] {
                           if (HapticsManager::Instance) {
                               HapticsManager::Instance->TurnOffHaptic();
                           }
                       }};
    actions.Rate = [rate] {
        // The holder itself is never null, but the Ref inside is empty until AddGameSettings fills
        // it.
        if (*rate) {
            (*rate)->RateUs();
        }
    };
    actions.ButtonFeedback = [] {
        if (HapticsManager::Instance) {
            HapticsManager::Instance->HapticPulse(engine::HapticEffect::SoftImpact);
        }
    };
    return actions;
}

}  // namespace

SettingsPanel AddGameSettings(engine::Scene& scene) {
    // The rate button is made by the panel, so its Rate is reached through a holder filled below.
    auto rate = std::make_shared<engine::Ref<Rate>>();
    const SettingsPanel panel = addSettingsPanel(scene, settingsActions(rate));
    Rate& rateComponent = panel.RateButton->addComponent<Rate>();
    rateComponent.UseAppSettings(engine::loadAppSettings());
    *rate = rateComponent;

    // The saved switches show on the panel's faces when the sound manager starts.
    engine::GameObject* sound = scene.find("SFXManager");
    // A missing object and a missing component both end as null here, and the panel is then
    // returned with its buttons unknown to that manager. The same holds for haptics below.
    if (SFXManager* sfx = sound ? sound->getComponent<SFXManager>() : nullptr) {
        sfx->MusicOnButton = *panel.MusicOnButton;
        sfx->MusicOffButton = *panel.MusicOffButton;
        sfx->SFXOnButton = *panel.SFXOnButton;
        sfx->SFXOffButton = *panel.SFXOffButton;
    }
    engine::GameObject* haptics = scene.find("HapticsManager");
    if (HapticsManager* manager = haptics ? haptics->getComponent<HapticsManager>() : nullptr) {
        manager->HapticsOnButton = *panel.HapticsOnButton;
        manager->HapticsOffButton = *panel.HapticsOffButton;
    }
    return panel;
}

}  // namespace game
