#pragma once

#include "customers/guest_spawner.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "presentation/object_pooler.hpp"

namespace game {

// What BuildStreet made, for the scene to place and tune.
struct Street {
    engine::GameObject& root;
    ObjectPooler& pooler;
    GuestSpawner& spawner;
};

// The street outside the diner's window, as a child of parent (or at the scene root): a road along the
// local x axis with two lanes, a spawn point and a path for each (the near lane drives towards +x, the
// far one towards -x, each from 22 m off centre to 22 m beyond it), an ObjectPooler with three cars of each
// kind under "car0" to "car2", and a GuestSpawner that sends a wave every few seconds. Sizes are in metres
// of the parent's space; speed and reach are scaled by the parent's scale at build time. Works inside or
// outside a scene build; the pooler becomes ObjectPooler::Instance if the scene has none yet.
Street BuildStreet(engine::Scene& scene, engine::Transform* parent);

}  // namespace game
