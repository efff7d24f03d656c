/*
 * Both kinds of feedback go into one list, so a test can check their order against each other.
 */
#pragma once

#include <vector>

#include "platform/device/haptics.hpp"

namespace engine {

// Records every call, in order, for tests.
class FakeHaptics : public Haptics {
public:
    // isVibration tells which of the other two fields counts; the unused one holds None or 0, so
    // whole calls compare equal reliably.
    struct Call {
        bool isVibration = false;
        HapticEffect effect = HapticEffect::None;  // for haptics
        int milliseconds = 0;                      // for vibrations

        bool operator==(const Call&) const = default;
    };

    void playHaptic(HapticEffect effect) override { calls_.push_back({false, effect, 0}); }
    void vibrate(int milliseconds) override { calls_.push_back({true, HapticEffect::None, milliseconds}); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<HapticEffect> effects() const;
    std::vector<int> vibrations() const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

}  // namespace engine
