#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"

namespace game {

// A marker that a slider moves: the slider's value 0 to 1 places targetRect's anchored x from
// moveRange.x (leftmost) to moveRange.y (rightmost).
class FortuneWheelSliderImage : public engine::Component {
public:
    engine::Vec2 moveRange{-175, 175};
    engine::Ref<engine::RectTransform> targetRect;

    // Values outside [0, 1] pin the marker to an end; anchored y is kept. Not-a-number, or no
    // rectangle, logs a warning and moves nothing.
    void OnWheelSliderValueChanged(float value);
};

}  // namespace game
