/*
 * Exercises the ad network double that tests drive by hand. Events given to push wait until update
 * hands them to the listeners in the order pushed, and calls made on the object are logged with
 * their arguments, so a test can count them or look up a banner's position.
 */
#include "platform/device/fake_ad_network.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FakeAdNetwork, PushedEventsArriveInOrderAtTheNextUpdate) {
    FakeAdNetwork ads;
    std::vector<AdEvent> heard;
    bool initializedWhenHeard = false;
    ads.addListener([&](const AdEvent& e) {
        if (e.type == AdEventType::Initialized) {
            // Read inside the callback on purpose: the flag must already be true when listeners
            // hear Initialized.
            initializedWhenHeard = ads.isInitialized();
        }
        heard.push_back(e);
    });
    ads.push(AdEvent{AdEventType::Initialized});
    ads.push(AdEvent{AdEventType::LoadFailed, AdFormat::Interstitial, "inter", AdErrorCode::NoFill});
    EXPECT_TRUE(heard.empty());
    ads.update(0.0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(initializedWhenHeard);
    EXPECT_EQ(heard[1].error, AdErrorCode::NoFill);
}

TEST(FakeAdNetwork, RecordsCallsAndShowingUsesTheAdUp) {
    FakeAdNetwork ads;
    ads.setSdkKey("key");
    ads.initialize();
    ads.setReady(AdFormat::Rewarded, "rew", true);
    ads.show(AdFormat::Rewarded, "rew");
    ads.create(AdFormat::Banner, "ban", AdPosition::BottomCenter);
    ads.show(AdFormat::Banner, "ban");
    EXPECT_FALSE(ads.isReady(AdFormat::Rewarded, "rew"));
    EXPECT_EQ(ads.sdkKey(), "key");
    // Two shows in total, one rewarded and one banner; adding format and unit narrows the count to
    // one.
    EXPECT_EQ(ads.count("show"), 2);
    EXPECT_EQ(ads.count("show", AdFormat::Rewarded, "rew"), 1);
    EXPECT_EQ(ads.calls().front().name, "setSdkKey");
    EXPECT_EQ(ads.positionOf(AdFormat::Banner, "ban"), AdPosition::BottomCenter);
}

}  // namespace
}  // namespace engine
