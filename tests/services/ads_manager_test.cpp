/*
 * Drives the ads manager with network events and checks what it asks of the network, what it logs
 * and which reward it grants. Most tests use a fake network: an event is pushed, update() hands it
 * to the manager, and the recorded calls, log lines and reward counts are compared. Formats are
 * set up when the network reports itself initialized, so these tests usually send that event
 * first. Retry delays run on game time, which the tests advance by stepping. The last fixture uses
 * a sandbox network that produces its own events, to cover whole load, show and reward cycles.
 */
#include "services/ads_manager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/device/sandbox_ad_network.hpp"
#include "platform/ui/button.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

using engine::AdErrorCode;
using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;
using Call = engine::FakeAdNetwork::Call;

// Every format gets an id of its own, so a load or show sent with another format's id fails the
// comparison.
const std::string kSdkKey = "TEST-SECRET-SDK-KEY";
const std::string kInter = "inter-unit";
const std::string kRewarded = "rewarded-unit";
const std::string kRewardedInter = "rewarded-inter-unit";
const std::string kBanner = "banner-unit";
const std::string kMRec = "mrec-unit";

// The map is static, so the returned reference stays valid after the call. A format missing from
// the map makes at() throw instead of giving some default id.
const std::string& unitOf(AdFormat format) {
    static const std::map<AdFormat, std::string> units = {{AdFormat::Interstitial, kInter},
                                                          {AdFormat::Rewarded, kRewarded},
                                                          {AdFormat::RewardedInterstitial, kRewardedInter},
                                                          {AdFormat::Banner, kBanner},
                                                          {AdFormat::MediumRectangle, kMRec}};
    return units.at(format);
}

engine::AppSettings testSettings() {
    engine::AppSettings settings;
    settings.adSdkKey = kSdkKey;
    // The ids go by position: interstitial, rewarded, rewarded interstitial, banner, medium
    // rectangle. The iOS list uses different ids, so a mix-up of the two platforms would show.
    settings.androidAdUnits = {kInter, kRewarded, kRewardedInter, kBanner, kMRec};
    settings.iosAdUnits = {"ios-inter", "ios-rewarded", "", "ios-banner", ""};
    return settings;
}

// The scene's part in the rewards: each handler counts what it was asked to grant.
void addManager(engine::Scene& scene, std::map<RewardType, int>& granted) {
    auto& ads = scene.createObject("AdsManager").addComponent<AdsManager>();
    // Settings and button are handed over while the scene is still being built, so they are in
    // place when the manager starts and passes the key on.
    ads.UseAppSettings(testSettings());
    ads.mediationDebuggerButton =
        &scene.createObject("MediationDebuggerButton").addComponent<engine::Button>();
    for (RewardType reward : {RewardType::SpecialSyrup, RewardType::SpecialTopping, RewardType::VipCustomer,
                              RewardType::TripleCash}) {
        // reward is captured by value because the loop variable is gone when the handler runs. The
        // map is captured by reference, and ++ on a missing key starts from 0, so a first grant
        // reads 1 and purposes never granted stay out of the map. That is why tests can compare
        // the whole map or ask for empty().
        ads.SetRewardHandler(reward, [&granted, reward] { ++granted[reward]; });
    }
}

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        // The scene is loaded under a name so that a test can load it again later, which runs
        // addManager a second time.
        harness_.load([this](engine::Scene& scene) { addManager(scene, granted_); }, "Kitchen", 0);
        ads_ = AdsManager::ins.get();
    }

    engine::FakeAdNetwork& network() { return harness_.devices.ads; }

    // Events reach the manager when the network delivers them, as the front end's frame does.
    void deliver(AdEvent event) {
        network().push(std::move(event));
        // Zero seconds, because the call is there to deliver the queued event and not to pass
        // time.
        network().update(0.0);
    }
    // Fills in the format's own test unit id. An event for a foreign unit has to go through the
    // overload above.
    void deliver(AdEventType type, AdFormat format, AdErrorCode error = AdErrorCode::None) {
        deliver(AdEvent(type, format, unitOf(format), error));
    }
    void initializeNetwork() { deliver(AdEvent(AdEventType::Initialized)); }

    // Goes to the harness directly because network() is not const. The count covers calls since
    // the last clearCalls().
    int loads(AdFormat format) const { return harness_.devices.ads.count("load", format, unitOf(format)); }
    int shows(AdFormat format) const { return harness_.devices.ads.count("show", format, unitOf(format)); }

    testing::GameHarness harness_;
    std::map<RewardType, int> granted_;
    AdsManager* ads_ = nullptr;
};

