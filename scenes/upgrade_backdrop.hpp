#pragma once

#include "platform/core/scene.hpp"

namespace game {

// What the diner-upgrade panel stands on: a full-screen burst of warm rays with confetti, so the panel
// no longer floats over the emptied room. Add it to the canvas first, so it draws behind the panel.
void AddUpgradeBackdrop(engine::Scene& scene, engine::Transform& canvas);

}  // namespace game
