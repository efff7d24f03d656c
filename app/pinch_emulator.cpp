/*
 * Plays a pinch as a small state machine. wheel() sets the centre, the direction and the number of
 * moves; step() then reports two fingers for a landing frame and for each move, and finally an
 * empty frame that returns it to Idle.
 */
#include "app/pinch_emulator.hpp"

#include <algorithm>
#include <cstdlib>

namespace app {

void PinchEmulator::wheel(engine::Vec2 centre, int notches) {
    if (notches == 0) {
        return;
    }
    centre_ = centre;
    direction_ = notches > 0 ? 1.0f : -1.0f;
    movesLeft_ = std::abs(notches) * kFramesPerNotch;
    // A pinch under way keeps its gap, so the fingers don't jump. From Idle, one notch makes 4
    // moves and widens 200 to 240.
    if (phase_ == Phase::Idle) {
        phase_ = Phase::Down;
        gap_ = kStartGap;
    }
}

std::vector<PinchEmulator::Finger> PinchEmulator::step() {
    switch (phase_) {
        case Phase::Idle:
            return {};
        case Phase::Down:
            // The fingers land still first, so the game sees a pinch begin before it moves.
            phase_ = Phase::Moving;
            break;
        case Phase::Moving:
            if (movesLeft_ == 0) {
                phase_ = Phase::Idle;
                return {};
            }
            --movesLeft_;
            gap_ = std::max(kMinimumGap, gap_ + direction_ * kGapStep);
            break;
    }
    const engine::Vec2 half{gap_ / 2, 0};
    return {{kFirstFingerId, centre_ - half}, {kFirstFingerId + 1, centre_ + half}};
}

}  // namespace app
