/*
 * Sorts frame times into logarithmic buckets and finds percentiles by counting through them from
 * the shortest times upwards, so no single frame time has to be kept or sorted.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

int FrameStats::bucketOf(double milliseconds) {
    // Zero and negative times have no usable logarithm and go to the first bucket; so does NaN,
    // because the comparison is negated.
    if (!(milliseconds > kLowestMs)) {
        return 0;
    }
    // For 1 ms this is log(1000) / log(1.01), about 694.2, which gives bucket 695.
    const double steps = std::log(milliseconds / kLowestMs) / std::log(kBucketRatio);
    return static_cast<int>(std::min<double>(kBuckets - 1, std::floor(steps) + 1));
}

void FrameStats::addFrame(double milliseconds) {
    Bucket& bucket = buckets_[static_cast<std::size_t>(bucketOf(milliseconds))];
    bucket.largest = bucket.count == 0 ? milliseconds : std::max(bucket.largest, milliseconds);
    ++bucket.count;
    max_ = frames_ == 0 ? milliseconds : std::max(max_, milliseconds);
    ++frames_;
}

void FrameStats::addDrawCalls(long drawCalls) {
    lastDrawCalls_ = drawCalls;
    totalDrawCalls_ += drawCalls;
}

double FrameStats::percentile(double percent) const {
    if (frames_ == 0) {
        return 0;
    }
    percent = std::clamp(percent, 0.0, 100.0);
    // The rank counts from 1: p99 of 120 frames is 118.8, rounded up to 119. The lower bound makes
    // 0 % mean the first frame.
    const auto rank =
        static_cast<long>(std::max(1.0, std::ceil(percent * static_cast<double>(frames_) / 100.0)));
    long seen = 0;
    for (const Bucket& bucket : buckets_) {
        seen += bucket.count;
        if (seen >= rank) {
            return bucket.largest;
        }
    }
    return max_;
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.frames = frames_;
    s.p50 = percentile(50);
    s.p99 = percentile(99);
    s.max = frames_ == 0 ? 0 : max_;
    s.lastDrawCalls = lastDrawCalls_;
    s.totalDrawCalls = totalDrawCalls_;
    return s;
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
