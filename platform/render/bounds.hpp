#pragma once

#include "platform/core/math.hpp"

namespace engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    static Bounds fromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    // Inclusive of the faces.
    bool contains(const Vec3& p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
    // Grows the box to hold p.
    void encapsulate(const Vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
};

}  // namespace engine
