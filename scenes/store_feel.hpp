#pragma once

#include "platform/core/scene.hpp"
#include "scenes/diner_shop.hpp"

namespace game {

// The store scene's own life: the gear and the settings panel that pauses the game, the camera's pinch
// zoom and shaker, a highlight on the pressed item button, bought furniture dropping into place with a
// thump, a gold flash as the clean diner appears at the upgrade, the coin's pop-in, and an aquarium
// against the diner's back wall. Call after the shop, the sound and the haptics are built.
void BuildStoreFeel(engine::Scene& scene, DinerShop& shop);

}  // namespace game
