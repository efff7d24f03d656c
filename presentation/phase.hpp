#pragma once

#include "platform/core/math.hpp"
#include "platform/render/color.hpp"

namespace game {

// One phase of a timed effect: a counter that a frame's delta advances over a length. Loops test
// running() before each step, so the first frame of a phase already shows progress, the last one shows
// the end value exactly, and a phase of length 0 (or less) runs no step at all.
class Phase {
public:
    explicit Phase(float length) : length_(length) {}

    // True while counter < length.
    bool running() const { return counter_ < length_; }
    // True while counter <= length, for fades that want one more step on the boundary.
    bool runningThroughEnd() const { return counter_ <= length_; }
    // Advance first: adds delta, then returns the progress counter / length clamped to [0, 1].
    float advance(float delta) {
        counter_ += delta;
        return progress();
    }
    // 1 for a phase of no length, so a blend lands on its end value.
    float progress() const { return length_ > 0 ? engine::clamp01(counter_ / length_) : 1.0f; }

private:
    float length_;
    float counter_ = 0;
};

// Linear blends written so that t = 0 gives a and t = 1 gives b exactly.
inline float blend(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline engine::Vec3 blend(const engine::Vec3& a, const engine::Vec3& b, float t) {
    return a * (1 - t) + b * t;
}
inline engine::Color blend(const engine::Color& a, const engine::Color& b, float t) {
    return {blend(a.r, b.r, t), blend(a.g, b.g, t), blend(a.b, b.b, t), blend(a.a, b.a, t)};
}

}  // namespace game
