/*
 * Drives a sandbox ad network and the overlay that displays it inside a headless-style scene, and
 * checks what a player would see, press and get paid. The fixture brings up the UI, the overlay
 * and then the network, in that order, and records the type of every event the network sends. Each
 * simulated frame runs the scene first and the network second, so tests step a few frames before
 * reading the screen. Most tests show an ad, advance time, tap by object name, then compare the
 * objects on screen with the recorded events. The last test needs no scene and checks the
 * overlay's wording alone.
 */
#include "app/ad_overlay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

const std::string kInter = "inter-unit";
const std::string kRewarded = "rewarded-unit";
const std::string kBanner = "banner-unit";

class AdOverlayTest : public ::testing::Test {
protected:
    static SandboxAdConfig config() {
        SandboxAdConfig c;
        c.seed = 3;
        c.initializeLatencySeconds = 0.0;
        // Must stay below the 0.6 s that loadAndShow and the banner test wait, or the ad would not
        // be ready in time.
        c.loadLatencySeconds = 0.5;
        c.rewardedSeconds = 5.0;
        c.interstitialCloseDelaySeconds = 3.0;
        return c;
    }

    AdOverlayTest() {
        ui_ = &harness_.runtime().addSystem(std::make_unique<UiSystem>(harness_.runtime()));
        // Fixes the coordinates used below: x 270 is the middle, and y 0 is the bottom edge.
        ui_->setWindowSize({540, 960});
        // As the front end does: once, before the first scene starts.
        overlay_ = &app::AdOverlay::create(harness_.runtime().persistentScene(), network_);
        harness_.load([](Scene&) {}, "Kitchen", 0);
        network_.addListener([this](const AdEvent& e) { events_.push_back(e.type); });
        network_.setSdkKey("sandbox-key");
        network_.initialize();
        step();
    }

    // A frame, then the network by the frame's real time, as the front end runs them.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness_.step();
            network_.update(testing::SceneHarness::kFrameDelta);
        }
    }
    // Rounds up to whole frames at 60 a second: 0.6 s gives 36. The tiny subtraction stops a
    // product a hair above a whole number from costing an extra frame.
    void stepSeconds(double seconds) { step(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

    // Forgets the load and show events at the end, so heard() afterwards reports only what the
    // test itself caused. A failed ASSERT here leaves this helper, not the calling test.
    void loadAndShow(AdFormat format, const std::string& unit) {
        network_.load(format, unit);
        stepSeconds(0.6);
        ASSERT_TRUE(network_.isReady(format, unit));
        network_.show(format, unit);
        step(2);
        events_.clear();
    }

    GameObject* shown(std::string_view name) { return harness_.runtime().find(name); }
    // A missing object reads as "<hidden>", which keeps it apart from a label that is present but
    // blank.
    std::string textOf(std::string_view name) {
        GameObject* object = shown(name);
        return object ? object->getComponent<Text>()->text() : "<hidden>";
    }
    // Presses and releases at the middle of a shown element.
    void tap(std::string_view name) {
        // Press and release each get their own frame, so the UI sees the button go down before it
        // comes up.
        GameObject* object = shown(name);
        ASSERT_NE(object, nullptr) << name;
        const Vec2 point = object->getComponent<RectTransform>()->screenRect().center();
        harness_.press(point);
        step();
        harness_.release(point);
        step();
    }
    bool heard(AdEventType type) const {
        return std::find(events_.begin(), events_.end(), type) != events_.end();
    }

    testing::SceneHarness harness_;
    SandboxAdNetwork network_{config()};
    UiSystem* ui_ = nullptr;
    app::AdOverlay* overlay_ = nullptr;
    std::vector<AdEventType> events_;
};

TEST_F(AdOverlayTest, ShowsNothingWhileNoAdIsOnScreen) {
    step(3);
    EXPECT_EQ(shown("AdPanel"), nullptr);
    EXPECT_EQ(shown("AdBanner"), nullptr);
    EXPECT_FALSE(ui_->pointerOverUi({270, 480})) << "presses go to the game";
}

TEST_F(AdOverlayTest, InterstitialCountsDownThenCloses) {
    loadAndShow(AdFormat::Interstitial, kInter);
    ASSERT_NE(shown("AdPanel"), nullptr);
    EXPECT_EQ(textOf("AdTitle"), "Test advertisement");
    EXPECT_EQ(textOf("AdKind"), "Interstitial");
    // Two frames have already run, so about 2.97 s remain; the text rounds up to 3.
    EXPECT_EQ(textOf("AdCountdown"), "Close in 3 s");
    EXPECT_EQ(shown("AdCloseButton"), nullptr) << "no way out before the countdown ends";
    EXPECT_TRUE(ui_->pointerOverUi({10, 10})) << "the panel covers the whole window";

    stepSeconds(3.0);
    EXPECT_EQ(textOf("AdCountdown"), "");
    EXPECT_EQ(textOf("AdCloseLabel"), "Close");
    tap("AdCloseButton");
    EXPECT_FALSE(network_.showing());
    EXPECT_TRUE(heard(AdEventType::Hidden));
    EXPECT_EQ(shown("AdPanel"), nullptr);
}

TEST_F(AdOverlayTest, RewardedAdSkippedEarlyPaysNothing) {
    loadAndShow(AdFormat::Rewarded, kRewarded);
    EXPECT_EQ(textOf("AdKind"), "Rewarded video");
    EXPECT_EQ(textOf("AdCountdown"), "Reward in 5 s");
    EXPECT_EQ(textOf("AdCloseLabel"), "Skip");
    // Leaves about 3 of the 5 seconds unwatched, so the button still skips.
    stepSeconds(2.0);
    tap("AdCloseButton");
    EXPECT_FALSE(network_.showing());
    EXPECT_TRUE(heard(AdEventType::Hidden));
    EXPECT_FALSE(heard(AdEventType::RewardReceived));
}

TEST_F(AdOverlayTest, RewardedAdWatchedToTheEndPaysThenCloses) {
    loadAndShow(AdFormat::Rewarded, kRewarded);
    stepSeconds(5.0);
    // The reward arrives when the time runs out, before the close button is pressed.
    EXPECT_TRUE(heard(AdEventType::RewardReceived));
    EXPECT_EQ(textOf("AdCountdown"), "Reward earned");
    EXPECT_EQ(textOf("AdCloseLabel"), "Close");
    tap("AdCloseButton");
    EXPECT_TRUE(heard(AdEventType::Hidden));
    EXPECT_EQ(shown("AdPanel"), nullptr);
}

TEST_F(AdOverlayTest, BannerIsAStripOfItsColourAtTheBottomCentreAndCanBeClicked) {
    network_.create(AdFormat::Banner, kBanner, AdPosition::BottomCenter);
    network_.setBackgroundColor(AdFormat::Banner, kBanner, {1, 1, 1, 1});
    // Showing comes before loading has finished; the request is kept and the banner appears once
    // loaded.
    network_.show(AdFormat::Banner, kBanner);
    step();
    EXPECT_EQ(shown("AdBanner"), nullptr) << "not before it has loaded";
    stepSeconds(0.6);
    GameObject* banner = shown("AdBanner");
    ASSERT_NE(banner, nullptr);
    const Rect box = banner->getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(box.min.y, 0.0f, 0.01f);
    EXPECT_NEAR(box.center().x, 270.0f, 0.01f);
    EXPECT_LT(box.size.y, 100.0f) << "a strip, not a panel";
    const Color color = banner->getComponent<UiImage>()->color();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Vec4{color.r, color.g, color.b, color.a}), Vec4(1.0f));

    events_.clear();
    tap("AdBanner");
    EXPECT_TRUE(heard(AdEventType::Clicked));

    network_.hide(AdFormat::Banner, kBanner);
    step();
    EXPECT_EQ(shown("AdBanner"), nullptr);
}

