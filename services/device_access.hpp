#pragma once

#include "platform/audio/audio.hpp"
#include "platform/device/devices.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/system.hpp"
#include "platform/storage/preferences.hpp"

namespace game {

// How the game's components reach the device services, the integer preferences and the sound system.
// Whoever owns those (the app, or a test) adds one hub to the runtime before the first scene loads:
//   runtime.addSystem(std::make_unique<game::DeviceHub>(devices, &preferences, &audio));
// The services must outlive the runtime. Components find the hub with FindDeviceHub(runtime()).
class DeviceHub : public engine::System {
public:
    explicit DeviceHub(engine::Devices devices, engine::Preferences* preferences = nullptr,
                       engine::Audio* audio = nullptr)
        : devices_(devices), preferences_(preferences), audio_(audio) {}

    engine::Devices& devices() { return devices_; }
    // nullptr when the owner gave none.
    engine::Preferences* preferences() const { return preferences_; }
    engine::Audio* audio() const { return audio_; }

private:
    engine::Devices devices_;
    engine::Preferences* preferences_;
    engine::Audio* audio_;
};

// The runtime's hub. nullptr, with an error naming the fix, when none was added.
DeviceHub* FindDeviceHub(engine::Runtime& runtime);

}  // namespace game
