/*
 * Splits the one recorded call list by kind, keeping call order within each; how effects and
 * vibrations interleave can be read only from calls().
 */
#include "platform/device/fake_haptics.hpp"

namespace engine {

std::vector<HapticEffect> FakeHaptics::effects() const {
    std::vector<HapticEffect> out;
    for (const Call& call : calls_) {
        if (!call.isVibration) {
            out.push_back(call.effect);
        }
    }
    return out;
}

std::vector<int> FakeHaptics::vibrations() const {
    std::vector<int> out;
    for (const Call& call : calls_) {
        if (call.isVibration) {
            out.push_back(call.milliseconds);
        }
    }
    return out;
}

}  // namespace engine
