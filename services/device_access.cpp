#include "services/device_access.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/runtime.hpp"

namespace game {

DeviceHub* findDeviceHub(const engine::Component& user, std::string_view userName) {
    if (DeviceHub* hub = user.runtime().system<DeviceHub>()) {
        return hub;
    }
    engine::Log::error(
        std::string(userName) +
        ": no DeviceHub in the runtime; add one with runtime.addSystem before loading the scene");
    return nullptr;
}

}  // namespace game
