/*
 * Draws one material at start and assigns it to the object's renderer, after checking that both
 * exist.
 */
#include "presentation/random_material.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void RandomMaterial::start() {
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer) {
        warnMissingComponent(*this, "RandomMaterial", "a MeshRenderer");
        return;
    }
    if (materials.empty()) {
        warnMissingReference(*this, "RandomMaterial", "materials");
        return;
    }
    // Set as the shared material, so this asks for no private copy; the index must stay below the
    // list size.
    renderer->setSharedMaterial(materials[engine::Random::range(0, static_cast<int>(materials.size()))]);
}

}  // namespace game
