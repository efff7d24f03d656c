#pragma once

#include "platform/core/scene.hpp"

namespace game {

// The light of the diner, the same in both scenes: the sun in from the upper left with soft shadows, a
// cool sky and a warm bounce from the floor, a faint fill from the right and a soft rim. Sets the run's
// render settings and adds the two lights to the scene.
void BuildDinerLight(engine::Scene& scene);

}  // namespace game
