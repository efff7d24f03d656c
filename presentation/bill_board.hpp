#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Keeps its object turned to the main camera: after every frame's updates, its forward axis points at
// the camera's position with world up as up. The camera is the main one at start; without one it logs a
// warning and leaves the object as it is.
class BillBoard : public engine::Component {
public:
    void start() override;
    void lateUpdate() override;

private:
    engine::Ref<engine::GameObject> mainCAmera;
};

}  // namespace game
