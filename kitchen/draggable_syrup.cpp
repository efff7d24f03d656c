#include "kitchen/draggable_syrup.hpp"

#include "kitchen/plane_drag.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"

namespace game {

void DraggableSyrup::onPointerDown() {
    lastMousePos = engine::Vec3(runtime().input().pointerPosition(), 0.0f);
    moveEmitterToSpout();
}

void DraggableSyrup::onPointerDrag() {
    moveEmitterToSpout();
    const PlaneDragBounds bounds{MinPosX, MaxPosX, MinPosZ, MaxPosZ};
    PlaneDrag(transform(), runtime().input().pointerPosition(), DragSpeed, bounds, lastMousePos);
}

void DraggableSyrup::moveEmitterToSpout() {
    if (Emitter && PouringPoint) {
        Emitter->transform().setPosition(PouringPoint->transform().position());
    }
}

}  // namespace game
