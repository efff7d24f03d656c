#pragma once

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "progress/save_test.hpp"
#include "shop/shop_manager.hpp"

namespace game {

// Where the store's camera stands in the diner's own space, looking in over the tables, with the store
// panel over the lower part of the view.
inline constexpr engine::Vec3 kDinerViewPosition{0.0f, 4.0f, 3.8f};
inline constexpr engine::Vec3 kDinerViewRotation{35.0f, 180.0f, 0.0f};

// What BuildDinerShop made.
struct DinerShop {
    engine::GameObject& diner;
    engine::GameObject& canvas;
    ShopManager& shop;
};

// The diner seen from inside and its shop. Under `world` (the scene root when null): the diner, messy and
// clean, with the models of the catalogues' tables, decorations and floors (hidden until bought) and the
// default objects they replace, the confetti of the upgrade, and the ShopManager. Under `ui` (a grouping
// object at the origin, or the scene root): the store canvas with the sliding store panel, one row of item
// buttons per catalogue (a picture with the item's name and owned mark, then its price tag), the balance and
// the back button. The shop keeps ownership in storeSave and the balance in both holders.
DinerShop BuildDinerShop(engine::Scene& scene, engine::Transform* world, engine::Transform* ui,
                         SaveTest& storeSave, SaveTest& kitchenSave);

// Places the diner so that a camera at this world pose sees it as the store's camera does.
void PlaceDinerForCamera(engine::Transform& diner, const engine::Vec3& cameraPosition,
                         const engine::Quat& cameraRotation);

}  // namespace game
