#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/device/haptics.hpp"

namespace game {

// The scene's haptic feedback: short typed effects from the device's haptics, a timed series of them, and
// an on/off switch that is not saved. Reach it through Instance; it lives and dies with its scene. The
// device comes from the runtime's DeviceHub; without one every pulse is skipped with an error line.
class HapticsManager : public engine::Component {
public:
    // The scene's haptics manager; empty when none is alive. A second one logs an error and stays
    // unregistered.
    static inline engine::Ref<HapticsManager> Instance;

    // On when the component is made, so every scene starts with haptics on.
    bool CanPlayHaptic = true;

    void awake() override;

    // One haptic of the type when haptics are on; never a plain vibration instead.
    void HapticPulse(engine::HapticEffect hapticType);
    // The same pulse. On the desktop the game controller is the haptic device, so there is no separate
    // rumble to add.
    void RumbleHapticPulse(engine::HapticEffect hapticType);
    // When haptics are on, starts a task of `duration` soft impacts 0.15 s of game time apart, the first at
    // once; each step checks the switch again. Off: starts nothing.
    void RepetitiveHaptic(int duration);

    void TurnOnHaptic();
    void TurnOffHaptic();

private:
    engine::Task repeatPulses(int count);
};

}  // namespace game
