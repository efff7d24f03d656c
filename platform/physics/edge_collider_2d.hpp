#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace engine {

// A 2D line of connected points on an object, in its local x/y plane. A record only: nothing simulates
// 2D physics, so it reports no contacts.
class EdgeCollider2D : public Component {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points, bool isTrigger = false);

    // At least two points; (-0.5, 0) to (0.5, 0) by default.
    const std::vector<Vec2>& points() const { return points_; }
    // Fewer than two points is refused with an error and keeps the current points.
    void setPoints(std::vector<Vec2> points);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger) { trigger_ = trigger; }

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool trigger_ = false;
};

}  // namespace engine
