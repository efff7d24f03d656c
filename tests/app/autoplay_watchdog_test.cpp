/*
 * Checks a watchdog that adds up idle time until a run counts as stuck. advance() takes a
 * game-time delta and a real-time delta, progress() sets the sum back to zero, and stuck() tells
 * whether the sum has reached the limit. The deltas are made up, so a minute passes without any
 * waiting.
 */
#include "app/autoplay_watchdog.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(AutoplayWatchdog, StuckAfterSixtySecondsOfGameTimeWithoutProgress) {
    AutoplayWatchdog watchdog;
    // 3599 frames of 1/60 s come to about 59.98 s, one frame short of the limit.
    for (int frame = 0; frame < 60 * 60 - 1; ++frame) {
        watchdog.advance(kFrame, kFrame);
    }
    EXPECT_FALSE(watchdog.stuck()) << watchdog.idleSeconds();
    // Two frames, not one: 1/60 has no exact binary form, so 3600 additions may end a hair below
    // 60.
    watchdog.advance(kFrame, kFrame);
    watchdog.advance(kFrame, kFrame);
    EXPECT_TRUE(watchdog.stuck()) << watchdog.idleSeconds();
}

TEST(AutoplayWatchdog, ProgressStartsTheIdleTimeAgain) {
    AutoplayWatchdog watchdog;
    watchdog.advance(59.0, 59.0);
    watchdog.progress();
    watchdog.advance(59.0, 59.0);
    EXPECT_FALSE(watchdog.stuck());
    EXPECT_DOUBLE_EQ(watchdog.idleSeconds(), 59.0);
    // 59 + 1 is exactly 60, so reaching the limit is already stuck.
    watchdog.advance(1.0, 1.0);
    EXPECT_TRUE(watchdog.stuck());
}

TEST(AutoplayWatchdog, SlowRealFramesDoNotCountOnlyGameTimeDoes) {
    AutoplayWatchdog watchdog;
    // A slow machine, or a game in slow motion: ten real seconds a frame, a sixtieth of game time.
    for (int frame = 0; frame < 600; ++frame) {
        // 600 frames are 10 s of game time against 6000 s of real time.
        watchdog.advance(kFrame, 10.0);
    }
    EXPECT_NEAR(watchdog.idleSeconds(), 10.0, 1e-9);
    EXPECT_FALSE(watchdog.stuck());
}

TEST(AutoplayWatchdog, WhileGameTimeStandsStillRealTimeCounts) {
    AutoplayWatchdog watchdog;
    for (int frame = 0; frame < 60 * 60 + 1; ++frame) {
        watchdog.advance(0.0, kFrame);
    }
    EXPECT_TRUE(watchdog.stuck()) << "a game paused for good still ends the run";
}

TEST(AutoplayWatchdog, NegativeDeltasCountAsNothing) {
    AutoplayWatchdog watchdog;
    watchdog.advance(-5.0, -5.0);
    EXPECT_EQ(watchdog.idleSeconds(), 0.0);
}

TEST(AutoplayWatchdog, ALimitOfNothingFallsBackToTheDefaultWithAWarning) {
    engine::LogCapture log;
    AutoplayWatchdog watchdog(0.0);
    EXPECT_EQ(watchdog.limitSeconds(), AutoplayWatchdog::kStuckSeconds);
    EXPECT_TRUE(log.contains("AutoplayWatchdog: the limit must be more than 0 seconds; using 60"));
}

}  // namespace
}  // namespace app
