/*
 * Checks that each haptic or vibration request leaves one log line, with controller support
 * switched off and on.
 */
#include "platform/device/desktop_haptics.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

TEST(DesktopHaptics, WithoutControllerEveryCallIsLoggedAtDebug) {
    DesktopHaptics haptics(false);
    LogCapture capture;
    haptics.playHaptic(HapticEffect::SoftImpact);
    haptics.playHaptic(HapticEffect::Success);
    haptics.vibrate(15);
    // A zero duration gets its own message instead of being reported as a vibration.
    haptics.vibrate(0);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{
                                   "Haptic SoftImpact (no controller)", "Haptic Success (no controller)",
                                   "Vibration 15 ms (no controller)", "Vibration of 0 ms plays nothing."}));
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.level, LogLevel::Debug);
    }
}

TEST(DesktopHaptics, WithControllerSupportEachCallStillLogsOneLine) {
    // Whether a controller is plugged in or not, every call is accounted for in the log.
    DesktopHaptics haptics(true);
    LogCapture capture;
    // Relies on SoftImpact being the last effect: one added after it would not be visited.
    for (int effect = 0; effect <= static_cast<int>(HapticEffect::SoftImpact); ++effect) {
        haptics.playHaptic(static_cast<HapticEffect>(effect));
    }
    haptics.vibrate(7);
    // Ten effects, numbered 0 to 9, and one vibration.
    EXPECT_EQ(capture.lines().size(), 11u);
}

}  // namespace
}  // namespace engine
