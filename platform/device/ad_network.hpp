#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <utility>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MediumRectangle };

// Banner and medium rectangle stay docked on screen while the game runs; the others cover it while shown.
bool isFullScreen(AdFormat format);
// Rewarded and rewarded interstitial pay a reward when watched to the end.
bool isRewarded(AdFormat format);

enum class AdErrorCode {
    None,
    NoFill,           // the network had no ad to give
    NetworkError,     // no connection
    Timeout,          // the network did not answer in time
    InternalError,    // the network failed on its side
    InvalidAdUnitId,  // empty or unknown ad unit id
    NotInitialized,   // called before the Initialized event
    NotReady,         // show() of an ad that has not loaded
    AlreadyShowing,   // show() while another full-screen ad is on screen
};

enum class AdEventType {
    Initialized,  // the network is ready for loads; adUnitId is empty and format means nothing
    Loaded,
    LoadFailed,     // error says why
    Displayed,      // a full-screen ad is on screen
    DisplayFailed,  // error says why; the ad is used up, load again
    Clicked,
    Hidden,          // a full-screen ad was closed
    RevenuePaid,     // revenue holds the amount for one impression
    RewardReceived,  // rewarded formats only, once the ad was watched to the end
};

enum class AdPosition { BottomCenter, TopCenter, Center };

const char* adFormatName(AdFormat format);
// The code's name as written in log lines, e.g. "NoFill".
const char* adErrorCodeName(AdErrorCode code);
const char* adEventTypeName(AdEventType type);

struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdEvent {
    AdEvent() = default;
    AdEvent(AdEventType type, AdFormat format = AdFormat::Interstitial, std::string adUnitId = {},
            AdErrorCode error = AdErrorCode::None)
        : type(type), format(format), adUnitId(std::move(adUnitId)), error(error) {}

    AdEventType type = AdEventType::Initialized;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdErrorCode error = AdErrorCode::None;
    AdReward reward;
    double revenue = 0.0;
};

// The game's view of an advertisement network. Every ad is named by its format and ad unit id.
// Events are never raised inside a call: they are queued and handed to the listeners, in order, from
// update(), which the runtime calls once per frame on the main thread. A listener may call back into the
// network; events that causes arrive at the next update.
class AdNetwork {
public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~AdNetwork() = default;

    // Before initialize(). The key is a secret: implementations never log it.
    virtual void setSdkKey(std::string key) = 0;
    // Ends with an Initialized event. Calling again after that sends Initialized again.
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;

    // Full-screen formats: create is optional (load creates the ad). Docked formats: create places the ad
    // hidden at position and starts loading it. position is ignored for full-screen formats.
    virtual void create(AdFormat format, const std::string& adUnitId, AdPosition position) = 0;
    // Every load ends in one Loaded or LoadFailed event; a load while one is in flight joins it.
    virtual void load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool isReady(AdFormat format, const std::string& adUnitId) const = 0;
    // Full-screen: shows a ready ad (Displayed, later Hidden) or sends DisplayFailed; the ad is used up
    // either way. Docked: makes it visible.
    virtual void show(AdFormat format, const std::string& adUnitId) = 0;
    // Docked: makes it invisible. Full-screen: closes it if it is on screen.
    virtual void hide(AdFormat format, const std::string& adUnitId) = 0;
    // Forgets the ad; a load still in flight ends without an event, an ad on screen is hidden.
    virtual void destroy(AdFormat format, const std::string& adUnitId) = 0;
    // Docked formats only.
    virtual void setBackgroundColor(AdFormat format, const std::string& adUnitId, glm::vec4 color) = 0;

    virtual void showMediationDebugger() = 0;

    // Returns an id for removeListener. A removed listener is not called again, even later in the same
    // update.
    virtual int addListener(Listener listener) = 0;
    virtual void removeListener(int id) = 0;

    // Advances the network's own timers by real (unscaled) time, then delivers the queued events.
    virtual void update(double realDeltaSeconds) = 0;
};

}  // namespace engine
