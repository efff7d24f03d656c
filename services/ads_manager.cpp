/*
 * Drives the ad network by events: start registers one listener and starts the network, and the
 * Initialized event then sets up the formats. Later events pass through onAdEvent, which drops
 * those of formats not set up or of other ad units and hands the rest to a handler. The
 * full-screen handlers keep the cycle going by loading again after an ad closes or fails to
 * display, while retryLoad delays the next try after a failed load through an operation registered
 * by name in awake. A rewarded ad's reward event runs the handler stored for the last rewarded ad
 * shown.
 */
#include "services/ads_manager.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "services/device_access.hpp"

namespace game {
namespace {

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;
using engine::Log;

constexpr int kMaxRetryExponent = 6;  // 64 s between tries at most
constexpr glm::vec4 kBannerBackground{1.0f, 1.0f, 1.0f, 1.0f};

std::string withCode(const char* text, engine::AdErrorCode code) {
    return std::string(text) + engine::adErrorCodeName(code);
}

}  // namespace

// start hands the key over once, so a later change to it has no effect here. The unit ids are read
// at each request and again for each event, so changing one while an ad is loading makes onAdEvent
// drop that ad's events.
void AdsManager::UseAppSettings(const engine::AppSettings& settings) {
    SdkKey = settings.adSdkKey;
    Android_banner = settings.androidAdUnits.banner;
    Android_Inter = settings.androidAdUnits.interstitial;
    Android_rewarded = settings.androidAdUnits.rewarded;
    Android_rewardedInter = settings.androidAdUnits.rewardedInterstitial;
    Android_MRec = settings.androidAdUnits.mediumRectangle;
    IOS_banner = settings.iosAdUnits.banner;
    IOS_Inter = settings.iosAdUnits.interstitial;
    IOS_rewarded = settings.iosAdUnits.rewarded;
    IOS_rewardedInter = settings.iosAdUnits.rewardedInterstitial;
    IOS_MRec = settings.iosAdUnits.mediumRectangle;
}

void AdsManager::SetRewardHandler(RewardType reward, std::function<void()> grant) {
    const auto index = static_cast<std::size_t>(reward);
    // A negative value turns into a huge unsigned index, so this one comparison rejects values
    // below and above the range.
    if (index >= rewardHandlers_.size()) {
        Log::warning("AdsManager: SetRewardHandler with an unknown RewardType " + std::to_string(index) +
                     " is ignored; use SpecialSyrup, SpecialTopping, VipCustomer or TripleCash");
        return;
    }
    rewardHandlers_[index] = std::move(grant);
}

void AdsManager::awake() {
    if (ins) {
        Log::debug("AdsManager: another manager is already alive; this copy destroys its object");
        // The scene made again after a load brings its own debugger button, which must still work.
        wireDebuggerButton();
        gameObject().destroy();
        return;
    }
    ins = this;
    gameObject().dontDestroyOnLoad();
    // retryLoad passes these names to invoke, so each must match the string its handler gives
    // there; renaming one side alone breaks that format's retries.
    registerOperation("LoadInterstitial", [this] { LoadInterstitial(); });
    registerOperation("LoadRewardedAd", [this] { LoadRewardedAd(); });
    registerOperation("LoadRewardedInterstitialAd", [this] { LoadRewardedInterstitialAd(); });
}

void AdsManager::start() {
    // A copy destroyed at creation may still be reached by the start pass of its own frame.
    if (ins.get() != this) {
        return;
    }
    wireDebuggerButton();
    engine::AdNetwork* ads = network();
    if (!ads) {
        return;
    }
    // The listener holds a Ref and tests it, so an event that comes after this component is gone
    // does nothing.
    engine::Ref<AdsManager> self(this);
    listenerId_ = ads->addListener([self](const AdEvent& event) {
        if (self) {
            self->onAdEvent(event);
        }
    });
    // The listener is already in place here, so an Initialized report sent from inside initialize
    // is not missed. The key has to be set first, because initialize takes no arguments.
    ads->setSdkKey(SdkKey);
    ads->initialize();
}

void AdsManager::onDestroy() {
    // Zero means no listener was registered, as for a duplicate destroyed in awake or a manager
    // started without a hub.
    if (listenerId_ == 0) {
        return;
    }
    if (engine::AdNetwork* ads = network()) {
        ads->removeListener(listenerId_);
    }
    listenerId_ = 0;
}

void AdsManager::wireDebuggerButton() {
    if (engine::Button* button = mediationDebuggerButton.get()) {
        // The press looks up ins when it happens and captures nothing, so a button wired by a
        // duplicate still reaches the surviving manager after that duplicate is destroyed.
        button->addListener([] {
            if (ins) {
                ins->OpenMediationDebugger();
            }
        });
    }
}

// Looks the hub up on every call and keeps no pointer, so a null result must be handled each time;
// each miss logs the error again.
engine::AdNetwork* AdsManager::network() const {
    if (DeviceHub* hub = runtime().system<DeviceHub>()) {
        return &hub->devices().ads;
    }
    Log::error(
        "AdsManager: no DeviceHub in the runtime; add one with runtime.addSystem before loading the scene. "
        "No ad loads or shows until then");
    return nullptr;
}

const std::string& AdsManager::unitOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return Android_Inter;
        case AdFormat::Rewarded:
            return Android_rewarded;
        case AdFormat::RewardedInterstitial:
            return Android_rewardedInter;
        case AdFormat::Banner:
            return Android_banner;
        case AdFormat::MediumRectangle:
            return Android_MRec;
    }
    // A format without a case above falls back to the interstitial's id.
    return Android_Inter;
}

