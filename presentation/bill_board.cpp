/*
 * Looks the main camera up once in start and turns the own transform towards it in every
 * lateUpdate, so a camera that becomes main later is not picked up.
 */
#include "presentation/bill_board.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"

namespace game {

void BillBoard::start() {
    if (engine::Camera* camera = engine::Camera::main(runtime())) {
        mainCAmera = camera->gameObject();
    } else {
        engine::Log::warning("BillBoard on '" + gameObject().name() +
                             "' found no camera to face; add one tagged MainCamera to the scene");
    }
}

void BillBoard::lateUpdate() {
    // With an empty reference the object keeps its last rotation.
    if (mainCAmera) {
        transform().lookAt(mainCAmera->transform().position(), engine::kUp);
    }
}

}  // namespace game
