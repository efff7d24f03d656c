#pragma once

#include "customers/customers_manager.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/scene.hpp"

// The pieces of the kitchen scene, each filling in the controller's references to what it builds.
namespace game::kitchen_scene {

struct Parts {
    engine::Scene& scene;
    PancakeLevelManager& level;
    CustomersManager& customers;
    engine::Transform& scene1;
    engine::Transform& scene2;
};

// The dining room and the counter with the line of customers (CustomerScene), and the served plate.
void BuildCounter(Parts& parts);
// The kitchen to the right: stove, pan, plate, light and the pose markers of the cycle.
void BuildKitchen(Parts& parts);
// Every canvas of the scene, in both parts.
void BuildCanvases(Parts& parts);
// The batter dispenser, the pancake and the flip meter; binds the cook button. After the kitchen and
// the canvases.
void BuildCooking(Parts& parts);

}  // namespace game::kitchen_scene
