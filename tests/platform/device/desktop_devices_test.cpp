/*
 * Checks that DesktopDevices wires its services together: analytics and notifications write into
 * the directory it was given, and one update call moves both ads and notifications on.
 */
#include "platform/device/desktop_devices.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace engine {
namespace {

TEST(DesktopDevices, ServicesShareTheDataDirectoryAndUpdateTogether) {
    testing::TempDataDir dir;
    DesktopDeviceOptions options;
    // Keeps the test independent of connected hardware.
    options.useControllers = false;
    // With no delay, the single update below is enough to finish initializing the ads.
    options.ads.initializeLatencySeconds = 0.0;
    DesktopDevices desktop(dir.path(), options);
    Devices devices = desktop.devices();

    devices.analytics.initialize("game", "secret");
    devices.analytics.addProgressionEvent({ProgressionStatus::Start, "Game Launched"});
    EXPECT_TRUE(std::filesystem::exists(dir / FileAnalytics::kFileName));

    devices.notifications.registerChannel(
        {"game_channel0", "Game Alerts", NotificationImportance::Default, ""});
    Notification now;
    now.title = "due";
    now.channelId = "game_channel0";
    // Due at the current time, so the same update must deliver it.
    now.fireTime = devices.clock.now();
    NotificationId id = devices.notifications.schedule(now);
    EXPECT_TRUE(std::filesystem::exists(dir / DesktopNotifications::kFileName));

    devices.ads.setSdkKey("key");
    devices.ads.initialize();
    LogCapture capture;
    desktop.update(1.0 / 60.0);
    EXPECT_TRUE(devices.ads.isInitialized());
    EXPECT_EQ(devices.notifications.status(id), NotificationStatus::Delivered);
}

}  // namespace
}  // namespace engine
