#include "platform/device/desktop_devices.hpp"

namespace engine {

// Members are built in declaration order, so the clock exists before the services that keep a reference.
DesktopDevices::DesktopDevices(const std::filesystem::path& dataDir, DesktopDeviceOptions options)
    : clock(options.timeZone),
      ads(options.ads),
      analytics(dataDir / FileAnalytics::kFileName, clock),
      notifications(dataDir / DesktopNotifications::kFileName, clock),
      haptics(options.useControllers) {}

void DesktopDevices::update(double realDeltaSeconds) {
    ads.update(realDeltaSeconds);
    notifications.update();
}

}  // namespace engine
