/*
 * Draws one mesh at start and hands it to the object's renderer, once both are known to exist.
 */
#include "presentation/random_mesh.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void RandomMesh::start() {
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer) {
        warnMissingComponent(*this, "RandomMesh", "a MeshRenderer");
        return;
    }
    if (meshes.empty()) {
        warnMissingReference(*this, "RandomMesh", "meshes");
        return;
    }
    // The index must stay below the list size, hence the empty check first.
    renderer->setMesh(meshes[engine::Random::range(0, static_cast<int>(meshes.size()))]);
}

}  // namespace game
