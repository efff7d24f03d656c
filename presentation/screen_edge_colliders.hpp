#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"

namespace game {

// Builds, once at creation, a 2D trigger line "lowerEdge" tagged "end" along the bottom edge of the
// main camera's view, as a child of this object. It is not rebuilt when the screen size changes.
class ScreenEdgeColliders : public engine::Component {
public:
    // Needs the main camera to be live already: create the camera earlier in the scene. Without one it
    // logs an error and builds nothing.
    void awake() override;

private:
    engine::Ref<engine::Camera> camera;
};

}  // namespace game
