#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"

namespace game {

// Asks a camera for the depth texture an effect needs, once at start. Without a camera wired it takes
// the one on its own object and keeps it; with neither it logs a warning.
class CameraDepthEnable : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::DepthTextureMode depthTextureMode = engine::DepthTextureMode::None;

    void start() override;
};

}  // namespace game
