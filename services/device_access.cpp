/*
 * Looks the hub up in the runtime by type and logs an error on every miss, so callers need only
 * test for null.
 */
#include "services/device_access.hpp"

#include "platform/core/log.hpp"

namespace game {

DeviceHub* FindDeviceHub(engine::Runtime& runtime) {
    DeviceHub* hub = runtime.system<DeviceHub>();
    if (!hub) {
        engine::Log::error(
            "No DeviceHub in the runtime: add one with "
            "runtime.addSystem(std::make_unique<game::DeviceHub>(...)) "
            "before loading a scene; device calls are skipped until then");
    }
    return hub;
}

}  // namespace game
