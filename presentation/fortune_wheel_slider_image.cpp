/*
 * Maps a slider value onto a horizontal marker position, writing only the anchored x and warning
 * on unusable input.
 */
#include "presentation/fortune_wheel_slider_image.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "presentation/phase.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void FortuneWheelSliderImage::OnWheelSliderValueChanged(float value) {
    if (!targetRect) {
        warnMissingReference(*this, "FortuneWheelSliderImage", "targetRect");
        return;
    }
    // Clamping is no dependable guard against not-a-number, so it is caught before it can reach
    // the position.
    if (std::isnan(value)) {
        engine::Log::warning("FortuneWheelSliderImage on '" + gameObject().name() +
                             "' got a slider value that is not a number; the marker stays where it is");
        return;
    }
    engine::Vec2 position = targetRect->anchoredPosition();
    // With the default range, 0.25 gives -175 * 0.75 + 175 * 0.25 = -87.5.
    position.x = blend(moveRange.x, moveRange.y, engine::clamp01(value));
    targetRect->setAnchoredPosition(position);
}

}  // namespace game
