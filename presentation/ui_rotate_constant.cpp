/*
 * Adds a small turn to a rectangle each frame, scaled by frame time so the speed does not depend
 * on the frame rate.
 */
#include "presentation/ui_rotate_constant.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void UIRotateConstant::start() {
    if (!targetRect) {
        warnMissingReference(*this, "UIRotateConstant", "targetRect");
    }
}

void UIRotateConstant::update() {
    if (!targetRect) {
        return;
    }
    engine::Transform& rect = targetRect->transform();
    const engine::Quat turn = engine::angleAxis(speed * time().deltaTime(), engine::kForward);
    // Multiplying on the right turns it about its own, possibly tilted, axis.
    rect.setLocalRotation(rect.localRotation() * turn);
}

}  // namespace game