TEST_F(AdsManagerTest, StartPassesTheKeyAndSetsUpInterstitialRewardedAndBannerOnceInitialized) {
    ASSERT_NE(ads_, nullptr);
    // Loading the scene makes just these two calls; no ad is requested until the network answers
    // with Initialized. The size is asserted first because the next lines index into the list.
    ASSERT_EQ(network().calls().size(), 2u);
    EXPECT_EQ(network().calls()[0].name, "setSdkKey");
    EXPECT_EQ(network().calls()[1].name, "initialize");
    EXPECT_EQ(network().sdkKey(), kSdkKey);

    network().clearCalls();
    initializeNetwork();
    // The whole list is compared, so an extra call or a changed order fails too. The banner has to
    // be created before it is coloured and shown.
    EXPECT_EQ(network().calls(), (std::vector<Call>{{"load", AdFormat::Interstitial, kInter},
                                                    {"load", AdFormat::Rewarded, kRewarded},
                                                    {"create", AdFormat::Banner, kBanner},
                                                    {"setBackgroundColor", AdFormat::Banner, kBanner},
                                                    {"show", AdFormat::Banner, kBanner}}))
        << "the rewarded interstitial and the medium rectangle are not set up at start";
    EXPECT_EQ(network().positionOf(AdFormat::Banner, kBanner), engine::AdPosition::BottomCenter);
    EXPECT_EQ(network().backgroundOf(AdFormat::Banner, kBanner), glm::vec4(1.0f));
    EXPECT_TRUE(harness_.log().contains("Show Banner"));
    // Covers the lines logged since the scene load, so both the start and the setup after
    // Initialized are searched for the key.
    for (const std::string& line : harness_.log().texts()) {
        EXPECT_EQ(line.find(kSdkKey), std::string::npos) << "the SDK key is a secret: " << line;
    }
}

// The fields of both platforms are filled from the settings at once, so the iOS ids can be checked
// beside the Android ones.
TEST_F(AdsManagerTest, UnitIdsComeFromTheAppSettings) {
    EXPECT_EQ(ads_->SdkKey, kSdkKey);
    EXPECT_EQ(ads_->Android_Inter, kInter);
    EXPECT_EQ(ads_->Android_MRec, kMRec);
    EXPECT_EQ(ads_->IOS_rewarded, "ios-rewarded");
    EXPECT_EQ(ads_->IOS_MRec, "");
}

// Looks the button up on each call instead of keeping a reference, because a scene reload replaces
// the object.
engine::Button& debuggerButton(engine::Runtime& runtime) {
    return *runtime.find("MediationDebuggerButton")->getComponent<engine::Button>();
}

TEST_F(AdsManagerTest, DebuggerButtonOpensTheMediationDebugger) {
    debuggerButton(harness_.runtime()).click();
    EXPECT_EQ(network().count("showMediationDebugger"), 1);
}

// Setting up twice would request the ads again and create a second banner, so a repeated report
// must cause no network call.
TEST_F(AdsManagerTest, ASecondInitializedReportSetsNothingUpAgain) {
    initializeNetwork();
    network().clearCalls();
    initializeNetwork();
    EXPECT_TRUE(network().calls().empty());
}