// True only when a network exists, which is why the show methods can use network() without a
// second null check once this has passed.
bool AdsManager::isReady(AdFormat format) const {
    engine::AdNetwork* ads = network();
    return ads && ads->isReady(format, unitOf(format));
}

void AdsManager::ShowInterstitial() {
    if (!isReady(AdFormat::Interstitial)) {
        Log::info("Inter.not ready...");
        return;
    }
    Log::info("Inter.Showing...");
    network()->show(AdFormat::Interstitial, Android_Inter);
}

void AdsManager::ShowRewardedAd(RewardType reward) {
    if (!isReady(AdFormat::Rewarded)) {
        Log::info("rewarded Ad not ready...");
        return;
    }
    Log::info("rewarded Showing...");
    // Stored before the show call, so grantReward finds the right purpose even if the network
    // reports the reward during that call. The reward event itself is not asked what it pays for.
    rewardType = reward;
    network()->show(AdFormat::Rewarded, Android_rewarded);
}

void AdsManager::ShowRewardedInterstitialAd() {
    if (!isReady(AdFormat::RewardedInterstitial)) {
        Log::info("rewardedInter Ad not ready...");
        return;
    }
    Log::info("rewardedInter Showing...");
    network()->show(AdFormat::RewardedInterstitial, Android_rewardedInter);
}

void AdsManager::ToggleBannerVisibility() {
    if (engine::AdNetwork* ads = network()) {
        ads->show(AdFormat::Banner, Android_banner);
    }
    Log::info("Show Banner");
}

void AdsManager::ToggleMRecVisibility() {
    if (engine::AdNetwork* ads = network()) {
        if (isMRecShowing) {
            ads->hide(AdFormat::MediumRectangle, Android_MRec);
        } else {
            ads->show(AdFormat::MediumRectangle, Android_MRec);
        }
    }
    isMRecShowing = !isMRecShowing;
}

void AdsManager::OpenMediationDebugger() {
    if (engine::AdNetwork* ads = network()) {
        ads->showMediationDebugger();
    }
}

void AdsManager::InitializeInterstitialAds() {
    // Marked as set up before the load is requested, since onAdEvent drops events of formats
    // missing from setUp_ and the result could arrive during the call. The other set-up methods
    // keep the same order.
    setUp_.insert(AdFormat::Interstitial);
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    setUp_.insert(AdFormat::Rewarded);
    LoadRewardedAd();
}

void AdsManager::InitializeRewardedInterstitialAds() {
    setUp_.insert(AdFormat::RewardedInterstitial);
    LoadRewardedInterstitialAd();
}

// Only creates and colours the banner; the request to show it is separate and comes from
// onInitialized.
void AdsManager::InitializeBannerAds() {
    setUp_.insert(AdFormat::Banner);
    if (engine::AdNetwork* ads = network()) {
        ads->create(AdFormat::Banner, Android_banner, engine::AdPosition::BottomCenter);
        ads->setBackgroundColor(AdFormat::Banner, Android_banner, kBannerBackground);
    }
}

