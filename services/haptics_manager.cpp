/*
 * Each pulse or vibration first passes the CanPlayHaptic gate and then looks up the DeviceHub.
 * awake reads the saved switch before start puts it on the buttons. A later change runs through
 * setSwitch, which updates the flag, the preference and the button faces together.
 */
#include "services/haptics_manager.hpp"

#include "platform/core/log.hpp"
#include "services/device_access.hpp"

namespace game {
namespace {

constexpr double kRepeatInterval = 0.15;

}  // namespace

void HapticsManager::awake() {
    // Read before the Instance check, so a second manager also follows the saved switch although
    // it stays unregistered.
    if (DeviceHub* hub = FindDeviceHub(runtime()); hub && hub->preferences()) {
        CanPlayHaptic = hub->preferences()->getInt(kSwitchKey, 1) != 0;
    }
    if (Instance) {
        engine::Log::error(
            "HapticsManager: a haptics manager is already registered; this one stays "
            "unregistered. Keep one HapticsManager per scene");
        return;
    }
    Instance = this;
}

void HapticsManager::start() {
    showSwitch();
}

void HapticsManager::showSwitch() {
    if (HapticsOnButton && HapticsOffButton) {
        HapticsOnButton->setActive(CanPlayHaptic);
        HapticsOffButton->setActive(!CanPlayHaptic);
    }
}

void HapticsManager::HapticPulse(engine::HapticEffect hapticType) {
    if (!CanPlayHaptic) {
        return;
    }
    if (DeviceHub* hub = FindDeviceHub(runtime())) {
        hub->devices().haptics.playHaptic(hapticType);
    }
}

void HapticsManager::RumbleHapticPulse(engine::HapticEffect hapticType) {
    HapticPulse(hapticType);
}

void HapticsManager::RepetitiveHaptic(int duration) {
    if (CanPlayHaptic) {
        // This gate only avoids a useless task; HapticPulse tests the switch again at every step.
        startTask(repeatPulses(duration));
    }
}

void HapticsManager::Vibrate(int milliseconds) {
    if (!CanPlayHaptic) {
        return;
    }
    if (DeviceHub* hub = FindDeviceHub(runtime())) {
        hub->devices().haptics.vibrate(milliseconds);
    }
}

void HapticsManager::TurnOnHaptic() {
    setSwitch(true);
}

void HapticsManager::TurnOffHaptic() {
    setSwitch(false);
}

void HapticsManager::setSwitch(bool on) {
    CanPlayHaptic = on;
    if (DeviceHub* hub = FindDeviceHub(runtime()); hub && hub->preferences()) {
        hub->preferences()->setInt(kSwitchKey, on ? 1 : 0);
    }
    showSwitch();
}

engine::Task HapticsManager::repeatPulses(int count) {
    // A count of 3 pulses at 0, 0.15 and 0.30 s and ends at 0.45 s, because the wait also follows
    // the last pulse. Zero or less gives none.
    for (int i = 0; i < count; ++i) {
        HapticPulse(engine::HapticEffect::SoftImpact);
        co_await engine::waitSeconds(kRepeatInterval);
    }
}

}  // namespace game
