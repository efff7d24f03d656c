#pragma once

namespace app {

// Notices when the autoplay player stops getting anywhere. Its clock is game time, so slow frames or a
// busy machine never count as being stuck; while game time stands still (time scale 0) the frame's real
// time counts instead, so a game that stays paused still ends the run.
class AutoplayWatchdog {
public:
    static constexpr double kStuckSeconds = 60.0;

    // A limit of 0 or less is refused with a warning and kStuckSeconds is used.
    explicit AutoplayWatchdog(double limitSeconds = kStuckSeconds);

    // One frame passed: gameDelta seconds of game time, realDelta of real time. Negative deltas count as 0.
    void advance(double gameDelta, double realDelta);
    // The player moved on: the idle time starts again from 0.
    void progress() { idle_ = 0.0; }

    double idleSeconds() const { return idle_; }
    double limitSeconds() const { return limit_; }
    // True once idleSeconds() reaches the limit.
    bool stuck() const { return idle_ >= limit_; }

private:
    double limit_;
    double idle_ = 0.0;
};

}  // namespace app
