#pragma once

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace game {

class FloatBoat;

// What BuildAquarium made; pointers for wiring while the scene is built.
struct Aquarium {
    engine::GameObject* Tank = nullptr;
    engine::GameObject* Boat = nullptr;
    FloatBoat* Float = nullptr;
};

// A fish tank on a low cabinet: glass, water whose surface ripples (a scrolling texture), fish circling
// the plant in its middle, and a toy boat that floats and rocks on the water (a light physics body, so
// the scene needs a PhysicsWorld; without one it sits still). Built under `parent` with the cabinet's
// foot at `at` in the parent's space, facing the parent's +z.
Aquarium BuildAquarium(engine::Scene& scene, engine::Transform& parent, engine::Vec3 at);

}  // namespace game
