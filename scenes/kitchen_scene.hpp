#pragma once

#include "kitchen/menu.hpp"
#include "platform/core/scene.hpp"
#include "progress/save_object.hpp"

namespace game {

inline constexpr const char* kKitchenSceneName = "KitchenScene";
inline constexpr int kKitchenSceneIndex = 0;

// The record every save holder of the kitchen starts from: no coins, no paid customers, nothing owned of
// the shop's four tables, six decorations and four floors, music and effects on.
SaveObject KitchenInitialRecord();

// Builds the kitchen scene: the counter with its line of customers, the kitchen, the store part, every
// canvas, and the managers wired to them. The camera starts at the counter view. The syrup and topping
// stages, the orders and their icons come from the menu, which must outlive the scene.
void BuildKitchenScene(engine::Scene& scene, const Menu& menu = Menu::standard());

}  // namespace game
