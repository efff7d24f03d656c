#include "platform/core/log.hpp"

#include <gtest/gtest.h>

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
    Log::setThreshold(LogLevel::Warning);
    Log::info("dropped");
    Log::warning("kept");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"kept"});
}

}  // namespace engine
