/*
 * Turns pointer movement into a bounded move of a tool in the horizontal plane, with the pointer
 * first scaled to a common screen height.
 */
#include "kitchen/plane_drag.hpp"

#include "platform/render/render_settings.hpp"

namespace game {
namespace {

// Written so that a NaN counts as outside.
bool within(float value, float min, float max) {
    return value >= min && value <= max;
}

}  // namespace

bool PlaneDrag(engine::Transform& tool, engine::Vec2 pointer, float dragSpeed, const PlaneDragBounds& bounds,
               engine::Vec3& lastMousePos) {
    const engine::Vec3 at = tool.position();
    const engine::Vec3 previous = lastMousePos;
    lastMousePos = engine::Vec3(pointer, 0.0f);

    // At a speed of 0.01, a pointer 10 pixels further right lowers x by 0.1.
    const float x = at.x - (pointer.x - previous.x) * dragSpeed;
    if (!within(x, bounds.MinPosX, bounds.MaxPosX)) {
        return false;
    }
    const float z = at.z - (pointer.y - previous.y) * dragSpeed;
    if (!within(z, bounds.MinPosZ, bounds.MaxPosZ)) {
        return false;
    }
    tool.setPosition({x, at.y, z});
    return true;
}

engine::Vec2 DragPointer(engine::Runtime& runtime) {
    const float height = engine::RenderSettings::of(runtime).screenSize().y;
    const engine::Vec2 pointer = runtime.input().pointerPosition();
    // On a screen 1920 high the factor is 0.5, so 200 pixels read as 100. A height of zero skips
    // the division.
    return height > 0.0f ? pointer * (kDragReferenceHeight / height) : pointer;
}

}  // namespace game