TEST_F(AdsManagerTest, FailedLoadsRetryAfterDoublingDelaysCappedAt64AndResetAfterASuccess) {
    initializeNetwork();
    // Looks just before and just after the due time. With a delay of 4, no load may happen within
    // 3.95 s, and exactly one more must have happened by 4.05 s. The new load is left unanswered,
    // so the next call can fail it in turn.
    auto failAndExpectRetryAfter = [&](int delay) {
        SCOPED_TRACE("retry after " + std::to_string(delay) + " s");
        deliver(AdEventType::LoadFailed, AdFormat::Interstitial, AdErrorCode::NoFill);
        const int before = loads(AdFormat::Interstitial);
        harness_.stepSeconds(delay - 0.05);
        EXPECT_EQ(loads(AdFormat::Interstitial), before);
        harness_.stepSeconds(0.1);
        EXPECT_EQ(loads(AdFormat::Interstitial), before + 1);
    };
    // The delay is 2 to the power of the attempt number, with the power held at 6: attempt 3 waits
    // 8 s, attempt 6 waits 64 s and attempt 7 waits 64 s again.
    for (int delay : {2, 4, 8, 16, 32, 64, 64}) {
        failAndExpectRetryAfter(delay);
    }
    // The cap applies to the delay, not to the counter, which goes on to 7.
    EXPECT_EQ(ads_->interstitialRetryAttempt, 7);

    deliver(AdEventType::Loaded, AdFormat::Interstitial);
    EXPECT_EQ(ads_->interstitialRetryAttempt, 0);
    // After a successful load the next failure is attempt 1 again, so the wait falls from 64 s
    // back to 2 s.
    failAndExpectRetryAfter(2);
    EXPECT_EQ(ads_->rewardedRetryAttempt, 0) << "each format counts its own failures";
}

TEST_F(AdsManagerTest, FirstFailureLogsTheRetryLineThenTheFormatsFailureLine) {
    initializeNetwork();
    // This format is not set up by the Initialized event, and its events would be ignored without
    // this call.
    ads_->InitializeRewardedInterstitialAds();
    struct Case {
        AdFormat format;
        const char* failureLine;
    };
    for (const Case& c : {Case{AdFormat::Interstitial, "Interstitial failed to load with error code: NoFill"},
                          Case{AdFormat::Rewarded, "Rewarded ad failed to load with error code: NoFill"},
                          Case{AdFormat::RewardedInterstitial,
                               "Rewarded interstitial ad failed to load with error code: NoFill"}}) {
        SCOPED_TRACE(c.failureLine);
        // The log is emptied per case because the comparison below takes in the full log and its
        // order.
        harness_.log().clear();
        deliver(AdEventType::LoadFailed, c.format, AdErrorCode::NoFill);
        EXPECT_EQ(harness_.log().texts(),
                  (std::vector<std::string>{"Load failed: NoFill\nRetrying in 2s...", c.failureLine}));
    }
}

TEST_F(AdsManagerTest, RetriesWaitOnGameTimeWhilePaused) {
    initializeNetwork();
    deliver(AdEventType::LoadFailed, AdFormat::Rewarded, AdErrorCode::Timeout);
    const int before = loads(AdFormat::Rewarded);
    // At scale 0 the frames go on but game time stands still, so 10 s of stepping must not use up
    // the 2 s delay.
    harness_.time().setTimeScale(0.0f);
    harness_.stepSeconds(10.0);
    EXPECT_EQ(loads(AdFormat::Rewarded), before);
    harness_.time().setTimeScale(1.0f);
    // The wait has not moved on during the pause, so nearly the full 2 s is still due; 2.05 s
    // takes it just past the end.
    harness_.stepSeconds(2.05);
    EXPECT_EQ(loads(AdFormat::Rewarded), before + 1);
}

