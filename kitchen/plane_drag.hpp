#pragma once

#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"
#include "platform/runtime/runtime.hpp"

namespace game {

// Inclusive world bounds of a dragged tool's x and z; each tool carries its own (scene values).
struct PlaneDragBounds {
    float MinPosX = 0.0f;
    float MaxPosX = 0.0f;
    float MinPosZ = 0.0f;
    float MaxPosZ = 0.0f;
};

// One frame of the plane drag that the hand-held tools (batter dispenser, syrup bottles, topping shakers)
// share: the tool moves in the horizontal plane by the pointer's movement since lastMousePos, times
// dragSpeed (world units per pixel). Pointer movement to the right moves the tool towards smaller x,
// upward movement towards smaller z; the height never changes.
//
// A new x outside its bounds keeps the tool where it is without testing z; otherwise a new z outside its
// bounds keeps it too. In every case lastMousePos becomes the pointer position, so the next frame starts
// from there. Returns true for an accepted frame (the tool moved, or stayed because the pointer did not
// move) and false for one stopped by a bound.
bool PlaneDrag(engine::Transform& tool, engine::Vec2 pointer, float dragSpeed, const PlaneDragBounds& bounds,
               engine::Vec3& lastMousePos);

// The screen height the tools' drag speeds are tuned for: the default portrait window.
inline constexpr float kDragReferenceHeight = 960.0f;

// The pointer as the plane drag reads it, for its moves and for the press's lastMousePos: in pixels of a
// screen kDragReferenceHeight high. The view's height is what the camera's field of view fixes, so a
// tool then follows the finger by the same distance on the screen in a window of any size.
engine::Vec2 DragPointer(engine::Runtime& runtime);

}  // namespace game
