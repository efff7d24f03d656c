/*
 * Settles on a camera in start, a wired one before the own object's, and hands it the depth mode
 * once; changing the field afterwards has no effect.
 */
#include "presentation/camera_depth_enable.hpp"

#include "platform/core/game_object.hpp"

#include "presentation/scene_reference.hpp"

namespace game {

void CameraDepthEnable::start() {
    if (!mainCamera) {
        mainCamera = getComponent<engine::Camera>();
    }
    if (!mainCamera) {
        warnMissingReference(*this, "CameraDepthEnable", "mainCamera");
        return;
    }
    mainCamera->setDepthTextureMode(depthTextureMode);
}

}  // namespace game
