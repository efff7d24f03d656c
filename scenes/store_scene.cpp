#include "scenes/store_scene.hpp"

#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "progress/save_test.hpp"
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
    engine::RenderSettings::of(scene.runtime()).setAmbientLight(Color(0.55f, 0.52f, 0.5f));
    engine::GameObject& camera =
        kit::Empty(scene, "Camera", nullptr, {kDinerViewPosition, engine::Vec3(1.0f), kDinerViewRotation});
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    auto& lens = camera.addComponent<engine::Camera>();
    lens.setBackgroundColor(Color::hex(0xFBE7C6));
    lens.setClipPlanes(0.05f, 100.0f);

    engine::GameObject& sun =
        kit::Empty(scene, "Sun", nullptr, {engine::Vec3(0.0f), engine::Vec3(1.0f), {50.0f, 160.0f, 0.0f}});
    auto& light = sun.addComponent<engine::Light>(engine::LightType::Directional);
    light.setColor(Color::hex(0xFFF1DC));
    light.setIntensity(0.8f);
}

}  // namespace

void BuildStoreScene(engine::Scene& scene) {
    // The holders come first: the shop's creation hook may save them on the very first start.
    SaveTest& storeSave = scene.createObject("StoreSaveTest").addComponent<SaveTest>(KitchenInitialRecord());
    SaveTest& kitchenSave = scene.createObject("SaveTest").addComponent<SaveTest>(KitchenInitialRecord());
    BuildSceneSound(scene, kitchenSave);
    scene.createObject("HapticsManager").addComponent<HapticsManager>();
    buildView(scene);
    DinerShop shop = BuildDinerShop(scene, nullptr, nullptr, storeSave, kitchenSave);
    BuildStoreFeel(scene, shop);
}

}  // namespace game
