#include "platform/core/time.hpp"

#include <algorithm>

namespace engine {

namespace {
// Sums of 1/60 drift below round numbers; a wait of exactly 5 s must end on frame 300, not 301.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Time::beginFrame(double realDelta) {
    inFrame_ = true;
    realDelta = std::clamp(realDelta, 0.0, kMaximumDelta);
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    deltaTime_ = static_cast<float>(realDelta * timeScale_);
    realTime_ += realDelta;
    time_ += realDelta * timeScale_;
}

bool Time::takeFixedStep() {
    if (fixedTime_ + fixedDeltaTime_ > time_ + kTimeEpsilon) {
        inFixedStep_ = false;
        return false;
    }
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine
