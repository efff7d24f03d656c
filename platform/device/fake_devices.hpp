#pragma once

#include "platform/device/devices.hpp"
#include "platform/device/fake_ad_network.hpp"
#include "platform/device/fake_analytics.hpp"
#include "platform/device/fake_haptics.hpp"
#include "platform/device/fake_notifications.hpp"
#include "platform/device/fake_url_opener.hpp"
#include "platform/device/wall_clock.hpp"

namespace engine {

// Every device service as a fake, for tests: script and inspect the members, hand devices() to the game.
struct FakeDevices {
    FakeAdNetwork ads;
    FakeAnalytics analytics;
    FakeNotifications notifications;
    FakeHaptics haptics;
    FakeUrlOpener urlOpener;
    FakeWallClock clock;

    Devices devices() { return {ads, analytics, notifications, haptics, urlOpener, clock}; }
};

}  // namespace engine
