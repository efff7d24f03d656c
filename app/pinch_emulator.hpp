#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.hpp"

namespace app {

// Turns ctrl + mouse wheel into a two-finger pinch, so a desktop player can zoom as on a phone: two
// fingers go down either side of the pointer, move apart (wheel up) or together (wheel down) over a few
// frames, and lift.
class PinchEmulator {
public:
    using Finger = std::pair<int, engine::Vec2>;

    // Finger ids far above any a touch screen hands out.
    static constexpr int kFirstFingerId = 1'000'000;
    static constexpr int kFramesPerNotch = 4;
    // Pixels between the fingers when they go down, their change per frame, and the closest they get.
    static constexpr float kStartGap = 200.0f;
    static constexpr float kGapStep = 10.0f;
    static constexpr float kMinimumGap = 20.0f;

    // Wheel notches at a pointer position in pixels: positive spreads, negative pinches. Further notches
    // during a pinch add frames in the new direction and move its centre.
    void wheel(engine::Vec2 centre, int notches);

    // True while step() has something to report, the frame that lifts the fingers included.
    bool active() const { return phase_ != Phase::Idle; }
    // Advances one frame and returns the fingers down in it; empty in the frame they lift.
    std::vector<Finger> step();

private:
    enum class Phase { Idle, Down, Moving };

    Phase phase_ = Phase::Idle;
    engine::Vec2 centre_{0, 0};
    float gap_ = kStartGap;
    float direction_ = 1;
    int movesLeft_ = 0;
};

}  // namespace app
