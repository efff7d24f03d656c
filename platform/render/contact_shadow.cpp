/*
 * Keeps a soft dark patch on the surface below a target object. awake supplies a renderer whose
 * mesh and material are shared by the patches, start notes whether a target was set, and
 * lateUpdate places and scales the patch, hides it, or destroys its object.
 */
#include "platform/render/contact_shadow.hpp"

#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/painter.hpp"

namespace engine {
namespace {

// Lifted off the surface just enough to stay in front of it in the depth test.
constexpr float kAboveSurface = 0.003f;

const std::shared_ptr<const Mesh>& patchMesh() {
    static const auto mesh = std::make_shared<const Mesh>(planeMesh(1.0f, 1.0f));
    return mesh;
}

// Darkest in the middle and fading out smoothly to the rim, like the shade of a soft light.
const std::shared_ptr<Material>& patchMaterial() {
    static const auto material = [] {
        constexpr int kSide = 64;
        auto image = std::make_shared<Image>(kSide, kSide, Color::clear);
        const glm::vec2 centre(kSide * 0.5f);
        fillCircle(*image, centre, kSide * 0.5f,
                   Paint::radial(centre, kSide * 0.5f, Color(0.1f, 0.07f, 0.06f, 0.7f), Color::clear));
        auto m = std::make_shared<Material>();
        m->name = "ContactShadow";
        m->mainTexture = std::move(image);
        m->unlit = true;
        m->transparent = true;
        return m;
    }();
    return material;
}

}  // namespace

void ContactShadow::awake() {
    if (!gameObject().getComponent<MeshRenderer>()) {
        gameObject().addComponent<MeshRenderer>(patchMesh(), patchMaterial());
    }
}

void ContactShadow::start() {
    // Lets lateUpdate tell a target that has gone, which ends the patch, from one that was not
    // set, which merely hides it.
    hadTarget_ = static_cast<bool>(target);
}

void ContactShadow::lateUpdate() {
    Transform& patch = transform();
    if (hadTarget_ && !target) {
        gameObject().destroy();
        return;
    }
    if (!target || !target->activeInHierarchy()) {
        patch.setLocalScale(Vec3(0.0f));
        return;
    }
    const Vec3 at = target->transform().position();
    const float lift = at.y - surfaceHeight - standHeight;
    // With fadeHeight 0.15, a lift of 0.05 leaves two thirds of the width. A target below its
    // standing height clamps to full width, and a fadeHeight of zero or less skips the division.
    const float left = fadeHeight > 0.0f ? clamp01(1.0f - lift / fadeHeight) : 1.0f;
    patch.setPosition({at.x, surfaceHeight + kAboveSurface, at.z});
    patch.setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    patch.setLocalScale(Vec3(2.0f * radius * left, 1.0f, 2.0f * radius * left));
}

}  // namespace engine
