/*
 * Tests the button that opens the store page in the player's browser. It uses the real desktop
 * opener with a launcher that records its argument lists, so everything up to the start of the
 * process is exercised. The tests cover an https address, an address of another scheme, and a
 * launcher that fails, which has to lead to a toast.
 */
#include "services/rate.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/fake_devices.hpp"
#include "platform/ui/toast.hpp"
#include "services/device_access.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

class RateTest : public ::testing::Test {
protected:
    Rate& load(const std::string& storePageUrl) {
        engine::AppSettings settings = engine::AppSettings::sandboxDefaults();
        settings.storePageUrl = storePageUrl;
        engine::Devices devices{fakes.ads,     fakes.analytics, fakes.notifications,
                                fakes.haptics, opener,          fakes.clock};
        harness.runtime().addSystem(std::make_unique<DeviceHub>(devices));
        Rate* rate = nullptr;
        harness.load([&](engine::Scene& scene) {
            rate = &scene.createObject("Rate").addComponent<Rate>();
            // The settings are handed over inside the load callback, so the component has the
            // test's address before it is used.
            rate->UseAppSettings(settings);
        });
        return *rate;
    }

    engine::FakeDevices fakes;
    // The real opener with a launcher that records instead of starting a process.
    std::vector<std::vector<std::string>> launched;
    // False when the test says no opener can be started.
    bool openerStarts = true;
    // The launcher reads openerStarts at each call, so a test can change the outcome without
    // loading again. The members it uses are declared above it and outlive it.
    engine::DesktopUrlOpener opener{[this](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return openerStarts;
    }};
    engine::testing::SceneHarness harness;
};

TEST_F(RateTest, EachPressOpensTheStorePageAsOneArgument) {
    Rate& rate = load("https://store.example/pancake-diner");
    rate.RateUs();
    rate.RateUs();

    // The address is one element of its own, so no shell gets to split or interpret it.
    const std::vector<std::string> expected = {"xdg-open", "https://store.example/pancake-diner"};
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], expected);
    EXPECT_EQ(launched[1], expected);
}

TEST_F(RateTest, AddressThatIsNotHttpsIsRefusedWithALogLine) {
    Rate& rate = load("http://store.example/pancake-diner");
    harness.log().clear();
    rate.RateUs();

    // The refusal comes before the launcher is reached.
    EXPECT_TRUE(launched.empty());
    ASSERT_EQ(harness.log().lines().size(), 1u);
    EXPECT_EQ(harness.log().lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(harness.log().lines()[0].text.find("http://store.example/pancake-diner"), std::string::npos);
}

// As on a machine without xdg-open: the player sees why nothing happened.
TEST_F(RateTest, APageThatCannotBeOpenedIsToldInAToast) {
    // Placed in the persistent scene, because the load that follows brings in a new scene and the
    // toast must still be there.
    engine::Toast& toast = engine::Toast::create(harness.runtime().persistentScene());
    Rate& rate = load("https://store.example/pancake-diner");
    rate.RateUs();
    EXPECT_FALSE(toast.showing()) << "opened: nothing to tell";
    openerStarts = false;
    rate.RateUs();
    EXPECT_TRUE(toast.showing());
    EXPECT_EQ(toast.title(), Rate::kNotOpenedTitle);
}

}  // namespace
}  // namespace game
