#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/device/haptics.hpp"

namespace game {

// The scene's haptic feedback: short typed effects from the device's haptics, a timed series of them, plain
// vibrations, and the on/off switch that silences them all. The switch is kept in the integer preferences
// ("Haptics", 1 on, 0 off), so it holds across scene loads and restarts. Reach the manager through
// Instance; it lives and dies with its scene. The device and the preferences come from the runtime's
// DeviceHub; without one every pulse is skipped with an error line.
class HapticsManager : public engine::Component {
public:
    // The scene's haptics manager; empty when none is alive. A second one logs an error and stays
    // unregistered.
    static inline engine::Ref<HapticsManager> Instance;

    static constexpr const char* kSwitchKey = "Haptics";

    // The saved switch, read when the component is made; on when nothing is saved.
    bool CanPlayHaptic = true;
    // The settings panel's two faces of the switch; the saved one is shown at start.
    engine::Ref<engine::GameObject> HapticsOnButton;
    engine::Ref<engine::GameObject> HapticsOffButton;

    void awake() override;
    void start() override;

    // One haptic of the type when haptics are on; never a plain vibration instead.
    void HapticPulse(engine::HapticEffect hapticType);
    // The same pulse. On the desktop the game controller is the haptic device, so there is no separate
    // rumble to add.
    void RumbleHapticPulse(engine::HapticEffect hapticType);
    // When haptics are on, starts a task of `duration` soft impacts 0.15 s of game time apart, the first at
    // once; each step checks the switch again. Off: starts nothing.
    void RepetitiveHaptic(int duration);
    // A plain vibration of the device when haptics are on.
    void Vibrate(int milliseconds);

    // Both save the switch and show its face.
    void TurnOnHaptic();
    void TurnOffHaptic();

private:
    engine::Task repeatPulses(int count);
    void setSwitch(bool on);
    void showSwitch();
};

}  // namespace game
