/*
 * Evaluates easing curves as pure functions of progress. applyEase settles both ends before
 * choosing a curve, so the formulas only see t strictly between 0 and 1.
 */
#include "platform/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Four parabolas of equal steepness that meet at 1. Since n is d squared, the first reaches 1 at t
// = 1/d; the second, centred on 1.5/d, dips to 0.75 and is back at 1 at 2/d.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float applyEase(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float back = 1.70158f;
    if (t <= 0) {
        return 0;
    }
    // Also hides rounding and OutElastic's remainder, which would end near 1.0005.
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        // Leaves the range on purpose, down to about -0.1 near t = 0.42; OutBack mirrors it, up to
        // about 1.1.
        case Ease::InBack:
            return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack:
            return 1 + (back + 1) * std::pow(t - 1, 3.0f) + back * std::pow(t - 1, 2.0f);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    }
    return t;
}

}  // namespace engine
