#pragma once

namespace engine {

enum class HapticEffect {
    None,
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

const char* hapticEffectName(HapticEffect effect);

// The device's haptic engine and vibrator. Main thread only. Whether feedback is switched on is the game's
// business: every call here plays.
class Haptics {
public:
    virtual ~Haptics() = default;

    // One short typed effect. None plays nothing.
    virtual void playHaptic(HapticEffect effect) = 0;
    // A plain vibration. A length of zero or less plays nothing (logged at the debug level).
    virtual void vibrate(int milliseconds) = 0;
};

}  // namespace engine