// Nothing is shown here: isMRecShowing starts false, so the first ToggleMRecVisibility call after
// this is the one that shows it.
void AdsManager::InitializeMRecAds() {
    setUp_.insert(AdFormat::MediumRectangle);
    if (engine::AdNetwork* ads = network()) {
        ads->create(AdFormat::MediumRectangle, Android_MRec, engine::AdPosition::BottomCenter);
    }
}

// Only sends the request; the outcome comes back as a Loaded or LoadFailed event. It is called by
// the set-up, after an ad closes or fails to display, and by name from a delayed retry. Without a
// network no event follows, so no retry is scheduled either.
void AdsManager::LoadInterstitial() {
    Log::info("Inter.Loading...");
    if (engine::AdNetwork* ads = network()) {
        ads->load(AdFormat::Interstitial, Android_Inter);
    }
}

void AdsManager::LoadRewardedAd() {
    Log::info("rewarded Loading...");
    if (engine::AdNetwork* ads = network()) {
        ads->load(AdFormat::Rewarded, Android_rewarded);
    }
}

void AdsManager::LoadRewardedInterstitialAd() {
    Log::info("rewardedInter Loading...");
    if (engine::AdNetwork* ads = network()) {
        ads->load(AdFormat::RewardedInterstitial, Android_rewardedInter);
    }
}

void AdsManager::onAdEvent(const AdEvent& event) {
    // Handled ahead of the filter below: setUp_ is still empty when the network first reports, so
    // the filter would drop this event and no format would ever be set up.
    if (event.type == AdEventType::Initialized) {
        onInitialized();
        return;
    }
    // Another unit of the same format is not ours to answer for.
    if (!setUp_.contains(event.format) || event.adUnitId != unitOf(event.format)) {
        return;
    }
    switch (event.format) {
        case AdFormat::Interstitial:
            handleInterstitial(event);
            break;
        case AdFormat::Rewarded:
            handleRewarded(event);
            break;
        case AdFormat::RewardedInterstitial:
            handleRewardedInterstitial(event);
            break;
        case AdFormat::Banner:
            handleDocked(event, "Banner");
            break;
        case AdFormat::MediumRectangle:
            handleDocked(event, "MRec");
            break;
    }
}

void AdsManager::onInitialized() {
    // The network may report again if someone else starts it; the formats are set up once.
    if (initialized_) {
        return;
    }
    // Set before the set-up calls, so a second report arriving while they run returns early.
    initialized_ = true;
    Log::info("Ad network initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    // Must follow InitializeBannerAds, which creates the banner that this shows.
    ToggleBannerVisibility();
}

void AdsManager::handleInterstitial(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::Loaded:
            Log::info("Interstitial loaded");
            // Ends the run of failures, so the next failed load waits 2 s again instead of
            // continuing from the longer delay.
            interstitialRetryAttempt = 0;
            break;
        case AdEventType::LoadFailed:
            retryLoad(interstitialRetryAttempt,
                      "Interstitial failed to load with error code: ", "LoadInterstitial", event.error);
            break;
        case AdEventType::DisplayFailed:
            Log::info(withCode("Interstitial failed to display with error code: ", event.error));
            // A failed display loads again at once, with no delay and no change to the retry
            // count; only failed loads go through retryLoad.
            LoadInterstitial();
            break;
        case AdEventType::Hidden:
            Log::info("Interstitial dismissed");
            LoadInterstitial();
            break;
        case AdEventType::RevenuePaid:
            Log::info("Interstitial revenue paid");
            break;
        default:
            break;
    }
}

// Follows the same load cycle as the interstitial, but also pays out. The grant hangs on
// RewardReceived alone: Hidden only loads the next ad, so an ad that closes without a reward event
// gives nothing.
void AdsManager::handleRewarded(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::Loaded:
            Log::info("Rewarded ad loaded");
            rewardedRetryAttempt = 0;
            break;
        case AdEventType::LoadFailed:
            retryLoad(rewardedRetryAttempt, "Rewarded ad failed to load with error code: ", "LoadRewardedAd",
                      event.error);
            break;
        case AdEventType::DisplayFailed:
            Log::info(withCode("Rewarded ad failed to display with error code: ", event.error));
            LoadRewardedAd();
            break;
        case AdEventType::Displayed:
            Log::info("Rewarded ad displayed");
            break;
        case AdEventType::Clicked:
            Log::info("Rewarded ad clicked");
            break;
        case AdEventType::Hidden:
            Log::info("Rewarded ad dismissed");
            LoadRewardedAd();
            break;
        case AdEventType::RewardReceived:
            Log::info("Rewarded ad received reward");
            grantReward();
            break;
        case AdEventType::RevenuePaid:
            Log::info("Rewarded ad revenue paid");
            break;
        case AdEventType::Initialized:
            break;
    }
}

