#pragma once

#include "customers/customers_manager.hpp"
#include "kitchen/menu.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"

// The pieces of the kitchen scene, each filling in the controller's references to what it builds.
namespace game::kitchen_scene {

struct Parts {
    engine::Scene& scene;
    PancakeLevelManager& level;
    CustomersManager& customers;
    engine::Transform& scene1;
    engine::Transform& scene2;
    // What the stages, the orders and their icons offer.
    const Menu& menu;
};

// The buttons the canvases made, for the parts that give them their presses. Taking them as a parameter
// is what puts those parts after the canvases.
struct Canvases {
    engine::Button& cook;
    // The VIP panel's "Serve VIP", which asks for the rewarded advertisement.
    engine::Button& serveVip;
    engine::Button& collect;
    engine::Button& triple;
    engine::Button& claim;
    engine::Button& store;
};

// The dining room and the counter with the line of customers (CustomerScene), and the served plate.
void BuildCounter(Parts& parts);
// The kitchen to the right: stove, pan, plate, light and the pose markers of the cycle.
void BuildKitchen(Parts& parts);
// Every canvas of the scene, in both parts.
Canvases BuildCanvases(Parts& parts);
// The batter dispenser, the pancake and the flip meter; binds the cook button. After the kitchen.
void BuildCooking(Parts& parts, const Canvases& canvases);
// The order (its manager, the icons in the counter's bubble and on the kitchen's note), the result rows,
// the served syrup and topping, the emoji and the praise effect. After the counter, kitchen and canvases.
void BuildOrdersAndResult(Parts& parts);
// The syrup and topping stages under the controller's stage roots: the bottles and shakers with their
// poses, drops, pieces and panels, and the coverage points and catching surface on the plate.
void BuildServing(Parts& parts);
// The store part (Scene2): the diner with its shop, as the store scene has it. Needs the save holders.
void BuildStorePart(Parts& parts);
// The payout screen's, upgrade panel's and store button's presses.
void BuildPayout(Parts& parts, const Canvases& canvases);
// The outside services (ads and rewards, notifications, analytics) and the street behind the windows.
// Call after the other parts: it binds buttons they made.
void BuildServices(Parts& parts, const Canvases& canvases);
// The presentation effects on what the other parts made, the settings panel, and the diner's props.
// Call after the parts above.
void BuildDressing(Parts& parts);
// How the kitchen answers its cycle's moments: the camera's zoom, shake and follow, the screen flash,
// the coin glow, the status line, the customer's answer, the ring that shows where to pour.
void BuildFeel(Parts& parts);
// The hints a new player meets: how to pour, when to tap the flip, what the VIP panel offers.
void BuildHints(Parts& parts);
// Life round the diner: the customers' hats and gaits, the cars' loads and stickers, a pinwheel, a bee,
// and a pond with a duck on the street.
void BuildDinerLife(Parts& parts);

}  // namespace game::kitchen_scene
