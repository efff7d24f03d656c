#pragma once

#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/system.hpp"
#include "platform/device/devices.hpp"
#include "platform/storage/app_settings.hpp"

namespace game {

// How game components reach the device services and the app settings without building either: the app
// (or a test) adds one hub to the runtime before it loads a scene,
//   runtime.addSystem(std::make_unique<game::DeviceHub>(desktop.devices(), loadAppSettings()));
// The services behind devices must outlive the runtime.
class DeviceHub : public engine::System {
public:
    DeviceHub(engine::Devices devices, engine::AppSettings settings)
        : devices_(devices), settings_(std::move(settings)) {}

    engine::Devices& devices() { return devices_; }
    const engine::AppSettings& settings() const { return settings_; }

private:
    engine::Devices devices_;
    engine::AppSettings settings_;
};

// The hub of the component's runtime. Without one it logs an error that names the user and the fix, and
// returns nullptr; the caller then does nothing.
DeviceHub* findDeviceHub(const engine::Component& user, std::string_view userName);

}  // namespace game