// These events arrive only after InitializeRewardedInterstitialAds has run, because onAdEvent
// filters the format out until then. From there the ad reloads and retries on its own counter,
// apart from the rewarded ad's.
void AdsManager::handleRewardedInterstitial(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::Loaded:
            Log::info("Rewarded interstitial ad loaded");
            rewardedInterstitialRetryAttempt = 0;
            break;
        case AdEventType::LoadFailed:
            retryLoad(rewardedInterstitialRetryAttempt,
                      "Rewarded interstitial ad failed to load with error code: ",
                      "LoadRewardedInterstitialAd", event.error);
            break;
        case AdEventType::DisplayFailed:
            Log::info(withCode("Rewarded interstitial ad failed to display with error code: ", event.error));
            LoadRewardedInterstitialAd();
            break;
        case AdEventType::Displayed:
            Log::info("Rewarded interstitial ad displayed");
            break;
        case AdEventType::Clicked:
            Log::info("Rewarded interstitial ad clicked");
            break;
        case AdEventType::Hidden:
            Log::info("Rewarded interstitial ad dismissed");
            LoadRewardedInterstitialAd();
            break;
        case AdEventType::RewardReceived:
            Log::info("Rewarded interstitial ad received reward");
            break;
        case AdEventType::RevenuePaid:
            Log::info("Rewarded interstitial ad revenue paid");
            break;
        case AdEventType::Initialized:
            break;
    }
}

// Shared by the banner and the medium rectangle; it only logs, and name serves just to tell the
// two apart in the log.
void AdsManager::handleDocked(const AdEvent& event, const char* name) {
    const std::string prefix = std::string(name) + " ad ";
    switch (event.type) {
        case AdEventType::Loaded:
            Log::info(prefix + "loaded");
            break;
        // Docked ads are never retried; a banner that failed stays off screen.
        case AdEventType::LoadFailed:
            Log::info(prefix + "failed to load with error code: " + engine::adErrorCodeName(event.error));
            break;
        case AdEventType::Clicked:
            Log::info(prefix + "clicked");
            break;
        case AdEventType::RevenuePaid:
            Log::info(prefix + "revenue paid");
            break;
        default:
            break;
    }
}

// Counts the failure in the caller's own counter, passed by reference, and schedules the named
// load. From a counter of 0 the first failure makes it 1 and waits 1 << 1 = 2 s, the third waits 8
// s and the sixth 64 s; from the seventh on the exponent stays at 6.
void AdsManager::retryLoad(std::int32_t& attempt, const char* failureText, const char* loadOperation,
                           engine::AdErrorCode code) {
    // Stops at the largest value, since incrementing past it would be signed overflow.
    if (attempt < std::numeric_limits<std::int32_t>::max()) {
        ++attempt;
    }
    // The clamp also keeps the shift valid: the counter can grow past 31, and shifting an int by
    // its full width or more is undefined.
    const int delay = 1 << std::clamp(attempt, 0, kMaxRetryExponent);
    Log::info(std::string("Load failed: ") + engine::adErrorCodeName(code) + "\nRetrying in " +
              std::to_string(delay) + "s...");
    Log::info(withCode(failureText, code));
    invoke(loadOperation, delay);
}

// Runs the handler for the purpose ShowRewardedAd stored last. The handler stays in its slot
// afterwards, so each further reward event of that purpose runs it again.
void AdsManager::grantReward() {
    const auto index = static_cast<std::size_t>(rewardType);
    if (index >= rewardHandlers_.size()) {
        return;
    }
    // Calling an empty std::function throws std::bad_function_call, so a reward without a handler
    // is logged and skipped.
    if (!rewardHandlers_[index]) {
        Log::warning("AdsManager: no handler for reward " + std::to_string(index) +
                     "; the scene wires one with SetRewardHandler");
        return;
    }
    // Copy: the handler may replace itself.
    auto grant = rewardHandlers_[index];
    grant();
}

}  // namespace game
