#pragma once

#include <memory>

#include "platform/audio/audio.hpp"
#include "platform/device/fake_devices.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/preferences.hpp"
#include "services/device_access.hpp"
#include "tests/support/scene_harness.hpp"

namespace game::testing {

// The services a game scene reaches through its DeviceHub. A base of GameHarness so that they are made
// before the runtime and outlive it.
struct GameServices {
    engine::FakeDevices devices;
    // The silent sound system's real time, moved by hand.
    double audioTime = 0;
    std::unique_ptr<engine::Preferences> preferences;
    std::unique_ptr<engine::Audio> audio = std::make_unique<engine::Audio>(
        engine::AudioOptions{.mute = true, .headless = true, .realTime = [this] { return audioTime; }});
};

// A scene harness set up as the game expects to run: its data directory is the current one, and a
// DeviceHub holds fake devices, the preferences of that directory and the silent sound system.
class GameHarness : public GameServices, public engine::testing::SceneHarness {
public:
    GameHarness() {
        engine::setCurrentDataDir(dataDir());
        preferences = std::make_unique<engine::Preferences>(dataDir() / engine::Preferences::kFileName);
        runtime().addSystem(std::make_unique<DeviceHub>(devices.devices(), preferences.get(), audio.get()));
    }
    ~GameHarness() { engine::clearCurrentDataDir(); }
};

}  // namespace game::testing
