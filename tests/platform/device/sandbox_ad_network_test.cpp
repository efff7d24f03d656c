/*
 * Drives the simulated ad network through a clock the tests own: calls such as load and show start
 * work, and update moves time on and delivers the resulting events to listeners. The fixture's
 * listener gathers those events in events_, which the tests compare with the expected sequence.
 * Most tests first call initialize, since a load before that fails. Queries such as isReady,
 * showing and visibleDockedAds are read between updates to check state that no event reports.
 */
#include "platform/device/sandbox_ad_network.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

const std::string kInter = "inter-unit";
const std::string kRewarded = "rewarded-unit";
const std::string kBanner = "banner-unit";

// Holds a network with fixed settings and a listener that records what it delivers. Time passes
// only through update, so the tests need no real waiting.
class SandboxAdNetworkTest : public ::testing::Test {
protected:
    SandboxAdNetworkTest() {
        // Added in the constructor body, when events_ already exists for the callback to append
        // to.
        listener_ = network_.addListener([this](const AdEvent& e) { events_.push_back(e); });
    }

    // Static because it supplies the initializer of network_ and is also called from a lambda that
    // captures nothing.
    static SandboxAdConfig config() {
        SandboxAdConfig c;
        c.seed = 42;
        // Zero latency still needs one update before initialization counts as done, hence
        // update(0.0) in the helper below.
        c.initializeLatencySeconds = 0.0;
        c.loadLatencySeconds = 0.5;
        return c;
    }

    // Brings the network to its initialized state and drops the Initialized event, so tests see
    // only what they cause themselves. The return type must be void because ASSERT_TRUE returns
    // from the function it stands in.
    void initialize() {
        network_.setSdkKey("SANDBOX-SECRET-KEY");
        network_.initialize();
        network_.update(0.0);
        ASSERT_TRUE(network_.isInitialized());
        events_.clear();
    }

    // Finishes a load in one step: the 0.5 seconds equal the load latency from config. The outcome
    // may be a failure, and its event is left in events_.
    void loadNow(AdFormat format, const std::string& unit) {
        network_.load(format, unit);
        network_.update(0.5);
    }

    // Reduces the recorded events to their types, so a whole sequence can be compared in one
    // expectation.
    std::vector<AdEventType> types() const {
        std::vector<AdEventType> out;
        for (const auto& e : events_) {
            out.push_back(e.type);
        }
        return out;
    }

    SandboxAdNetwork network_{config()};
    std::vector<AdEvent> events_;
    int listener_ = 0;
};

TEST_F(SandboxAdNetworkTest, InitializationIsReportedAtTheNextUpdate) {
    network_.setSdkKey("key");
    network_.initialize();
    EXPECT_FALSE(network_.isInitialized());
    EXPECT_TRUE(events_.empty());
    network_.update(0.0);
    EXPECT_TRUE(network_.isInitialized());
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].type, AdEventType::Initialized);
}

TEST_F(SandboxAdNetworkTest, InitializeWithoutKeyWarnsAndNeverCompletes) {
    LogCapture capture;
    network_.initialize();
    // Ten seconds is far beyond the zero latency, so a completion that was merely late would show
    // up here.
    network_.update(10.0);
    EXPECT_FALSE(network_.isInitialized());
    EXPECT_TRUE(events_.empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    // The warning has to name the call that was left out.
    EXPECT_NE(capture.lines()[0].text.find("setSdkKey"), std::string::npos);
}

TEST_F(SandboxAdNetworkTest, LoadBeforeInitializationFailsWithNamedCode) {
    network_.load(AdFormat::Interstitial, kInter);
    network_.update(1.0);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].type, AdEventType::LoadFailed);
    EXPECT_STREQ(adErrorCodeName(events_[0].error), "NotInitialized");
}

TEST_F(SandboxAdNetworkTest, FillRateOneAlwaysFillsAndZeroNeverDoes) {
    initialize();
    for (double rate : {1.0, 0.0}) {
        network_.setFillRate(rate);
        events_.clear();
        for (int i = 0; i < 50; ++i) {
            // A new unit name for each load, such as rewarded-unit01.000000, keeps an ad that is
            // already loaded from influencing the next result.
            loadNow(AdFormat::Rewarded, kRewarded + std::to_string(i) + std::to_string(rate));
        }
        ASSERT_EQ(events_.size(), 50u);
        for (const auto& e : events_) {
            if (rate == 1.0) {
                EXPECT_EQ(e.type, AdEventType::Loaded);
            } else {
                EXPECT_EQ(e.type, AdEventType::LoadFailed);
                EXPECT_EQ(e.error, AdErrorCode::NoFill);
            }
        }
    }
}

