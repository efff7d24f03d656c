/*
 * Simulates an ad network with countdowns that only update() advances. Each format and unit id has
 * a slot that goes from Empty to Loading to Ready, or back to Empty when the load fails; a single
 * separate record holds the full-screen ad on screen. Requests change this state and queue events,
 * and update() hands the queue to the listeners as its last step. The game must set the key,
 * initialize and wait for Initialized before loads can succeed. Scripted failures are taken before
 * chance decides.
 */
#include "platform/device/sandbox_ad_network.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.hpp"

namespace engine {
namespace {

std::string describe(AdFormat format, const std::string& adUnitId) {
    return std::string(adFormatName(format)) + " \"" + adUnitId + "\"";
}

std::string formatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Warns only when the value had to change: a fill rate of 1.5 becomes 1 and is logged as 1.50 and
// 1.00.
double clamped(double value, double low, double high, const char* what) {
    double result = std::clamp(value, low, high);
    if (result != value) {
        Log::warning(std::string("Sandbox ad network: ") + what + " " + formatNumber(value) +
                     " is out of range; using " + formatNumber(result) + ".");
    }
    return result;
}

}  // namespace

// A given seed makes the sequence of fills and misses repeatable; without one each run is seeded
// from the random device.
SandboxAdNetwork::SandboxAdNetwork(SandboxAdConfig config)
    : config_(config), random_(config.seed ? *config.seed : std::random_device{}()) {
    config_.fillRate = clamped(config_.fillRate, 0.0, 1.0, "fill rate");
    config_.loadLatencySeconds = clamped(config_.loadLatencySeconds, 0.0, 1e9, "load latency");
}

void SandboxAdNetwork::post(AdEventType type, AdFormat format, const std::string& adUnitId,
                            AdErrorCode error) {
    events_.post(AdEvent(type, format, adUnitId, error));
}

void SandboxAdNetwork::initialize() {
    if (sdkKey_.empty()) {
        Log::warning(
            "Ad network: initialize() without an SDK key; call setSdkKey first (adSdkKey in settings.json "
            "or PANCAKE_AD_SDK_KEY).");
        return;
    }
    if (initialized_) {
        // A repeated call is answered with another Initialized event, so a caller that waits for
        // one is not left hanging.
        events_.post(AdEvent(AdEventType::Initialized));
        return;
    }
    // A call during the countdown leaves it running; restarting it would let repeated calls
    // postpone initialization forever.
    if (!initializeSecondsLeft_) {
        initializeSecondsLeft_ = config_.initializeLatencySeconds;
    }
}

// Looks up without inserting, unlike the indexing in create() and load(), so a query never adds a
// slot.
SandboxAdNetwork::Slot* SandboxAdNetwork::findSlot(AdFormat format, const std::string& adUnitId) {
    auto it = slots_.find(Key{format, adUnitId});
    return it == slots_.end() ? nullptr : &it->second;
}

const SandboxAdNetwork::Slot* SandboxAdNetwork::findSlot(AdFormat format, const std::string& adUnitId) const {
    auto it = slots_.find(Key{format, adUnitId});
    return it == slots_.end() ? nullptr : &it->second;
}

void SandboxAdNetwork::create(AdFormat format, const std::string& adUnitId, AdPosition position) {
    // Creating an existing unit again only moves it; its load state and visibility are kept.
    Slot& slot = slots_[Key{format, adUnitId}];
    slot.position = position;
    // Full-screen ads wait for an explicit load(). Docked ones start loading at once, so creating
    // one before initialization ends in a LoadFailed event.
    if (isFullScreen(format)) {
        return;
    }
    load(format, adUnitId);
}

void SandboxAdNetwork::load(AdFormat format, const std::string& adUnitId) {
    if (adUnitId.empty()) {
        Log::warning("Ad network: load of " + std::string(adFormatName(format)) +
                     " with an empty ad unit id; set it in settings.json or the environment.");
        post(AdEventType::LoadFailed, format, adUnitId, AdErrorCode::InvalidAdUnitId);
        return;
    }
    if (!initialized_) {
        Log::warning("Ad network: load of " + describe(format, adUnitId) +
                     " before initialization; wait for the Initialized event.");
        post(AdEventType::LoadFailed, format, adUnitId, AdErrorCode::NotInitialized);
        return;
    }
    Slot& slot = slots_[Key{format, adUnitId}];
    // A load already under way answers this request too, with one event for both.
    if (slot.state == SlotState::Loading) {
        return;
    }
    // A ready full-screen ad is kept and reported again. A ready docked ad falls through and
    // reloads, and is not ready until that load completes.
    if (slot.state == SlotState::Ready && isFullScreen(format)) {
        post(AdEventType::Loaded, format, adUnitId);
        return;
    }
    startLoad(slot);
}

// Decides the outcome at the start and only reveals it when the countdown ends, so later changes
// to the fill rate or latency do not affect loads in progress.
void SandboxAdNetwork::startLoad(Slot& slot) {
    slot.state = SlotState::Loading;
    slot.impressionPaid = false;
    // With a latency of 5 s and a timeout of 3 s, the load ends after 3 s and fails with Timeout.
    slot.loadSecondsLeft = std::min(config_.loadLatencySeconds, config_.loadTimeoutSeconds);
    // A scripted failure wins over the timeout and draws no random number, so it does not shift
    // the seeded sequence.
    if (!forcedLoadFailures_.empty()) {
        slot.outcome = forcedLoadFailures_.front();
        forcedLoadFailures_.pop_front();
    } else if (config_.loadLatencySeconds > config_.loadTimeoutSeconds) {
        slot.outcome = AdErrorCode::Timeout;
    } else {
        // Compared with <, so a fill rate of 0 never fills and 1 always does.
        slot.outcome = nextUnitRandom() < config_.fillRate ? AdErrorCode::None : AdErrorCode::NoFill;
    }
}

void SandboxAdNetwork::completeLoad(const Key& key, Slot& slot) {
    if (slot.outcome != AdErrorCode::None) {
        slot.state = SlotState::Empty;
        post(AdEventType::LoadFailed, key.first, key.second, slot.outcome);
        return;
    }
    slot.state = SlotState::Ready;
    post(AdEventType::Loaded, key.first, key.second);
    // show() may have come while the ad was still loading; its impression is paid now that there
    // is something to see.
    if (slot.visible) {
        payImpression(key.first, key.second, slot);
    }
}

// Pays a docked ad once per load: hiding and showing it again pays nothing more, and startLoad()
// clears the flag for the next fill. Full-screen ads post their revenue in show().
void SandboxAdNetwork::payImpression(AdFormat format, const std::string& adUnitId, Slot& slot) {
    if (slot.impressionPaid) {
        return;
    }
    slot.impressionPaid = true;
    AdEvent event(AdEventType::RevenuePaid, format, adUnitId);
    event.revenue = config_.revenuePerImpression;
    events_.post(std::move(event));
}

bool SandboxAdNetwork::isReady(AdFormat format, const std::string& adUnitId) const {
    const Slot* slot = findSlot(format, adUnitId);
    return slot != nullptr && slot->state == SlotState::Ready;
}

void SandboxAdNetwork::show(AdFormat format, const std::string& adUnitId) {
    Slot* slot = findSlot(format, adUnitId);
    if (!isFullScreen(format)) {
        if (slot == nullptr) {
            Log::warning("Ad network: show of " + describe(format, adUnitId) +
                         " that was never created; call create "
                         "first.");
            return;
        }
        // Visibility is remembered even when nothing is loaded yet; completeLoad() then pays the
        // impression.
        slot->visible = true;
        if (slot->state == SlotState::Ready) {
            payImpression(format, adUnitId, *slot);
        }
        return;
    }
    // The first reason that applies is the one reported, so a unit that is not ready gives
    // AlreadyShowing while another ad is on screen.
    if (!initialized_) {
        post(AdEventType::DisplayFailed, format, adUnitId, AdErrorCode::NotInitialized);
        return;
    }
    if (showing_) {
        post(AdEventType::DisplayFailed, format, adUnitId, AdErrorCode::AlreadyShowing);
        return;
    }
    if (slot == nullptr || slot->state != SlotState::Ready) {
        post(AdEventType::DisplayFailed, format, adUnitId, AdErrorCode::NotReady);
        return;
    }
    // The ad is used up before a scripted failure is looked at, so a failed show also needs a new
    // load.
    slot->state = SlotState::Empty;
    if (!forcedShowFailures_.empty()) {
        AdErrorCode code = forcedShowFailures_.front();
        forcedShowFailures_.pop_front();
        post(AdEventType::DisplayFailed, format, adUnitId, code);
        return;
    }
    ShowingAd ad;
    ad.format = format;
    ad.adUnitId = adUnitId;
    // For a rewarded ad the countdown leads to the reward and the close button, and skipping is
    // possible until then; for an interstitial it only delays the close button.
    ad.secondsLeft = isRewarded(format) ? config_.rewardedSeconds : config_.interstitialCloseDelaySeconds;
    ad.skipAvailable = isRewarded(format);
    showing_ = ad;
    advanceShowing(0.0);  // a zero countdown opens the close button at once
    post(AdEventType::Displayed, format, adUnitId);
    AdEvent revenue(AdEventType::RevenuePaid, format, adUnitId);
    revenue.revenue = config_.revenuePerImpression;
    events_.post(std::move(revenue));
    Log::debug("Sandbox ad network: showing " + describe(format, adUnitId));
}

void SandboxAdNetwork::hide(AdFormat format, const std::string& adUnitId) {
    if (isFullScreen(format)) {
        // Takes the ad off the screen whatever its countdown says; a rewarded ad hidden before its
        // end gives no reward.
        if (showing_ && showing_->format == format && showing_->adUnitId == adUnitId) {
            finishShowing();
        }
        return;
    }
    if (Slot* slot = findSlot(format, adUnitId)) {
        // The loaded ad stays in the slot, so a later show() brings it back without a new load.
        slot->visible = false;
    }
}

void SandboxAdNetwork::destroy(AdFormat format, const std::string& adUnitId) {
    // An ad on screen is ended first, so the game still gets its Hidden event.
    if (showing_ && showing_->format == format && showing_->adUnitId == adUnitId) {
        finishShowing();
    }
    slots_.erase(Key{format, adUnitId});
}

void SandboxAdNetwork::setBackgroundColor(AdFormat format, const std::string& adUnitId, glm::vec4 color) {
    Slot* slot = findSlot(format, adUnitId);
    if (isFullScreen(format) || slot == nullptr) {
        Log::warning("Ad network: background colour of " + describe(format, adUnitId) +
                     " ignored; only a created banner or medium rectangle has one.");
        return;
    }
    slot->background = color;
}

void SandboxAdNetwork::showMediationDebugger() {
    std::string units;
    for (const auto& [key, slot] : slots_) {
        const char* state = slot.state == SlotState::Ready     ? "ready"
                            : slot.state == SlotState::Loading ? "loading"
                                                               : "empty";
        units += (units.empty() ? "" : ", ") + describe(key.first, key.second) + " " + state;
    }
    Log::info("Sandbox ad network mediation debugger: initialized " +
              std::string(initialized_ ? "yes" : "no") + ", fill rate " + formatNumber(config_.fillRate) +
              ", load latency " + formatNumber(config_.loadLatencySeconds) +
              " s, ad units: " + (units.empty() ? "none" : units));
}

void SandboxAdNetwork::update(double realDeltaSeconds) {
    // A negative step counts as zero, so no countdown can grow.
    double seconds = std::max(0.0, realDeltaSeconds);
    if (initializeSecondsLeft_) {
        *initializeSecondsLeft_ -= seconds;
        if (*initializeSecondsLeft_ <= 0.0) {
            initializeSecondsLeft_.reset();
            // Set before the event is delivered, so a listener that hears Initialized can load at
            // once.
            initialized_ = true;
            events_.post(AdEvent(AdEventType::Initialized));
        }
    }
    // Completed loads only queue events here. Listeners run after the loop, so they can create or
    // destroy units without disturbing the iteration.
    for (auto& [key, slot] : slots_) {
        if (slot.state != SlotState::Loading) {
            continue;
        }
        slot.loadSecondsLeft -= seconds;
        if (slot.loadSecondsLeft <= 0.0) {
            completeLoad(key, slot);
        }
    }
    advanceShowing(seconds);
    events_.deliver();
}

void SandboxAdNetwork::advanceShowing(double seconds) {
    if (!showing_) {
        return;
    }
    ShowingAd& ad = *showing_;
    // Stops at zero: with 5 s left, steps of 2 s leave 3, 1 and then 0.
    ad.secondsLeft = std::max(0.0, ad.secondsLeft - seconds);
    if (ad.secondsLeft > 0.0) {
        return;
    }
    ad.closeAvailable = true;
    // This point is reached on every update after the countdown ends, so the flag keeps the reward
    // to one per showing.
    if (isRewarded(ad.format) && !ad.rewardEarned) {
        ad.rewardEarned = true;
        ad.skipAvailable = false;
        AdEvent reward(AdEventType::RewardReceived, ad.format, ad.adUnitId);
        reward.reward = {"sandbox reward", 1};
        events_.post(std::move(reward));
    }
}

void SandboxAdNetwork::finishShowing() {
    // The event is built from the record, so it must be posted before the reset.
    post(AdEventType::Hidden, showing_->format, showing_->adUnitId);
    showing_.reset();
}

// Works only once the countdown has ended; for a rewarded ad the reward has been queued by then.
bool SandboxAdNetwork::close() {
    if (!showing_) {
        Log::warning("Sandbox ad network: close() with no ad on screen.");
        return false;
    }
    if (!showing_->closeAvailable) {
        Log::debug("Sandbox ad network: close is not available yet.");
        return false;
    }
    finishShowing();
    return true;
}

// Ends a rewarded ad early: Hidden follows with no RewardReceived before it, which is how the game
// can tell a skip from a full view.
bool SandboxAdNetwork::skip() {
    if (!showing_ || !showing_->skipAvailable) {
        Log::debug("Sandbox ad network: nothing to skip; only a rewarded ad before its end can be skipped.");
        return false;
    }
    finishShowing();
    return true;
}

bool SandboxAdNetwork::click() {
    if (!showing_) {
        return false;
    }
    // A click leaves the ad on screen and its countdown unchanged.
    post(AdEventType::Clicked, showing_->format, showing_->adUnitId);
    return true;
}

bool SandboxAdNetwork::clickDocked(AdFormat format, const std::string& adUnitId) {
    const Slot* slot = findSlot(format, adUnitId);
    // Only an ad that visibleDockedAds() would list can be clicked.
    if (isFullScreen(format) || slot == nullptr || !slot->visible || slot->state != SlotState::Ready) {
        return false;
    }
    post(AdEventType::Clicked, format, adUnitId);
    return true;
}

std::vector<DockedAdView> SandboxAdNetwork::visibleDockedAds() const {
    std::vector<DockedAdView> views;
    for (const auto& [key, slot] : slots_) {
        // A visible unit drops out of the list while it reloads and returns once the load
        // succeeds.
        if (!isFullScreen(key.first) && slot.visible && slot.state == SlotState::Ready) {
            views.push_back({key.first, key.second, slot.position, slot.background});
        }
    }
    return views;
}

void SandboxAdNetwork::setFillRate(double fillRate) {
    config_.fillRate = clamped(fillRate, 0.0, 1.0, "fill rate");
}

void SandboxAdNetwork::setLoadLatency(double seconds) {
    // Applies from the next load on; loads in progress keep their countdown.
    config_.loadLatencySeconds = clamped(seconds, 0.0, 1e9, "load latency");
}

void SandboxAdNetwork::failNextLoads(int count, AdErrorCode code) {
    if (code == AdErrorCode::None || count < 0) {
        Log::warning(
            "Sandbox ad network: failNextLoads needs a count >= 0 and an error code other than None.");
        return;
    }
    // Appends to what is already queued: two NoFill followed by one Timeout fail the next three
    // loads in that order. A count of 0 adds nothing.
    forcedLoadFailures_.insert(forcedLoadFailures_.end(), static_cast<size_t>(count), code);
}

void SandboxAdNetwork::failNextShows(int count, AdErrorCode code) {
    if (code == AdErrorCode::None || count < 0) {
        Log::warning(
            "Sandbox ad network: failNextShows needs a count >= 0 and an error code other than None.");
        return;
    }
    // An entry is used only by a show that would otherwise succeed; one refused earlier, for
    // example as not ready, leaves the queue alone.
    forcedShowFailures_.insert(forcedShowFailures_.end(), static_cast<size_t>(count), code);
}

// The result is at least 0 and below 1, because the largest 53-bit value times 2 to the power of
// -53 is still less than 1; the fill-rate comparison in startLoad() relies on this.
double SandboxAdNetwork::nextUnitRandom() {
    // 53 random bits, so the value is the same on every standard library.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

}  // namespace engine
