#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace game {

// A bare draggable object: a press on its collider and the drag that follow move it over the pan by the
// plane drag. Each press and drag frame logs the name of its parent object (its own name without one).
class DraggableObject : public engine::Component {
public:
    float DragSpeed = 0.005f;
    float MaxPosX = 0.0f;
    float MinPosX = 0.0f;
    float MaxPosZ = 0.0f;
    float MinPosZ = 0.0f;

    void onPointerDown() override;
    void onPointerDrag() override;

private:
    void logParentName() const;

    engine::Vec3 lastMousePos{0.0f};
};

}  // namespace game
