#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/device/ad_event_queue.hpp"
#include "platform/device/ad_network.hpp"

namespace engine {

struct SandboxAdConfig {
    double fillRate = 1.0;  // chance, 0..1, that a load fills
    double loadLatencySeconds = 0.5;
    double loadTimeoutSeconds = 10.0;  // a slower load fails with Timeout after this long
    double initializeLatencySeconds = 0.2;
    double rewardedSeconds = 5.0;  // a rewarded ad pays only when watched this long
    double interstitialCloseDelaySeconds = 3.0;
    double revenuePerImpression = 0.001;
    std::optional<std::uint64_t> seed;  // with a seed, the same calls give the same fills
};

// What the front end draws while a full-screen test ad covers the game.
struct ShowingAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double secondsLeft = 0.0;     // countdown: to the reward (rewarded formats) or to the close button
    bool closeAvailable = false;  // the close button may be pressed
    bool skipAvailable = false;   // rewarded formats before the end: leave without the reward
    bool rewardEarned = false;
};

// A banner or medium rectangle that is loaded and visible.
struct DockedAdView {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdPosition position = AdPosition::BottomCenter;
    glm::vec4 background{1.0f};
};

// The desktop stand-in for a real network: ads fill at a configurable rate after a configurable latency,
// failures can be forced, and showing an ad puts the network in a state that the front end draws as a test
// advertisement with a countdown and a close button. All timing is real time passed to update().
class SandboxAdNetwork : public AdNetwork {
public:
    explicit SandboxAdNetwork(SandboxAdConfig config = {});

    void setSdkKey(std::string key) override { sdkKey_ = std::move(key); }
    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void create(AdFormat format, const std::string& adUnitId, AdPosition position) override;
    void load(AdFormat format, const std::string& adUnitId) override;
    bool isReady(AdFormat format, const std::string& adUnitId) const override;
    void show(AdFormat format, const std::string& adUnitId) override;
    void hide(AdFormat format, const std::string& adUnitId) override;
    void destroy(AdFormat format, const std::string& adUnitId) override;
    void setBackgroundColor(AdFormat format, const std::string& adUnitId, glm::vec4 color) override;
    void showMediationDebugger() override;
    int addListener(Listener listener) override { return events_.addListener(std::move(listener)); }
    void removeListener(int id) override { events_.removeListener(id); }
    void update(double realDeltaSeconds) override;

    // Tuning at run time. Values outside their range are clamped with a warning.
    void setFillRate(double fillRate);
    void setLoadLatency(double seconds);
    // The next count loads fail with code (before fill and latency are considered), in call order.
    void failNextLoads(int count, AdErrorCode code);
    // The next count shows of ready full-screen ads fail with code.
    void failNextShows(int count, AdErrorCode code);

    // The full-screen ad on screen, if any.
    const std::optional<ShowingAd>& showing() const { return showing_; }
    // The player pressed the close button. False (and nothing happens) until closeAvailable.
    bool close();
    // The player left a rewarded ad early: Hidden without a reward. False unless skipAvailable.
    bool skip();
    // The player clicked the ad on screen. False when none is shown.
    bool click();
    bool clickDocked(AdFormat format, const std::string& adUnitId);
    std::vector<DockedAdView> visibleDockedAds() const;

private:
    enum class SlotState { Empty, Loading, Ready };
    struct Slot {
        SlotState state = SlotState::Empty;
        double loadSecondsLeft = 0.0;
        AdErrorCode outcome = AdErrorCode::None;
        AdPosition position = AdPosition::BottomCenter;
        glm::vec4 background{1.0f};
        bool visible = false;
        bool impressionPaid = false;
    };
    using Key = std::pair<AdFormat, std::string>;

    void post(AdEventType type, AdFormat format, const std::string& adUnitId,
              AdErrorCode error = AdErrorCode::None);
    void startLoad(Slot& slot);
    void completeLoad(const Key& key, Slot& slot);
    void payImpression(AdFormat format, const std::string& adUnitId, Slot& slot);
    void advanceShowing(double seconds);
    void finishShowing();
    double nextUnitRandom();
    Slot* findSlot(AdFormat format, const std::string& adUnitId);
    const Slot* findSlot(AdFormat format, const std::string& adUnitId) const;

    SandboxAdConfig config_;
    std::mt19937_64 random_;
    std::string sdkKey_;
    bool initialized_ = false;
    std::optional<double> initializeSecondsLeft_;
    std::map<Key, Slot> slots_;
    std::deque<AdErrorCode> forcedLoadFailures_;
    std::deque<AdErrorCode> forcedShowFailures_;
    std::optional<ShowingAd> showing_;
    AdEventQueue events_;
};

}  // namespace engine