TEST_F(AdsManagerTest, EachFormatAnswersItsEventsAsTheTableSays) {
    initializeNetwork();
    // Both formats are set up by hand, since their events would otherwise be dropped and their
    // rows would log nothing.
    ads_->InitializeRewardedInterstitialAds();
    ads_->InitializeMRecAds();
    struct Case {
        AdFormat format;
        AdEventType type;
        std::vector<std::string> lines;
        bool loadsAgain;
    };
    // Load failures of the three full-screen formats are left out because they load again after a
    // delay, which the 70 s check below would count. The rewarded ad's RewardReceived row is left
    // to the tests that follow the reward to its handler.
    const std::vector<Case> cases = {
        {AdFormat::Interstitial, AdEventType::Loaded, {"Interstitial loaded"}, false},
        {AdFormat::Interstitial,
         AdEventType::DisplayFailed,
         {"Interstitial failed to display with error code: InternalError", "Inter.Loading..."},
         true},
        {AdFormat::Interstitial, AdEventType::Displayed, {}, false},
        {AdFormat::Interstitial, AdEventType::Clicked, {}, false},
        {AdFormat::Interstitial, AdEventType::Hidden, {"Interstitial dismissed", "Inter.Loading..."}, true},
        {AdFormat::Interstitial, AdEventType::RevenuePaid, {"Interstitial revenue paid"}, false},
        {AdFormat::Rewarded, AdEventType::Loaded, {"Rewarded ad loaded"}, false},
        {AdFormat::Rewarded,
         AdEventType::DisplayFailed,
         {"Rewarded ad failed to display with error code: InternalError", "rewarded Loading..."},
         true},
        {AdFormat::Rewarded, AdEventType::Displayed, {"Rewarded ad displayed"}, false},
        {AdFormat::Rewarded, AdEventType::Clicked, {"Rewarded ad clicked"}, false},
        {AdFormat::Rewarded, AdEventType::Hidden, {"Rewarded ad dismissed", "rewarded Loading..."}, true},
        {AdFormat::Rewarded, AdEventType::RevenuePaid, {"Rewarded ad revenue paid"}, false},
        {AdFormat::RewardedInterstitial, AdEventType::Loaded, {"Rewarded interstitial ad loaded"}, false},
        {AdFormat::RewardedInterstitial,
         AdEventType::DisplayFailed,
         {"Rewarded interstitial ad failed to display with error code: InternalError",
          "rewardedInter Loading..."},
         true},
        {AdFormat::RewardedInterstitial,
         AdEventType::Displayed,
         {"Rewarded interstitial ad displayed"},
         false},
        {AdFormat::RewardedInterstitial, AdEventType::Clicked, {"Rewarded interstitial ad clicked"}, false},
        {AdFormat::RewardedInterstitial,
         AdEventType::Hidden,
         {"Rewarded interstitial ad dismissed", "rewardedInter Loading..."},
         true},
        {AdFormat::RewardedInterstitial,
         AdEventType::RewardReceived,
         {"Rewarded interstitial ad received reward"},
         false},
        {AdFormat::RewardedInterstitial,
         AdEventType::RevenuePaid,
         {"Rewarded interstitial ad revenue paid"},
         false},
        {AdFormat::Banner, AdEventType::Loaded, {"Banner ad loaded"}, false},
        {AdFormat::Banner,
         AdEventType::LoadFailed,
         {"Banner ad failed to load with error code: InternalError"},
         false},
        {AdFormat::Banner, AdEventType::Clicked, {"Banner ad clicked"}, false},
        {AdFormat::Banner, AdEventType::RevenuePaid, {"Banner ad revenue paid"}, false},
        {AdFormat::MediumRectangle, AdEventType::Loaded, {"MRec ad loaded"}, false},
        {AdFormat::MediumRectangle,
         AdEventType::LoadFailed,
         {"MRec ad failed to load with error code: InternalError"},
         false},
        {AdFormat::MediumRectangle, AdEventType::Clicked, {"MRec ad clicked"}, false},
        {AdFormat::MediumRectangle, AdEventType::RevenuePaid, {"MRec ad revenue paid"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::adFormatName(c.format)) + " " + engine::adEventTypeName(c.type));
        harness_.log().clear();
        // Calls are cleared per row so that loadsAgain can be read as exactly one load or none for
        // this event.
        network().clearCalls();
        // The error code goes along with every event, but it shows up in the lines of the failure
        // events alone.
        deliver(c.type, c.format, AdErrorCode::InternalError);
        EXPECT_EQ(harness_.log().texts(), c.lines);
        EXPECT_EQ(loads(c.format), c.loadsAgain ? 1 : 0);
        // Longer than the 64 s cap, so a retry scheduled by mistake would have fired by now
        // whatever the attempt count was.
        harness_.stepSeconds(70.0);
        EXPECT_EQ(loads(c.format), c.loadsAgain ? 1 : 0) << "only load failures of full-screen ads retry";
    }
}

