/*
 * Checks frame statistics that are fed one value at a time and read through summary(). Percentiles
 * come from buckets about 1 % wide, so close times may read slightly high, while the maximum stays
 * exact.
 */
#include "app/frame_stats.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

struct PercentileCase {
    std::vector<double> values;
    double p50;
    double p99;
    double max;
};

FrameStats::Summary summaryOf(const std::vector<double>& values) {
    FrameStats stats;
    for (double v : values) {
        stats.addFrame(v);
    }
    return stats.summary();
}

// Values more than 1 % apart fall in buckets of their own, so the percentiles come out exact.
TEST(FrameStats, NearestRankPercentilesOfDistinctTimes) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(i);  // unsorted on purpose
    }
    // Nearest rank takes the sorted value at position ceil(p * n): for {1, 2, 3, 4} p50 is number
    // 2 and p99 is number ceil(3.96) = 4. With a hundred values p99 is the 99th, which tells it
    // apart from the maximum.
    const std::vector<PercentileCase> cases{
        {{}, 0, 0, 0},
        {{7}, 7, 7, 7},
        {{3, 1, 2}, 2, 3, 3},
        {{1, 2, 3, 4}, 2, 4, 4},
        {hundred, 50, 99, 100},
        {{0.0}, 0, 0, 0},
        {{250000, 5}, 5, 250000, 250000},
    };
    for (const PercentileCase& c : cases) {
        const FrameStats::Summary s = summaryOf(c.values);
        EXPECT_EQ(s.frames, static_cast<long>(c.values.size()));
        EXPECT_DOUBLE_EQ(s.p50, c.p50) << c.values.size() << " values";
        EXPECT_DOUBLE_EQ(s.p99, c.p99) << c.values.size() << " values";
        EXPECT_DOUBLE_EQ(s.max, c.max) << c.values.size() << " values";
    }
}

TEST(FrameStats, CloseTimesReportTheLargestOfTheirBucketNeverLessThanTheTruth) {
    // 1,000,000 frames between 2.000 and 2.999 ms in an even spread: the true p50 is 2.4995.
    FrameStats stats;
    for (int i = 0; i < 1000000; ++i) {
        // There are 1000 distinct times, each added 1000 times. Rank 500,000 falls on i % 1000 =
        // 499, which is 2.499, and rank 990,000 on 2.989; these are the lower bounds below.
        stats.addFrame(2.0 + (i % 1000) / 1000.0);
    }
    const FrameStats::Summary s = stats.summary();
    EXPECT_EQ(s.frames, 1000000);
    EXPECT_GE(s.p50, 2.499);
    EXPECT_LE(s.p50, 2.499 * 1.01);
    EXPECT_GE(s.p99, 2.989);
    EXPECT_LE(s.p99, 2.989 * 1.01);
    EXPECT_DOUBLE_EQ(s.max, 2.999);
}

TEST(FrameStats, OneSlowFrameShowsInMaxAndP99OnlyWhenFramesAreFew) {
    FrameStats stats;
    for (int i = 0; i < 199; ++i) {
        stats.addFrame(1.0);
    }
    // With 200 frames p99 is rank 198, still a fast frame. Below 100 frames the rank would be the
    // last one, so the slow frame would be p99 too.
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
