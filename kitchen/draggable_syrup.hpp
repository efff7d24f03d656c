#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace game {

// A bare draggable bottle: a press on its collider and the drag that follows move it over the pan by
// the plane drag, with Emitter kept on PouringPoint. It pours nothing and takes no part in the stage.
class DraggableSyrup : public engine::Component {
public:
    float DragSpeed = 0.005f;
    float MaxPosX = 0.0f;
    float MinPosX = 0.0f;
    float MaxPosZ = 0.0f;
    float MinPosZ = 0.0f;
    engine::Ref<engine::GameObject> PouringPoint;
    engine::Ref<engine::GameObject> Emitter;

    void onPointerDown() override;
    void onPointerDrag() override;

private:
    void moveEmitterToSpout();

    engine::Vec3 lastMousePos{0.0f};
};

}  // namespace game
