#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/mesh.hpp"

namespace game {

// Gives the mesh renderer on its own object one of `meshes`, picked uniformly at start. With no
// renderer or an empty list it logs a warning and changes nothing.
class RandomMesh : public engine::Component {
public:
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;

    void start() override;
};

}  // namespace game
