#pragma once

#include <filesystem>
#include <string>

#include "platform/device/analytics.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/device/browser_url_opener.hpp"
#endif
#include "platform/device/desktop_haptics.hpp"
#include "platform/device/desktop_notifications.hpp"
#include "platform/device/devices.hpp"
#include "platform/device/sandbox_ad_network.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/device/wall_clock.hpp"

namespace engine {

struct DesktopDeviceOptions {
    SandboxAdConfig ads;
    bool useControllers = true;  // rumble game controllers; false for headless runs
    std::string timeZone;        // IANA name, empty for the system's zone
};

// The desktop services, built together over one data directory. The runtime owns one, hands devices() to
// the game, and calls update() once per frame on the main thread.
class DesktopDevices {
public:
    DesktopDevices(const std::filesystem::path& dataDir, DesktopDeviceOptions options);
    DesktopDevices(const DesktopDevices&) = delete;
    DesktopDevices& operator=(const DesktopDevices&) = delete;

    Devices devices() { return {ads, analytics, notifications, haptics, urlOpener, clock}; }

    // Advances the ad network by real time and its events, then delivers notifications that are due.
    void update(double realDeltaSeconds);

    SystemWallClock clock;
    SandboxAdNetwork ads;
    FileAnalytics analytics;
    DesktopNotifications notifications;
    DesktopHaptics haptics;
#ifdef __EMSCRIPTEN__
    BrowserUrlOpener urlOpener;  // a page starts no programs
#else
    DesktopUrlOpener urlOpener;
#endif
};

}  // namespace engine
