#pragma once

#include <string>
#include <vector>

namespace app {

// Frame times and draw calls of a run, for --stats.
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
    std::vector<double> frameTimes_;
    long lastDrawCalls_ = 0;
    long totalDrawCalls_ = 0;
};

// Nearest-rank percentile (the smallest value with at least percent of the values at or below it) of
// unsorted values; 0 for none. percent is clamped to [0, 100].
double percentile(std::vector<double> values, double percent);

// One line for standard output, e.g.
// "frame time ms: p50 1.234, p99 2.345, max 3.456 over 120 frames; draw calls: 12 last frame, 1440 total".
std::string formatSummary(const FrameStats::Summary& summary);

}  // namespace app
