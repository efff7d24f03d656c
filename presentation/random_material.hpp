#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"

namespace game {

// Gives the mesh renderer on its own object one of `materials`, picked uniformly at start. With no
// renderer or an empty list it logs a warning and changes nothing.
class RandomMaterial : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;

    void start() override;
};

}  // namespace game
