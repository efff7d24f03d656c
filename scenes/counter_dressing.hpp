#pragma once

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

// Table settings on the counter top (y = 0 of `counter`, which must be unscaled and unturned), so it reads
// as a diner's counter rather than an empty slab.
namespace game::counter_dressing {

// A paper placemat with a red border where a plate goes, knife and fork laid beside it on a napkin.
void PlaceSetting(engine::Scene& scene, engine::Transform& counter, engine::Vec3 at);
// Clean plates stacked ready to serve.
void PlateStack(engine::Scene& scene, engine::Transform& counter, engine::Vec3 at, int plates);

}  // namespace game::counter_dressing
