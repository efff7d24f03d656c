/*
 * Opens the store page and falls back to a toast on failure; UseAppSettings copies the address, so
 * later settings changes need another call.
 */
#include "services/rate.hpp"

#include "platform/runtime/runtime.hpp"
#include "platform/ui/toast.hpp"
#include "services/device_access.hpp"

namespace game {

void Rate::UseAppSettings(const engine::AppSettings& settings) {
    storePageUrl_ = settings.storePageUrl;
}

void Rate::RateUs() {
    DeviceHub* hub = FindDeviceHub(runtime());
    // Without a hub the press ends here, with no toast.
    if (!hub || hub->devices().urlOpener.open(storePageUrl_)) {
        return;
    }
    if (engine::Toast* toast = runtime().findObjectOfType<engine::Toast>()) {
        toast->show(kNotOpenedTitle, kNotOpenedText);
    }
}

}  // namespace game