TEST_F(AdsManagerTest, EventsOfFormatsNotSetUpOrOfOtherUnitsAreIgnored) {
    initializeNetwork();
    harness_.log().clear();
    deliver(AdEventType::Loaded, AdFormat::MediumRectangle);
    deliver(AdEventType::LoadFailed, AdFormat::RewardedInterstitial, AdErrorCode::NoFill);
    // The format is set up here, but the unit id is not the manager's, so the id has to be checked
    // as well as the format.
    deliver(AdEvent(AdEventType::Loaded, AdFormat::Interstitial, "someone-elses-unit"));
    EXPECT_TRUE(harness_.log().texts().empty());
    // The first retry would come after 2 s; waiting 3 s shows that the ignored failure scheduled
    // none.
    harness_.stepSeconds(3.0);
    EXPECT_EQ(loads(AdFormat::RewardedInterstitial), 0);
}

TEST_F(AdsManagerTest, ShowingARewardedAdStoresItsPurposeAndTheRewardPaysForIt) {
    initializeNetwork();
    // Marks the ad as ready in the fake directly, without sending a Loaded event that would add a
    // log line.
    network().setReady(AdFormat::Rewarded, kRewarded, true);
    harness_.log().clear();
    ads_->ShowRewardedAd(RewardType::VipCustomer);
    EXPECT_EQ(harness_.log().texts(), std::vector<std::string>{"rewarded Showing..."});
    EXPECT_EQ(ads_->rewardType, RewardType::VipCustomer);
    EXPECT_EQ(shows(AdFormat::Rewarded), 1);

    // The reward event carries a format and a unit but no purpose, so the manager can tell what to
    // grant only from the rewardType stored when the ad was shown.
    deliver(AdEventType::RewardReceived, AdFormat::Rewarded);
    EXPECT_TRUE(harness_.log().contains("Rewarded ad received reward"));
    EXPECT_EQ(granted_, (std::map<RewardType, int>{{RewardType::VipCustomer, 1}}));
}

TEST_F(AdsManagerTest, NotReadyRequestLeavesRewardTypeSoALaterRewardPaysTheEarlierPurpose) {
    initializeNetwork();
    network().setReady(AdFormat::Rewarded, kRewarded, true);
    ads_->ShowRewardedAd(RewardType::TripleCash);
    network().clearCalls();
    harness_.log().clear();

    // The ad was used up by the first show, so this request finds none ready.
    ads_->ShowRewardedAd(RewardType::SpecialTopping);
    EXPECT_EQ(harness_.log().texts(), std::vector<std::string>{"rewarded Ad not ready..."});
    // The purpose is stored only when an ad is really shown. Overwriting it here would make the
    // reward still due from the first ad pay SpecialTopping instead of TripleCash.
    EXPECT_EQ(ads_->rewardType, RewardType::TripleCash);
    EXPECT_TRUE(network().calls().empty()) << "neither a show nor a load: the retry cycle is running already";

    deliver(AdEventType::RewardReceived, AdFormat::Rewarded);
    EXPECT_EQ(granted_, (std::map<RewardType, int>{{RewardType::TripleCash, 1}}));
}

TEST_F(AdsManagerTest, RewardArrivingAfterTheHiddenEventStillPays) {
    initializeNetwork();
    network().setReady(AdFormat::Rewarded, kRewarded, true);
    ads_->ShowRewardedAd(RewardType::TripleCash);
    deliver(AdEventType::Displayed, AdFormat::Rewarded);
    // Hiding the ad starts the next load but must leave rewardType alone, because the reward may
    // still be on its way.
    deliver(AdEventType::Hidden, AdFormat::Rewarded);
    EXPECT_TRUE(granted_.empty()) << "the hidden event alone grants nothing";
    deliver(AdEventType::RewardReceived, AdFormat::Rewarded);
    EXPECT_EQ(granted_, (std::map<RewardType, int>{{RewardType::TripleCash, 1}}));
}

