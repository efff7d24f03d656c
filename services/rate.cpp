#include "services/rate.hpp"

#include "services/device_access.hpp"

namespace game {

void Rate::UseAppSettings(const engine::AppSettings& settings) {
    storePageUrl_ = settings.storePageUrl;
}

void Rate::RateUs() {
    if (DeviceHub* hub = FindDeviceHub(runtime())) {
        hub->devices().urlOpener.open(storePageUrl_);
    }
}

}  // namespace game