TEST_F(SandboxAdNetworkTest, SameSeedGivesSameFills) {
    // Runs a separate network from start to end and returns the event types it sent. A new object
    // per call matters, because a second run on the same one would continue its random sequence
    // instead of restarting from the seed.
    auto outcomes = [](std::uint64_t seed) {
        SandboxAdConfig c = config();
        c.seed = seed;
        c.fillRate = 0.5;
        SandboxAdNetwork network(c);
        std::vector<AdEventType> seen;
        network.addListener([&](const AdEvent& e) { seen.push_back(e.type); });
        network.setSdkKey("k");
        network.initialize();
        network.update(0.0);
        for (int i = 0; i < 40; ++i) {
            network.load(AdFormat::Interstitial, kInter);
            // One second exceeds the 0.5 second latency, so each load is settled before the next
            // begins.
            network.update(1.0);
        }
        return seen;
    };
    auto first = outcomes(7);
    EXPECT_EQ(first, outcomes(7));
    // Without both outcomes in the list, equal runs would say nothing about the random choice.
    EXPECT_NE(std::count(first.begin(), first.end(), AdEventType::Loaded), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), AdEventType::LoadFailed), 0);
}

TEST_F(SandboxAdNetworkTest, LoadTakesTheConfiguredLatency) {
    initialize();
    network_.setLoadLatency(2.0);
    network_.load(AdFormat::Interstitial, kInter);
    network_.update(1.0);
    // The total is now 1.9 of 2.0 seconds, so the load is still open; the next 0.1 completes it.
    network_.update(0.9);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(network_.isReady(AdFormat::Interstitial, kInter));
    network_.update(0.1);
    ASSERT_EQ(types(), std::vector<AdEventType>{AdEventType::Loaded});
    EXPECT_EQ(events_[0].adUnitId, kInter);
    EXPECT_EQ(events_[0].format, AdFormat::Interstitial);
    EXPECT_TRUE(network_.isReady(AdFormat::Interstitial, kInter));
}

TEST_F(SandboxAdNetworkTest, LoadSlowerThanTheTimeoutFailsWithTimeout) {
    initialize();
    // The latency is set far above the timeout, so the timeout ends the load. At 9.9 seconds
    // nothing has happened yet, and at 10.0 the failure arrives.
    network_.setLoadLatency(30.0);
    network_.load(AdFormat::Interstitial, kInter);
    network_.update(9.9);
    EXPECT_TRUE(events_.empty());
    network_.update(0.1);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].error, AdErrorCode::Timeout);
}

TEST_F(SandboxAdNetworkTest, ForcedFailuresComeFirstInOrderWithTheirNames) {
    initialize();
    network_.failNextLoads(2, AdErrorCode::NetworkError);
    // A second call adds to the queue instead of replacing it: two NetworkError, then one
    // InternalError, and the fourth load is free to succeed.
    network_.failNextLoads(1, AdErrorCode::InternalError);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        events_.clear();
        loadNow(AdFormat::Interstitial, kInter);
        ASSERT_EQ(events_.size(), 1u);
        names.push_back(events_[0].type == AdEventType::Loaded ? "Loaded"
                                                               : adErrorCodeName(events_[0].error));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"NetworkError", "NetworkError", "InternalError", "Loaded"}));
}

TEST_F(SandboxAdNetworkTest, ListenerThatReloadsOnFailureGetsTheNextResultOnALaterUpdate) {
    initialize();
    network_.failNextLoads(3, AdErrorCode::NoFill);
    int failures = 0;
    network_.addListener([&](const AdEvent& e) {
        if (e.type == AdEventType::LoadFailed) {
            ++failures;
            // Calls load from inside event delivery, which the network has to allow without
            // settling the new request in the same update.
            network_.load(e.format, e.adUnitId);
        }
    });
    network_.load(AdFormat::Interstitial, kInter);
    network_.update(0.5);
    // Still one failure, as the load started in the callback has its own 0.5 seconds to wait.
    EXPECT_EQ(failures, 1);
    network_.update(0.5);
    network_.update(0.5);
    // The second and third updates bring failures two and three; this fourth one uses up no forced
    // failure, and the last reload succeeds.
    network_.update(0.5);
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(network_.isReady(AdFormat::Interstitial, kInter));
}

