#pragma once

#include "platform/device/ad_network.hpp"
#include "platform/device/analytics.hpp"
#include "platform/device/haptics.hpp"
#include "platform/device/local_notifications.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/device/wall_clock.hpp"

namespace engine {

// The device services as the game sees them, handed over in one piece by the runtime (or a test). The
// services belong to whoever built the bundle and outlive every user of it.
struct Devices {
    AdNetwork& ads;
    Analytics& analytics;
    LocalNotifications& notifications;
    Haptics& haptics;
    UrlOpener& urlOpener;
    WallClock& clock;
};

}  // namespace engine
