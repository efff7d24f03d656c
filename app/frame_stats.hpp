#pragma once

#include <array>
#include <string>

namespace app {

// Frame times and draw calls of a run, for --stats, in a fixed amount of memory however long the run:
// frame times are counted in buckets a hundredth apart on a log scale, each remembering its largest
// time. Percentiles are nearest-rank, read as the largest time in the bucket that holds the rank, so a
// reported percentile is never below the true one and, from 1 µs up, at most 1 % above it; the maximum
// is exact.
class FrameStats {
public:
    struct Summary {
        long frames = 0;
        // Milliseconds; 0 when no frame was recorded.
        double p50 = 0;
        double p99 = 0;
        double max = 0;
        // Draw calls of the last frame that was drawn, and of the whole run.
        long lastDrawCalls = 0;
        long totalDrawCalls = 0;
    };

    void addFrame(double milliseconds);
    void addDrawCalls(long drawCalls);
    Summary summary() const;

private:
    // From 1 µs to beyond 100 s; times outside go to the end buckets, which keep their largest exactly.
    static constexpr double kLowestMs = 0.001;
    static constexpr double kBucketRatio = 1.01;
    static constexpr int kBuckets = 1900;
    struct Bucket {
        long count = 0;
        double largest = 0;
    };

    static int bucketOf(double milliseconds);
    // percent is clamped to [0, 100]; 0 when no frame was recorded.
    double percentile(double percent) const;

    std::array<Bucket, kBuckets> buckets_{};
    long frames_ = 0;
    double max_ = 0;
    long lastDrawCalls_ = 0;
    long totalDrawCalls_ = 0;
};

// One line for standard output, e.g.
// "frame time ms: p50 1.234, p99 2.345, max 3.456 over 120 frames; draw calls: 12 last frame, 1440 total".
std::string formatSummary(const FrameStats::Summary& summary);

}  // namespace app
