#include "platform/render/mesh_renderer.hpp"

#include "platform/core/transform.hpp"

namespace engine {

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    own_.reset();
}

Material& MeshRenderer::material() {
    if (!own_) {
        own_ = shared_ ? std::make_unique<Material>(*shared_) : std::make_unique<Material>();
    }
    return *own_;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh_) {
        return {};
    }
    const Mat4 m = transform().localToWorldMatrix();
    const Bounds& local = mesh_->bounds();
    // The box round a transformed box: centre moves, extents grow by the absolute rotation-scale matrix.
    const Vec3 center(m * Vec4(local.center, 1.0f));
    Vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        extents += glm::abs(Vec3(m[axis])) * local.extents[axis];
    }
    return Bounds{center, extents};
}

}  // namespace engine
