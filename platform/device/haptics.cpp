/*
 * Maps each haptic effect to fixed text; the strings are literals, so callers may keep the pointer
 * and must not free it.
 */
#include "platform/device/haptics.hpp"

namespace engine {

const char* hapticEffectName(HapticEffect effect) {
    switch (effect) {
        case HapticEffect::None:
            return "None";
        case HapticEffect::Selection:
            return "Selection";
        case HapticEffect::Success:
            return "Success";
        case HapticEffect::Warning:
            return "Warning";
        case HapticEffect::Failure:
            return "Failure";
        case HapticEffect::LightImpact:
            return "LightImpact";
        case HapticEffect::MediumImpact:
            return "MediumImpact";
        case HapticEffect::HeavyImpact:
            return "HeavyImpact";
        case HapticEffect::RigidImpact:
            return "RigidImpact";
        case HapticEffect::SoftImpact:
            return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // switch has no default, so compilers can warn about an unhandled new effect.
    return "None";
}

}  // namespace engine
