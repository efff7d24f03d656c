/*
 * A press records where the pointer is, and each drag frame hands that to PlaneDrag to move the
 * bottle.
 */
#include "kitchen/draggable_syrup.hpp"

#include "kitchen/plane_drag.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"

namespace game {

void DraggableSyrup::onPointerDown() {
    lastMousePos = engine::Vec3(DragPointer(runtime()), 0.0f);
    moveEmitterToSpout();
}

void DraggableSyrup::onPointerDrag() {
    // Runs before the move, so it reads the spout where the previous drag step left it.
    moveEmitterToSpout();
    const PlaneDragBounds bounds{MinPosX, MaxPosX, MinPosZ, MaxPosZ};
    PlaneDrag(transform(), DragPointer(runtime()), DragSpeed, bounds, lastMousePos);
}

void DraggableSyrup::moveEmitterToSpout() {
    if (Emitter && PouringPoint) {
        Emitter->transform().setPosition(PouringPoint->transform().position());
    }
}

}  // namespace game
