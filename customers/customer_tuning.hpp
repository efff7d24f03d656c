#pragma once

namespace game {

// How the line at the counter moves on once a customer is served, in seconds of game time.
struct CustomerTuning {
    // The served customer's walk from the counter to the exit.
    static constexpr float kWalkOutSeconds = 12.0f;
    // The wait before the others move up one place, and their walk to it.
    static constexpr double kMoveUpDelay = 2.0;
    static constexpr float kMoveUpSeconds = 1.0f;
    // The new head's turn to the counter once the line has moved up.
    static constexpr float kFaceCounterSeconds = 0.3f;
};

}  // namespace game
