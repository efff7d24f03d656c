#pragma once

#include "platform/core/math.hpp"

namespace engine {

// A half-line in world space. Cameras make them from screen points; physics casts them.
struct Ray {
    Vec3 origin{0, 0, 0};
    // Unit length when made by a camera; normalise your own before casting.
    Vec3 direction{0, 0, 1};

    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
