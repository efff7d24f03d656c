/*
 * Presses the rate button twice through the UI and checks, with a fake URL opener, that the store
 * page from the settings is opened each time.
 */
#include "scenes/rate_button.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/fake_devices.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/device_access.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

TEST(RateButtonTest, EveryPressOpensTheStorePage) {
    engine::FakeDevices fakes;
    engine::testing::UiFixture f;
    engine::AppSettings settings = engine::AppSettings::sandboxDefaults();
    settings.storePageUrl = "https://store.example/pancake-diner";
    // The hub is built from the fakes, so requests end up in fakes.urlOpener. The fakes are
    // declared before the fixture and therefore outlive the runtime that holds the hub.
    f.harness.runtime().addSystem(std::make_unique<DeviceHub>(fakes.devices()));
    engine::GameObject& button = BuildRateButton(f.scene(), f.canvas->transform(), settings);
    f.harness.step();

    const engine::Vec2 centre = button.getComponent<engine::RectTransform>()->screenRect().center();
    for (int press = 0; press < 2; ++press) {
        f.harness.press(centre);
        f.harness.step();
        f.harness.release(centre);
        f.harness.step();
    }

    // Two equal entries, so a button that worked only once would fail.
    const std::vector<std::string> expected = {settings.storePageUrl, settings.storePageUrl};
    EXPECT_EQ(fakes.urlOpener.opened(), expected);
}

}  // namespace
}  // namespace game
