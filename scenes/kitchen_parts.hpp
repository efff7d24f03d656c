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
// The syrup and topping stages under the controller's stage roots: the bottles and shakers with their
// poses, drops, pieces and panels, and the coverage points and catching surface on the plate.
void BuildServing(Parts& parts);
// The advertisement manager with the rewards of the special syrup, the special topping and the VIP.
void BuildAds(Parts& parts);

}  // namespace game::kitchen_scene