TEST_F(AdsManagerTest, RewardWithAnUnknownPurposeOrNoHandlerGrantsNothing) {
    initializeNetwork();
    // The value 7 stands for no purpose that has a handler. The received line is then the whole
    // log, with no warning after it.
    ads_->rewardType = static_cast<RewardType>(7);
    harness_.log().clear();
    deliver(AdEventType::RewardReceived, AdFormat::Rewarded);
    EXPECT_EQ(harness_.log().texts(), std::vector<std::string>{"Rewarded ad received reward"});

    // A null handler counts as no handler: the reward is dropped instead of calling an empty
    // function, and unlike the unknown purpose this logs a warning.
    ads_->SetRewardHandler(RewardType::SpecialSyrup, nullptr);
    ads_->rewardType = RewardType::SpecialSyrup;
    deliver(AdEventType::RewardReceived, AdFormat::Rewarded);
    EXPECT_TRUE(granted_.empty());
    EXPECT_EQ(harness_.log().lines().back().level, engine::LogLevel::Warning);
}

TEST_F(AdsManagerTest, InterstitialShowsOnlyWhenReady) {
    initializeNetwork();
    network().clearCalls();
    harness_.log().clear();
    ads_->ShowInterstitial();
    EXPECT_EQ(harness_.log().texts(), std::vector<std::string>{"Inter.not ready..."});
    // A request that is not ready makes no network call at all, so it does not start a load of its
    // own either.
    EXPECT_TRUE(network().calls().empty());

    network().setReady(AdFormat::Interstitial, kInter, true);
    harness_.log().clear();
    ads_->ShowInterstitial();
    EXPECT_EQ(harness_.log().texts(), std::vector<std::string>{"Inter.Showing..."});
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
}

// The Initialized event does not set this format up, and a show request before that setup is
// answered like any ad that is not ready.
TEST_F(AdsManagerTest, RewardedInterstitialNotSetUpIsNotReady) {
    initializeNetwork();
    network().clearCalls();
    harness_.log().clear();
    ads_->ShowRewardedInterstitialAd();
    EXPECT_EQ(harness_.log().texts(), std::vector<std::string>{"rewardedInter Ad not ready..."});
    EXPECT_EQ(shows(AdFormat::RewardedInterstitial), 0);
}

TEST_F(AdsManagerTest, MediumRectangleIsCreatedHiddenAndEachToggleFlipsIt) {
    initializeNetwork();
    network().clearCalls();
    ads_->InitializeMRecAds();
    // Creation comes without a show or hide call, so the ad begins hidden and isMRecShowing begins
    // false. The first toggle therefore shows it and the second hides it.
    EXPECT_EQ(network().calls(), (std::vector<Call>{{"create", AdFormat::MediumRectangle, kMRec}}));
    EXPECT_EQ(network().positionOf(AdFormat::MediumRectangle, kMRec), engine::AdPosition::BottomCenter);
    EXPECT_FALSE(ads_->isMRecShowing);

    ads_->ToggleMRecVisibility();
    EXPECT_TRUE(ads_->isMRecShowing);
    ads_->ToggleMRecVisibility();
    EXPECT_FALSE(ads_->isMRecShowing);
    EXPECT_EQ(network().calls(), (std::vector<Call>{{"create", AdFormat::MediumRectangle, kMRec},
                                                    {"show", AdFormat::MediumRectangle, kMRec},
                                                    {"hide", AdFormat::MediumRectangle, kMRec}}));
}

// Goes over the objects of the whole runtime, so a manager that survived a scene load is counted
// together with one the new scene created.
int liveManagers(engine::Runtime& runtime) {
    int count = 0;
    runtime.forEachObject(
        [&](engine::GameObject& object) { count += object.getComponent<AdsManager>() ? 1 : 0; });
    return count;
}

