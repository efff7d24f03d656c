/*
 * Sums the seconds since the last progress, using a frame's game time when it advanced and its
 * real time otherwise.
 */
#include "app/autoplay_watchdog.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace app {

AutoplayWatchdog::AutoplayWatchdog(double limitSeconds) : limit_(limitSeconds) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(limitSeconds > 0.0)) {
        engine::Log::warning("AutoplayWatchdog: the limit must be more than 0 seconds; using " +
                             std::to_string(static_cast<int>(kStuckSeconds)));
        limit_ = kStuckSeconds;
    }
}

void AutoplayWatchdog::advance(double gameDelta, double realDelta) {
    idle_ += gameDelta > 0.0 ? gameDelta : std::max(realDelta, 0.0);
}

}  // namespace app
