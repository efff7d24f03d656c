/*
 * Turns two corners of the camera's view into world points at creation and spans a trigger edge
 * between them on a new child object.
 */
#include "presentation/screen_edge_colliders.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/edge_collider_2d.hpp"

namespace game {

void ScreenEdgeColliders::awake() {
    camera = engine::Camera::main(runtime());
    if (!camera) {
        engine::Log::error("ScreenEdgeColliders on '" + gameObject().name() +
                           "' found no main camera, so lowerEdge is not built; create the camera earlier in "
                           "the scene");
        return;
    }
    // Both corners use the same depth, because a perspective view widens with distance.
    const float nearPlane = camera->nearClipPlane();
    const engine::Vec3 bottomLeft = camera->viewportToWorldPoint({0, 0, nearPlane});
    const engine::Vec3 topRight = camera->viewportToWorldPoint({1, 1, nearPlane});

    engine::GameObject& edge = scene().createObject("lowerEdge");
    // Both ends take the bottom corner's y, so the line is level; the top right corner supplies
    // only its x.
    edge.addComponent<engine::EdgeCollider2D>(
        std::vector<engine::Vec2>{{bottomLeft.x, bottomLeft.y}, {topRight.x, bottomLeft.y}}, true);
    edge.transform().setParent(&transform(), true);
    edge.setTag("end");
}

}  // namespace game
