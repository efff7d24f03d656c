#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"

namespace game {

// Zooms the camera on its own object with a two-finger pinch: bringing the fingers together zooms out,
// spreading them zooms in. A perspective camera's field of view stays within [50.7, 72.9] degrees, an
// orthographic camera's size at 0.1 or more. Any other number of touches does nothing.
class PinchZoom : public engine::Component {
public:
    // Degrees of field of view per pixel of change in finger distance.
    float perspectiveZoomSpeed = 0.5f;
    // Orthographic half-height per pixel of change in finger distance.
    float orthoZoomSpeed = 0.5f;
    // Always the camera on the own object from start on, whatever the scene set.
    engine::Ref<engine::Camera> cam;

    static constexpr float kMinFieldOfView = 50.7f;
    static constexpr float kMaxFieldOfView = 72.9f;
    static constexpr float kMinOrthographicSize = 0.1f;

    void start() override;
    void update() override;
};

}  // namespace game