TEST_F(SandboxAdNetworkTest, LoadWhileLoadingJoinsIt) {
    initialize();
    network_.load(AdFormat::Interstitial, kInter);
    network_.update(0.25);
    network_.load(AdFormat::Interstitial, kInter);
    network_.update(0.25);
    // The extra second gives a separate second load time to report, so a single Loaded event shows
    // that the two requests were merged.
    network_.update(1.0);
    EXPECT_EQ(types(), std::vector<AdEventType>{AdEventType::Loaded});
}

TEST_F(SandboxAdNetworkTest, RewardOnlyWhenWatchedToTheEnd) {
    initialize();
    loadNow(AdFormat::Rewarded, kRewarded);
    events_.clear();
    network_.show(AdFormat::Rewarded, kRewarded);
    ASSERT_TRUE(network_.showing().has_value());
    EXPECT_DOUBLE_EQ(network_.showing()->secondsLeft, 5.0);
    EXPECT_TRUE(network_.showing()->skipAvailable);
    EXPECT_FALSE(network_.showing()->closeAvailable);
    // The ad is used up as soon as it is shown, before any update.
    EXPECT_FALSE(network_.isReady(AdFormat::Rewarded, kRewarded));

    // At 4.9 of 5.0 seconds the reward is still withheld and close is refused.
    network_.update(4.9);
    EXPECT_EQ(types(), (std::vector<AdEventType>{AdEventType::Displayed, AdEventType::RevenuePaid}));
    EXPECT_NEAR(network_.showing()->secondsLeft, 0.1, 1e-9);
    EXPECT_FALSE(network_.close());

    // Reaching 5.0 pays the reward and swaps the buttons: close becomes available and skip goes
    // away.
    network_.update(0.1);
    EXPECT_EQ(events_.back().type, AdEventType::RewardReceived);
    EXPECT_EQ(events_.back().adUnitId, kRewarded);
    EXPECT_TRUE(network_.showing()->closeAvailable);
    EXPECT_FALSE(network_.showing()->skipAvailable);

    EXPECT_TRUE(network_.close());
    EXPECT_FALSE(network_.showing().has_value());
    // The ad leaves the screen inside close, but the Hidden event waits for the next update.
    network_.update(0.0);
    EXPECT_EQ(types(), (std::vector<AdEventType>{AdEventType::Displayed, AdEventType::RevenuePaid,
                                                 AdEventType::RewardReceived, AdEventType::Hidden}));
}

TEST_F(SandboxAdNetworkTest, SkippingARewardedAdPaysNothing) {
    initialize();
    loadNow(AdFormat::RewardedInterstitial, kRewarded);
    network_.show(AdFormat::RewardedInterstitial, kRewarded);
    // Four seconds in, the ad can still be skipped because its countdown has not ended.
    network_.update(4.0);
    EXPECT_TRUE(network_.skip());
    // The long updates after the skip would bring out a reward that was only delayed.
    network_.update(10.0);
    network_.update(10.0);
    auto seen = types();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), AdEventType::RewardReceived), 0);
    EXPECT_EQ(seen.back(), AdEventType::Hidden);
}

TEST_F(SandboxAdNetworkTest, InterstitialCloseButtonAfterCountdownAndNoReward) {
    initialize();
    loadNow(AdFormat::Interstitial, kInter);
    network_.show(AdFormat::Interstitial, kInter);
    EXPECT_FALSE(network_.showing()->skipAvailable);
    EXPECT_FALSE(network_.skip());
    // The close button appears at 3.0 seconds: it is refused at 2.5 and accepted after another
    // 0.5.
    network_.update(2.5);
    EXPECT_FALSE(network_.showing()->closeAvailable);
    EXPECT_FALSE(network_.close());
    network_.update(0.5);
    EXPECT_TRUE(network_.showing()->closeAvailable);
    EXPECT_TRUE(network_.click());
    EXPECT_TRUE(network_.close());
    network_.update(0.0);
    EXPECT_EQ(types(),
              (std::vector<AdEventType>{AdEventType::Loaded, AdEventType::Displayed, AdEventType::RevenuePaid,
                                        AdEventType::Clicked, AdEventType::Hidden}));
}

