#pragma once

#include "platform/core/scene.hpp"

namespace game {

// The diner's serving counter between the kitchen side and the customers: a laminate top with a chrome
// lip, a teal base with chrome bands, all rounded. The top's upper face is at y = 0 of `parent`.
void BuildCounterModel(engine::Scene& scene, engine::Transform& parent);

}  // namespace game
