#pragma once

#include <array>

#include "platform/core/math.hpp"
#include "platform/render/bounds.hpp"

namespace engine {

// The six planes of a view-projection's clip volume in world space, for telling which boxes can show.
class Frustum {
public:
    // From any OpenGL view-projection (perspective or orthographic).
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane; boxes near a corner may pass.
    bool overlaps(const Bounds& box) const;

private:
    // xyz the inward normal, w the offset: a point p is inside when dot(xyz, p) + w >= 0.
    std::array<Vec4, 6> planes_;
};

// The box round a local box moved by a transform (a box round the moved box).
Bounds transformBounds(const Bounds& local, const Mat4& transform);

}  // namespace engine
