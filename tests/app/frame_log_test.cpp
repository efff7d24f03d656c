/*
 * Checks the frame number, and on request the game time, put in front of log lines.
 * formatLogLine() is tested alone; FrameLogSink is tested through engine::Log with stderr
 * captured, from its creation until after its end.
 */
#include "app/frame_log.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace app {
namespace {

struct LineCase {
    long frame;
    double time;
    bool withTime;
    std::string_view text;
    std::string_view line;
};

TEST(FrameLog, FormatsFrameAndOptionalGameTime) {
    const std::vector<LineCase> cases{
        {12, 0.2, false, "text", "[frame 12] text"},
        {12, 0.2, true, "text", "[frame 12 0.200] text"},
        {0, 0, true, "", "[frame 0 0.000] "},
        {7, 1234.56789, true, "Order served", "[frame 7 1234.568] Order served"},
        {3, 0, false, "100% [done] %s {x}", "[frame 3] 100% [done] %s {x}"},
        {3, 0, false, "two\nlines", "[frame 3] two\nlines"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(formatLogLine(c.frame, c.time, c.withTime, c.text), c.line);
    }
}

TEST(FrameLog, SinkWritesEachLineToStandardErrorAtTheClocksFrame) {
    long frame = 4;
    ::testing::internal::CaptureStderr();
    {
        // The lambda holds frame by reference, so setting it to 5 shows in the second line.
        FrameLogSink sink([&] { return FrameLogSink::Moment{frame, 0.25}; }, true);
        engine::Log::info("first");
        frame = 5;
        engine::Log::warning("second");
    }
    engine::Log::info("after the sink is gone");
    const std::string out = ::testing::internal::GetCapturedStderr();
    // Searching both lines as one string also pins their order.
    EXPECT_NE(out.find("[frame 4 0.250] first\n[frame 5 0.250] second\n"), std::string::npos) << out;
    // frame is still 5 here, so a sink that outlived its scope would print this prefix.
    EXPECT_EQ(out.find("[frame 5 0.250] after"), std::string::npos) << out;
}

}  // namespace
}  // namespace app
