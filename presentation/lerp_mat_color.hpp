#pragma once

#include "platform/core/component.hpp"
#include "platform/core/task.hpp"

namespace game {

// On each enable, fades the material of the mesh renderer on its own object from transparent black to
// opaque white over 0.4 s of game time. It changes that renderer's own copy of the material, never the
// shared one. Without a mesh renderer it logs a warning and does nothing.
class LerpMatColor : public engine::Component {
public:
    void onEnable() override;

private:
    engine::Task LerpColor();
};

}  // namespace game
