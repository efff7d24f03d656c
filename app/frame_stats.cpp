#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void FrameStats::addFrame(double milliseconds) {
    frameTimes_.push_back(milliseconds);
}

void FrameStats::addDrawCalls(long drawCalls) {
    lastDrawCalls_ = drawCalls;
    totalDrawCalls_ += drawCalls;
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.frames = static_cast<long>(frameTimes_.size());
    s.p50 = percentile(frameTimes_, 50);
    s.p99 = percentile(frameTimes_, 99);
    s.max = percentile(frameTimes_, 100);
    s.lastDrawCalls = lastDrawCalls_;
    s.totalDrawCalls = totalDrawCalls_;
    return s;
}

double percentile(std::vector<double> values, double percent) {
    if (values.empty()) {
        return 0;
    }
    percent = std::clamp(percent, 0.0, 100.0);
    const auto count = static_cast<double>(values.size());
    const auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(percent * count / 100.0)));
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

std::string formatSummary(const FrameStats::Summary& s) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "frame time ms: p50 %.3f, p99 %.3f, max %.3f over %ld frames; draw calls: %ld last frame, "
                  "%ld total",
                  s.p50, s.p99, s.max, s.frames, s.lastDrawCalls, s.totalDrawCalls);
    return line;
}

}  // namespace app
