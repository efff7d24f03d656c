#include "services/rate.hpp"

#include "services/device_access.hpp"

namespace game {

void Rate::RateUs() {
    if (DeviceHub* hub = findDeviceHub(*this, "Rate")) {
        hub->devices().urlOpener.open(hub->settings().storePageUrl);
    }
}

}  // namespace game
