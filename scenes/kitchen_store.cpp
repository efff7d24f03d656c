#include "kitchen/camera_poses.hpp"
#include "scenes/diner_shop.hpp"
#include "scenes/kitchen_parts.hpp"

namespace game::kitchen_scene {

void BuildStorePart(Parts& parts) {
    PancakeLevelManager& level = parts.level;
    DinerShop store =
        BuildDinerShop(parts.scene, &parts.scene2, &parts.scene2, *level.StoreSaveTest, *level.SaveTest);
    // The kitchen's camera stays at the counter view, so the diner is put where that view sees it as the
    // store scene's camera does.
    PlaceDinerForCamera(store.diner.transform(), CameraPoses::CounterPosition,
                        engine::eulerToQuat(CameraPoses::CounterRotation));
    level.shopManager = store.shop;
    level.ShopCurrencyText = store.shop.ShopCurrencyText;
}

}  // namespace game::kitchen_scene
