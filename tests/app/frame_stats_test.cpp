#include "app/frame_stats.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

struct PercentileCase {
    std::vector<double> values;
    double percent;
    double expected;
};

TEST(FrameStats, NearestRankPercentiles) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(i);  // unsorted on purpose
    }
    const std::vector<PercentileCase> cases{
        {{}, 50, 0},           {{7}, 50, 7},           {{7}, 99, 7},         {{3, 1, 2}, 50, 2},
        {{1, 2, 3, 4}, 50, 2}, {{1, 2, 3, 4}, 100, 4}, {{1, 2, 3, 4}, 0, 1}, {hundred, 50, 50},
        {hundred, 99, 99},     {hundred, 100, 100},    {hundred, 150, 100},  {hundred, -5, 1},
    };
    for (const PercentileCase& c : cases) {
        EXPECT_DOUBLE_EQ(percentile(c.values, c.percent), c.expected)
            << c.values.size() << " values, p" << c.percent;
    }
}

TEST(FrameStats, OneSlowFrameShowsInMaxAndP99OnlyWhenFramesAreFew) {
    FrameStats stats;
    for (int i = 0; i < 199; ++i) {
        stats.addFrame(1.0);
    }
    stats.addFrame(40.0);
    FrameStats::Summary s = stats.summary();
    EXPECT_EQ(s.frames, 200);
    EXPECT_DOUBLE_EQ(s.p50, 1.0);
    EXPECT_DOUBLE_EQ(s.p99, 1.0);
    EXPECT_DOUBLE_EQ(s.max, 40.0);
}

TEST(FrameStats, DrawCallsOfTheLastFrameAndTheRun) {
    FrameStats stats;
    stats.addDrawCalls(12);
    stats.addDrawCalls(15);
    const FrameStats::Summary s = stats.summary();
    EXPECT_EQ(s.lastDrawCalls, 15);
    EXPECT_EQ(s.totalDrawCalls, 27);
    EXPECT_EQ(
        formatSummary(s),
        "frame time ms: p50 0.000, p99 0.000, max 0.000 over 0 frames; draw calls: 15 last frame, 27 total");
}

}  // namespace
}  // namespace app
