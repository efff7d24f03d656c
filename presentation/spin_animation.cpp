/*
 * Hands the whole motion to the runtime's tweens once at start, so nothing here runs per frame.
 */
#include "presentation/spin_animation.hpp"

#include "platform/runtime/runtime.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void SpinAnimation::start() {
    if (!ItemToSpin) {
        warnMissingReference(*this, "SpinAnimation", "ItemToSpin");
        return;
    }
    // Yoyo plays every second pass backwards, which avoids a jump between loops.
    runtime()
        .tweens()
        .rotate(ItemToSpin->transform(), {0, 0, 180}, 5.0f, engine::RotateMode::Shortest)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
