/*
 * Assembles the store scene in dependency order: save holders, sound and haptics, the view, the
 * shop, then the effects. The later steps use what the earlier ones made, partly by reference and
 * partly by object name.
 */
#include "scenes/store_scene.hpp"

#include "platform/render/camera.hpp"
#include "progress/save_test.hpp"
#include "scenes/diner_light.hpp"
#include "scenes/diner_shop.hpp"
#include "scenes/kitchen_scene.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/scene_sound.hpp"
#include "scenes/store_feel.hpp"
#include "services/haptics_manager.hpp"

namespace game {
namespace {

using engine::Color;

void buildView(engine::Scene& scene) {
    BuildDinerLight(scene);
    // BuildStoreFeel finds this object by the name "Camera", so the two must agree.
    engine::GameObject& camera =
        kit::Empty(scene, "Camera", nullptr, {kDinerViewPosition, engine::Vec3(1.0f), kDinerViewRotation});
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    auto& lens = camera.addComponent<engine::Camera>();
    lens.setBackgroundColor(Color::hex(0xFBE7C6));
    lens.setClipPlanes(0.05f, 100.0f);
}

}  // namespace

void BuildStoreScene(engine::Scene& scene) {
    // The holders come first: the shop's creation hook may save them on the very first start.
    SaveTest& storeSave = scene.createObject("StoreSaveTest").addComponent<SaveTest>(KitchenInitialRecord());
    SaveTest& kitchenSave = scene.createObject("SaveTest").addComponent<SaveTest>(KitchenInitialRecord());
    // The sound switches are kept in the kitchen's holder, not in the store's.
    BuildSceneSound(scene, kitchenSave);
    scene.createObject("HapticsManager").addComponent<HapticsManager>();
    buildView(scene);
    DinerShop shop = BuildDinerShop(scene, nullptr, nullptr, storeSave, kitchenSave);
    // Comes last, since the settings panel looks up the sound and haptics managers by name and the
    // effects attach to the shop's objects.
    BuildStoreFeel(scene, shop);
}

}  // namespace game
