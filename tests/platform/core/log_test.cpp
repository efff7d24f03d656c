/*
 * Checks that a capture records log lines with their level and exact text, that the threshold
 * filters them, and that escaping keeps outside text on one line.
 */
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {

TEST(Log, CaptureSeesExactTextsAtEveryLevel) {
    LogCapture capture;
    Log::debug("File doen't exit !");
    Log::error("second");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(capture.texts()[0], "File doen't exit !");
    EXPECT_TRUE(capture.contains("second"));
}

TEST(Log, ThresholdDropsLowerLevels) {
    LogCapture capture;
    // The threshold is inclusive: warnings pass, info is dropped.
    Log::setThreshold(LogLevel::Warning);
    Log::info("dropped");
    Log::warning("kept");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"kept"});
}

TEST(Log, EscapeForLogKeepsOutsideTextOnOneHarmlessLine) {
    using namespace std::string_literals;
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"adSdkKey", "adSdkKey"},
        {"key\n[frame 9] forged", "key\\n[frame 9] forged"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"\x1b[2J", "\\x1b[2J"},
        {"nul\0end"s, "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"csi \xc2\x9b"
         "31m",
         "csi \\u009b31m"},
        {"bad \xff\xc3", "bad \\xff\\xc3"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"Pancakes \xf0\x9f\xa5\x9e caf\xc3\xa9", "Pancakes \xf0\x9f\xa5\x9e caf\xc3\xa9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeForLog(c.in), c.out) << c.out;
    }
}

}  // namespace engine