TEST_F(AdsManagerTest, ASecondManagerAfterASceneLoadIsDestroyedAndTheFirstKeepsItsState) {
    // An empty scene in between, so Kitchen can be left and loaded again. The second load runs
    // addManager once more and creates the competing manager.
    harness_.runtime().sceneManager().registerScene("StoreScene", 1, [](engine::Scene&) {});
    initializeNetwork();
    deliver(AdEventType::Loaded, AdFormat::Interstitial);
    // Leaves a retry pending with the attempt count at 1, as state that must survive both scene
    // loads.
    deliver(AdEventType::LoadFailed, AdFormat::Rewarded, AdErrorCode::NoFill);
    network().setReady(AdFormat::Interstitial, kInter, true);
    network().setReady(AdFormat::Rewarded, kRewarded, true);
    ads_->ShowRewardedAd(RewardType::TripleCash);
    network().clearCalls();

    harness_.runtime().sceneManager().loadScene("StoreScene");
    // A frame is run after each loadScene so that the first switch is done before the next one is
    // requested.
    harness_.step();
    harness_.runtime().sceneManager().loadScene("Kitchen");
    harness_.step();

    EXPECT_TRUE(harness_.log().contains(
        "AdsManager: another manager is already alive; this copy destroys its object"));
    // ads_ was taken before the loads, so equal pointers mean the first manager itself is still
    // registered, not a copy in its place.
    EXPECT_EQ(AdsManager::ins.get(), ads_);
    EXPECT_EQ(liveManagers(harness_.runtime()), 1);
    EXPECT_EQ(ads_->rewardedRetryAttempt, 1);
    EXPECT_EQ(ads_->rewardType, RewardType::TripleCash);
    EXPECT_TRUE(network().calls().empty()) << "no second start of the network";
    EXPECT_TRUE(network().isReady(AdFormat::Interstitial, kInter)) << "its loaded ad is still there";
    // This button was built together with the destroyed copy, so its click has to reach the
    // manager that stayed.
    debuggerButton(harness_.runtime()).click();
    EXPECT_EQ(network().count("showMediationDebugger"), 1) << "the reloaded scene's button still works";
    network().clearCalls();

    harness_.log().clear();
    deliver(AdEventType::RewardReceived, AdFormat::Rewarded);
    EXPECT_EQ(harness_.log().count("Rewarded ad received reward"), 1) << "one listener, not two";
    // Both managers' handlers count into the same map, so a copy that went on listening would
    // bring this to 2.
    EXPECT_EQ(granted_[RewardType::TripleCash], 1);
    // With the two frames spent on the scene loads, this passes the 2 s delay of the failure sent
    // before them.
    harness_.stepSeconds(2.0);
    EXPECT_EQ(loads(AdFormat::Rewarded), 1) << "the retry scheduled before the loads still runs";
}

TEST(AdsManagerWithoutDeviceHub, LogsTheFixAndTreatsEveryAdAsNotReady) {
    // A bare scene harness with no device hub added, so the manager starts without a network to
    // talk to.
    engine::testing::SceneHarness harness;
    harness.load([](engine::Scene& scene) { scene.createObject("AdsManager").addComponent<AdsManager>(); });
    EXPECT_TRUE(harness.log().contains(
        "AdsManager: no DeviceHub in the runtime; add one with runtime.addSystem before loading the scene. "
        "No ad loads or shows until then"));
    AdsManager::ins->ShowRewardedAd(RewardType::VipCustomer);
    EXPECT_TRUE(harness.log().contains("rewarded Ad not ready..."));
    // The refused request was not stored: rewardType still has the value it started with, not
    // VipCustomer.
    EXPECT_EQ(AdsManager::ins->rewardType, RewardType::SpecialSyrup);
}

// The manager against the desktop sandbox network, stepped as the front end does: a frame, then the
// network by the frame's real time.
class AdsManagerOnSandboxTest : public ::testing::Test {
protected:
    static engine::SandboxAdConfig config() {
        engine::SandboxAdConfig c;
        // A fixed seed keeps the sandbox's random choices the same from run to run. With these
        // latencies the first ads are ready about 0.6 s after the start: 0.1 s to initialize and
        // 0.5 s to load.
        c.seed = 7;
        c.initializeLatencySeconds = 0.1;
        c.loadLatencySeconds = 0.5;
        c.rewardedSeconds = 5.0;
        return c;
    }