TEST_F(AdOverlayTest, FullScreenAdCoversTheBannerAndBothSurviveASceneLoad) {
    network_.create(AdFormat::Banner, kBanner, AdPosition::BottomCenter);
    network_.show(AdFormat::Banner, kBanner);
    loadAndShow(AdFormat::Interstitial, kInter);
    harness_.runtime().sceneManager().registerScene("StoreScene", 1, [](Scene&) {});
    harness_.runtime().sceneManager().loadScene("StoreScene");
    step(2);
    EXPECT_NE(shown("AdBanner"), nullptr);
    ASSERT_NE(shown("AdPanel"), nullptr);
    // A point low on the centre line, where the banner sits; the first hit is the topmost element,
    // so the panel must win.
    auto hits = ui_->raycast({270, 20});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->gameObject().name(), "AdPanel");
}

TEST(AdOverlayText, CountdownAndButtonFollowTheAdsState) {
    struct Case {
        AdFormat format;
        double secondsLeft;
        bool closeAvailable;
        bool skipAvailable;
        bool rewardEarned;
        const char* countdown;
        const char* button;
    };
    // Part seconds round up (2.2 reads 3, 4.01 reads 5) while a whole 1.0 stays 1, so a running
    // countdown does not show 0.
    for (const Case& c :
         {Case{AdFormat::Interstitial, 2.2, false, false, false, "Close in 3 s", "Close"},
          Case{AdFormat::Interstitial, 0.0, true, false, false, "", "Close"},
          Case{AdFormat::Rewarded, 4.01, false, true, false, "Reward in 5 s", "Skip"},
          Case{AdFormat::Rewarded, 0.0, true, false, true, "Reward earned", "Close"},
          Case{AdFormat::RewardedInterstitial, 1.0, false, true, false, "Reward in 1 s", "Skip"}}) {
        ShowingAd ad;
        ad.format = c.format;
        ad.secondsLeft = c.secondsLeft;
        ad.closeAvailable = c.closeAvailable;
        ad.skipAvailable = c.skipAvailable;
        ad.rewardEarned = c.rewardEarned;
        EXPECT_EQ(app::AdOverlay::countdownText(ad), c.countdown);
        EXPECT_EQ(app::AdOverlay::buttonLabel(ad), c.button);
    }
}

}  // namespace
}  // namespace engine
