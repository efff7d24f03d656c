#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/device/ad_network.hpp"
#include "platform/storage/app_settings.hpp"
#include "platform/ui/button.hpp"

namespace game {

// What a rewarded advertisement pays for.
enum class RewardType : std::int32_t {
    SpecialSyrup = 0,
    SpecialTopping = 1,
    VipCustomer = 2,
    TripleCash = 3
};

// The game's only link to the ad network. It starts the network, keeps one interstitial and one rewarded ad
// loaded (reloading after each showing, retrying failed loads after 2, 4, ... 64 s of game time), shows the
// banner at the bottom centre for the whole run, and turns a finished rewarded ad into a reward through the
// handlers the scene gives it. The first one made becomes `ins` and survives scene loads; a later one
// destroys its own object, handing its debugger button to the first. The network comes from the runtime's
// DeviceHub, which must be added before the scene loads; without one nothing is shown and every request logs
// its not-ready line.
class AdsManager : public engine::Component {
public:
    // The single live manager; empty when none is alive.
    static inline engine::Ref<AdsManager> ins;

    // The key passed to the network before it starts. A secret: never logged.
    std::string SdkKey;
    // Ad unit ids passed to the network.
    std::string Android_banner;
    std::string Android_Inter;
    std::string Android_rewarded;
    std::string Android_rewardedInter;
    std::string Android_MRec;
    // The same ids for the other platform; held, never passed to the network.
    std::string IOS_banner;
    std::string IOS_Inter;
    std::string IOS_rewarded;
    std::string IOS_rewardedInter;
    std::string IOS_MRec;

    // Its presses open the network's mediation debugger. Set in the scene before the scene's hooks run.
    engine::Ref<engine::Button> mediationDebuggerButton;
    bool isMRecShowing = false;
    // Consecutive failed loads of each format since its last successful load.
    std::int32_t interstitialRetryAttempt = 0;
    std::int32_t rewardedRetryAttempt = 0;
    std::int32_t rewardedInterstitialRetryAttempt = 0;
    // The purpose of the rewarded ad most recently shown; only a shown ad changes it.
    RewardType rewardType = RewardType::SpecialSyrup;

    // Takes the SDK key and every ad unit id from the app settings; call before the start step.
    void UseAppSettings(const engine::AppSettings& settings);

    // What the reward step runs for each RewardType. Handlers outlive the scene that sets them (the
    // manager survives scene loads), so they must reach scene objects through static instances, never
    // capture them. Setting a handler again replaces it; an empty one grants nothing.
    void SetRewardHandler(RewardType reward, std::function<void()> grant);

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Shows the interstitial if the network has one ready; otherwise only logs "Inter.not ready...".
    void ShowInterstitial();
    // Shows the rewarded ad for `reward` if one is ready; otherwise logs "rewarded Ad not ready..." and
    // leaves rewardType as it was.
    void ShowRewardedAd(RewardType reward);
    // Shows the rewarded interstitial if one is ready. Its reward has no effect in the game.
    void ShowRewardedInterstitialAd();
    // Shows the banner.
    void ToggleBannerVisibility();
    // Shows the medium rectangle when hidden, hides it when shown.
    void ToggleMRecVisibility();
    // Opens the network's mediation debugger.
    void OpenMediationDebugger();

    // Set-up of each format: handle its events, then load it (full-screen) or create it at the bottom
    // centre (docked). The start sequence sets up the first three once the network reports it is ready;
    // the rewarded interstitial and the medium rectangle are set up only when a scene control calls these.
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeRewardedInterstitialAds();
    void InitializeMRecAds();

    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

private:
    void wireDebuggerButton();
    void onAdEvent(const engine::AdEvent& event);
    void onInitialized();
    void handleInterstitial(const engine::AdEvent& event);
    void handleRewarded(const engine::AdEvent& event);
    void handleRewardedInterstitial(const engine::AdEvent& event);
    void handleDocked(const engine::AdEvent& event, const char* name);
    void retryLoad(std::int32_t& attempt, const char* failureText, const char* loadOperation,
                   engine::AdErrorCode code);
    void grantReward();
    const std::string& unitOf(engine::AdFormat format) const;
    bool isReady(engine::AdFormat format) const;
    engine::AdNetwork* network() const;

    std::array<std::function<void()>, 4> rewardHandlers_;
    // Formats whose events this manager handles, added by their set-up.
    std::set<engine::AdFormat> setUp_;
    int listenerId_ = 0;
    bool initialized_ = false;
};

}  // namespace game