    AdsManagerOnSandboxTest() {
        engine::Devices devices = services_.devices.devices();
        // Takes the ordinary fake devices but puts the sandbox in the place of the ad network. The
        // hub must be added before the scene loads, because the manager looks for it when it
        // starts.
        runtime().addSystem(
            std::make_unique<DeviceHub>(engine::Devices{sandbox_, devices.analytics, devices.notifications,
                                                        devices.haptics, devices.urlOpener, devices.clock}));
        harness_.load([this](engine::Scene& scene) { addManager(scene, granted_); });
    }

    engine::Runtime& runtime() { return harness_.runtime(); }
    void stepSeconds(double seconds) {
        // Runs whole frames, so the time passed is rounded up to the next frame. Game time and
        // network time advance by the same step and stay together.
        for (double t = 0; t < seconds; t += engine::testing::SceneHarness::kFrameDelta) {
            harness_.step();
            sandbox_.update(engine::testing::SceneHarness::kFrameDelta);
        }
    }

    // services_ and sandbox_ are declared before harness_, so they are built first and are still
    // alive while the runtime that uses them is torn down.
    testing::GameServices services_;
    engine::SandboxAdNetwork sandbox_{config()};
    engine::testing::SceneHarness harness_;
    std::map<RewardType, int> granted_;
};

TEST_F(AdsManagerOnSandboxTest, BannerShowsAndARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    stepSeconds(1.0);
    ASSERT_EQ(sandbox_.visibleDockedAds().size(), 1u);
    EXPECT_EQ(sandbox_.visibleDockedAds()[0].adUnitId, kBanner);
    ASSERT_TRUE(sandbox_.isReady(AdFormat::Rewarded, kRewarded));

    AdsManager::ins->ShowRewardedAd(RewardType::SpecialSyrup);
    // Two seconds into a five-second ad, so the skip comes well before the reward is earned.
    stepSeconds(2.0);
    ASSERT_TRUE(sandbox_.showing());
    EXPECT_TRUE(sandbox_.skip());
    // Long enough for the hidden event to start a new load and for its 0.5 s latency to pass.
    stepSeconds(1.0);
    EXPECT_TRUE(granted_.empty()) << "skipped before the end";
    ASSERT_TRUE(sandbox_.isReady(AdFormat::Rewarded, kRewarded)) << "reloaded after it was hidden";

    AdsManager::ins->ShowRewardedAd(RewardType::SpecialTopping);
    // Just past the 5 s length. The reward is paid at the end of playback, before the ad is
    // closed, and the last check makes sure that closing it does not pay again.
    stepSeconds(5.1);
    EXPECT_EQ(granted_, (std::map<RewardType, int>{{RewardType::SpecialTopping, 1}}));
    EXPECT_TRUE(sandbox_.close());
    stepSeconds(1.0);
    EXPECT_FALSE(sandbox_.showing());
    EXPECT_EQ(granted_, (std::map<RewardType, int>{{RewardType::SpecialTopping, 1}}));
}

TEST_F(AdsManagerOnSandboxTest, ForcedLoadFailuresAreRetriedUntilAnAdFills) {
    // Set before the first step, because the loads go out as soon as the network has initialized.
    sandbox_.failNextLoads(3, AdErrorCode::NetworkError);
    stepSeconds(1.0);
    // The first two forced failures went to the first loads of the interstitial and the rewarded ad, the
    // third to the banner, which is never retried.
    EXPECT_EQ(AdsManager::ins->interstitialRetryAttempt, 1);
    EXPECT_EQ(AdsManager::ins->rewardedRetryAttempt, 1);
    EXPECT_TRUE(harness_.log().contains("Banner ad failed to load with error code: NetworkError"));
    // The failures arrive at about 0.6 s, the retries go out 2 s later and fill after another 0.5
    // s, at about 3.1 s. Together with the first second this reaches 3.6 s.
    stepSeconds(2.6);
    EXPECT_TRUE(sandbox_.isReady(AdFormat::Interstitial, kInter));
    EXPECT_TRUE(sandbox_.isReady(AdFormat::Rewarded, kRewarded));
    EXPECT_EQ(AdsManager::ins->interstitialRetryAttempt, 0);
}

}  // namespace
}  // namespace game