TEST_F(SandboxAdNetworkTest, DisplayFailuresNameTheirCause) {
    initialize();
    network_.show(AdFormat::Interstitial, kInter);  // never loaded
    loadNow(AdFormat::Interstitial, kInter);
    loadNow(AdFormat::Rewarded, kRewarded);
    network_.show(AdFormat::Interstitial, kInter);
    network_.show(AdFormat::Rewarded, kRewarded);  // while the interstitial is on screen
    // Set only after the two shows above, so the forced error is kept for the show that follows
    // close.
    network_.failNextShows(1, AdErrorCode::InternalError);
    // Three seconds end the interstitial's countdown; before that close would be refused, and the
    // next show would fail with AlreadyShowing.
    network_.update(3.0);
    network_.close();
    network_.show(AdFormat::Rewarded, kRewarded);
    // Display failures are delivered as events too, so the last one needs this update before it
    // can be collected.
    network_.update(0.0);
    std::vector<std::string> failures;
    for (const auto& e : events_) {
        if (e.type == AdEventType::DisplayFailed) {
            failures.push_back(adErrorCodeName(e.error));
        }
    }
    EXPECT_EQ(failures, (std::vector<std::string>{"NotReady", "AlreadyShowing", "InternalError"}));
    EXPECT_FALSE(network_.showing().has_value());
    EXPECT_FALSE(network_.isReady(AdFormat::Rewarded, kRewarded));  // a failed display uses the ad up
}

TEST_F(SandboxAdNetworkTest, BannerAndMediumRectangleVisibility) {
    initialize();
    network_.create(AdFormat::Banner, kBanner, AdPosition::BottomCenter);
    network_.setBackgroundColor(AdFormat::Banner, kBanner, glm::vec4(1.0f));
    network_.create(AdFormat::MediumRectangle, "mrec", AdPosition::BottomCenter);
    // Enough time for the 0.5 second load, so the empty list is due to the ads being hidden, not
    // to their still loading.
    network_.update(0.5);
    EXPECT_TRUE(network_.visibleDockedAds().empty());  // created hidden

    network_.show(AdFormat::Banner, kBanner);
    // Visibility follows show and hide at once, with no update in between.
    auto visible = network_.visibleDockedAds();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].format, AdFormat::Banner);
    EXPECT_EQ(visible[0].position, AdPosition::BottomCenter);
    EXPECT_EQ(visible[0].background, glm::vec4(1.0f));

    network_.show(AdFormat::MediumRectangle, "mrec");
    EXPECT_EQ(network_.visibleDockedAds().size(), 2u);
    network_.hide(AdFormat::MediumRectangle, "mrec");
    EXPECT_EQ(network_.visibleDockedAds().size(), 1u);
    network_.show(AdFormat::MediumRectangle, "mrec");
    EXPECT_TRUE(network_.clickDocked(AdFormat::Banner, kBanner));
    network_.update(0.0);
    // One impression each, however often shown.
    auto seen = types();
    // Three shows were made, one for the banner and two for the medium rectangle, yet revenue is
    // paid once per ad.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), AdEventType::RevenuePaid), 2);
    EXPECT_EQ(seen.back(), AdEventType::Clicked);
}

TEST_F(SandboxAdNetworkTest, EmptyAdUnitIdFailsWithAWarning) {
    initialize();
    LogCapture capture;
    network_.load(AdFormat::Rewarded, "");
    // No time passes here, so the failure does not wait for the load latency.
    network_.update(0.0);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].error, AdErrorCode::InvalidAdUnitId);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SandboxAdNetworkTest, RemovedListenerHearsNothingMoreInTheSameUpdate) {
    initialize();
    int heard = 0;
    int other = 0;
    // The callback captures other by reference, because the id it removes is known only once
    // addListener has returned.
    other = network_.addListener([&](const AdEvent&) {
        ++heard;
        network_.removeListener(other);
    });
    network_.load(AdFormat::Interstitial, kInter);
    network_.load(AdFormat::Rewarded, kRewarded);
    // Both loads end in this one update, which therefore has two events to deliver. The listener
    // removes itself during the first and must be passed over for the second, while the fixture's
    // listener still gets both.
    network_.update(1.0);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(SandboxAdNetworkTest, SdkKeyNeverReachesTheLog) {
    // Created before initialize so that lines logged while the key is being set are captured as
    // well.
    LogCapture capture;
    initialize();
    loadNow(AdFormat::Interstitial, kInter);
    network_.show(AdFormat::Interstitial, kInter);
    network_.showMediationDebugger();
    // An empty capture would let the loop below pass without checking a single line.
    ASSERT_FALSE(capture.lines().empty());
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.text.find("SANDBOX-SECRET-KEY"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(std::any_of(capture.lines().begin(), capture.lines().end(), [](const LogLine& line) {
        return line.level == LogLevel::Info && line.text.find("mediation debugger") != std::string::npos;
    }));
}

}  // namespace
}  // namespace engine
