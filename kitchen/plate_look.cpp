/*
 * Copies the visible meshes of an object tree from one plate to another. CopyLooks rejects a frame
 * it cannot divide by, then a Copier walks the source and recreates each mesh near the frame's
 * centre with the same pose relative to the target. The copies all sit directly under the target,
 * whatever their depth in the source.
 */
#include "kitchen/plate_look.hpp"

#include <map>
#include <memory>

#include "platform/core/scene.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace game {
namespace {

struct Copier {
    const engine::Transform& frame;
    engine::Transform& into;
    float radius;
    // One copy per material, shared by the copies of every renderer that drew with it.
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> materials;
    int made = 0;

    bool onFrame(const engine::Transform& object) const {
        const engine::Vec3 local = frame.inverseTransformPoint(object.position());
        // A circle in the frame's local units, edge included; height is ignored, so a tall stack
        // still counts. Comparing squares avoids a root.
        return local.x * local.x + local.z * local.z <= radius * radius;
    }

    std::shared_ptr<engine::Material> materialOf(const engine::MeshRenderer& renderer) {
        const engine::Material* drawn = renderer.drawnMaterial();
        // Indexing adds an empty entry for a material not met before, and the test below then
        // fills it.
        auto& copy = materials[drawn];
        if (!copy) {
            copy = std::make_shared<engine::Material>(*drawn);
        }
        return copy;
    }

    void copy(const engine::GameObject& object, const engine::MeshRenderer& renderer) {
        const engine::Transform& t = object.transform();
        engine::GameObject& look = into.gameObject().scene().createObject(object.name(), &into);
        const engine::Vec3 frameScale = frame.lossyScale();
        look.transform().setLocalPosition(frame.inverseTransformPoint(t.position()));
        // Rotation, like position and scale, is stored relative to the frame, so the source's own
        // parents no longer matter.
        look.transform().setLocalRotation(glm::inverse(frame.rotation()) * t.rotation());
        look.transform().setLocalScale(t.lossyScale() / frameScale);
        look.addComponent<engine::MeshRenderer>(renderer.mesh(), materialOf(renderer));
        ++made;
    }

    void walk(const engine::GameObject& object) {
        // An inactive or destroyed object ends the walk for its whole branch.
        if (!object.activeInHierarchy() || object.destroyed()) {
            return;
        }
        const auto* renderer = object.getComponent<engine::MeshRenderer>();
        if (renderer && renderer->enabled() && renderer->mesh() && renderer->drawnMaterial() &&
            onFrame(object.transform())) {
            copy(object, *renderer);
        }
        // Children are visited even when their parent was not copied, since a bare holder may
        // carry visible pieces.
        for (const engine::Transform* child : object.transform().children()) {
            walk(child->gameObject());
        }
    }
};

}  // namespace

int CopyLooks(const engine::Transform& frame, const engine::GameObject& source, engine::Transform& into,
              float radius) {
    const engine::Vec3 scale = frame.lossyScale();
    // The copied scales are divided by this one, so a flat axis would give infinite or undefined
    // sizes.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
        return 0;
    }
    Copier copier{frame, into, radius, {}, 0};
    copier.walk(source);
    return copier.made;
}

}  // namespace game
