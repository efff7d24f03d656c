/*
 * A press stores the pointer position as the starting point for the drag, and each drag frame
 * passes it to PlaneDrag together with the current pointer, the speed and the x and z limits.
 */
#include "kitchen/draggable_object.hpp"

#include "kitchen/plane_drag.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"

namespace game {

void DraggableObject::onPointerDown() {
    logParentName();
    lastMousePos = engine::Vec3(DragPointer(runtime()), 0.0f);
}

void DraggableObject::onPointerDrag() {
    logParentName();
    const PlaneDragBounds bounds{MinPosX, MaxPosX, MinPosZ, MaxPosZ};
    PlaneDrag(transform(), DragPointer(runtime()), DragSpeed, bounds, lastMousePos);
}

void DraggableObject::logParentName() const {
    const engine::Transform* parent = transform().parent();
    engine::Log::debug(parent ? parent->gameObject().name() : gameObject().name());
}

}  // namespace game
