/*
 * Compares the distance between two touches before and after their latest movement, and applies
 * the difference to the field of view or the orthographic size.
 */
#include "presentation/pinch_zoom.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/runtime/runtime.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void PinchZoom::start() {
    cam = getComponent<engine::Camera>();
    if (!cam) {
        warnMissingComponent(*this, "PinchZoom", "a Camera");
    }
}

void PinchZoom::update() {
    const engine::Input& input = runtime().input();
    if (!cam || input.touchCount() != 2) {
        return;
    }
    const engine::Touch first = input.touch(0);
    const engine::Touch second = input.touch(1);
    // Subtracting each touch's delta recovers its earlier position, so no state is kept between
    // frames.
    const float previous =
        glm::length((first.position - first.deltaPosition) - (second.position - second.deltaPosition));
    const float current = glm::length(first.position - second.position);
    // Positive when the fingers close in: 200 to 180 pixels gives 20, which at speed 0.5 widens
    // the view by 10 degrees, up to the limit.
    const float change = previous - current;
    if (cam->orthographic()) {
        cam->setOrthographicSize(
            std::max(cam->orthographicSize() + change * orthoZoomSpeed, kMinOrthographicSize));
    } else {
        cam->setFieldOfView(
            std::clamp(cam->fieldOfView() + change * perspectiveZoomSpeed, kMinFieldOfView, kMaxFieldOfView));
    }
}

}  // namespace game
