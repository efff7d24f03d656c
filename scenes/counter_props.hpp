#pragma once

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

// What a diner keeps on its counter. Each stands on the counter top, y = 0 of `counter` (which must be
// unscaled and unturned), at `at`, with a contact shadow under it.
namespace game::counter_props {

// Chrome sides with a stack of paper napkins between them.
void NapkinHolder(engine::Scene& scene, engine::Transform& counter, engine::Vec3 at);
// A glass sugar pourer with a chrome top and spout.
void SugarJar(engine::Scene& scene, engine::Transform& counter, engine::Vec3 at);
// A menu card in a chrome foot, leaning back a little, its picture towards the kitchen side.
void MenuStand(engine::Scene& scene, engine::Transform& counter, engine::Vec3 at);
// A chrome caddy with a handle, holding three small syrup bottles.
void SyrupCaddy(engine::Scene& scene, engine::Transform& counter, engine::Vec3 at);

}  // namespace game::counter_props
