#include "platform/render/frustum.hpp"

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix; each plane is the last row plus or minus one of the others (Gribb and Hartmann).
    const Vec4 x(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 y(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 z(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
}

bool Frustum::overlaps(const Bounds& box) const {
    for (const Vec4& plane : planes_) {
        const Vec3 normal(plane);
        // The box corner furthest along the normal.
        const float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

Bounds transformBounds(const Bounds& local, const Mat4& transform) {
    const glm::mat3 linear(transform);
    const glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
    return {Vec3(transform * Vec4(local.center, 1.0f)), absolute * local.extents};
}

}  // namespace engine
