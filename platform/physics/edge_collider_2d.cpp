/*
 * Keeps a line of at least two points: constructor and setter share one check, and a refused list
 * leaves the default or current line in place.
 */
#include "platform/physics/edge_collider_2d.hpp"

#include "platform/core/log.hpp"

namespace engine {

EdgeCollider2D::EdgeCollider2D(std::vector<Vec2> points, bool isTrigger) : trigger_(isTrigger) {
    setPoints(std::move(points));
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    if (points.size() < 2) {
        Log::error("EdgeCollider2D: " + std::to_string(points.size()) +
                   " points refused; an edge needs at least two");
        return;
    }
    points_ = std::move(points);
}

}  // namespace engine
