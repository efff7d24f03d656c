/*
 * Assembles the kitchen scene in one pass. The managers are made first, then the roots of the two
 * parts, and then the builders run in turn, sharing one Parts and storing what they make in the
 * level manager. Later builders read what earlier ones stored, so the order of the calls matters.
 * The buttons travel separately, in the Canvases that BuildCanvases returns.
 */
#include "scenes/kitchen_scene.hpp"

#include <memory>

#include "kitchen/camera_poses.hpp"
#include "platform/render/camera.hpp"
#include "progress/save_test.hpp"
#include "scenes/diner_light.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/scene_sound.hpp"
#include "services/haptics_manager.hpp"
#include "shop/shop_tuning.hpp"

namespace game {
namespace {

using engine::Color;

// The camera has no parent, so it stays live when Scene1, Scene2 or a stage is switched off. The
// main camera tag is how other code can find it.
void buildView(engine::Scene& scene, PancakeLevelManager& level) {
    BuildDinerLight(scene);
    engine::GameObject& camera = kit::Empty(scene, "Camera", nullptr);
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    camera.transform().setPosition(CameraPoses::CounterPosition);
    camera.transform().setEulerAngles(CameraPoses::CounterRotation);
    auto& lens = camera.addComponent<engine::Camera>();
    lens.setBackgroundColor(Color::hex(0xFBE7C6));
    lens.setClipPlanes(0.05f, 100.0f);
    level.Camera = lens;
}

}  // namespace

SaveObject KitchenInitialRecord() {
    SaveObject record;
    // A place for each item of the shop's catalogues.
    record.Tables.assign(ShopTuning::kTables.size(), false);
    // Runs parallel to Tables, one index for both, so both take their length from kTables and a
    // table added there extends the two together.
    record.CurrentlyUsedTables.assign(ShopTuning::kTables.size(), false);
    record.Decorations.assign(ShopTuning::kDecorations.size(), false);
    record.Floors.assign(ShopTuning::kFloors.size(), false);
    record.CanPlayMusic = true;
    record.CanPlaySFX = true;
    return record;
}

void BuildKitchenScene(engine::Scene& scene, const Menu& menu) {
    // The holders come first: the controller's creation hook may save them on the very first start.
    SaveTest& kitchenSave = scene.createObject("SaveTest").addComponent<SaveTest>(KitchenInitialRecord());
    // The store has a holder of its own, started from a separately made record, so the two do not
    // share one.
    SaveTest& storeSave = scene.createObject("StoreSaveTest").addComponent<SaveTest>(KitchenInitialRecord());

    PancakeLevelManager& level =
        scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
    level.SaveTest = kitchenSave;
    level.StoreSaveTest = storeSave;
    CustomersManager& customers = scene.createObject("CustomersManager").addComponent<CustomersManager>();
    level.CustomersManager = customers;
    BuildSceneSound(scene, kitchenSave);
    scene.createObject("HapticsManager").addComponent<HapticsManager>();
    buildView(scene, level);

    engine::GameObject& scene1 = scene.createObject("Scene1");
    engine::GameObject& scene2 = scene.createObject("Scene2");
    level.Scene1 = scene1;
    level.Scene2 = scene2;
    // This is a local that ends with the call. Builders may copy references out of it, but a
    // listener must not capture the Parts itself.
    kitchen_scene::Parts parts{scene, level, customers, scene1.transform(), scene2.transform(), menu};
    kitchen_scene::BuildCounter(parts);
    kitchen_scene::BuildKitchen(parts);
    const kitchen_scene::Canvases canvases = kitchen_scene::BuildCanvases(parts);
    kitchen_scene::BuildCooking(parts, canvases);
    kitchen_scene::BuildOrdersAndResult(parts);
    kitchen_scene::BuildStorePart(parts);
    kitchen_scene::BuildPayout(parts, canvases);

    // The stage roots are filled by the syrup and topping stages.
    level.SyrupStage = scene.createObject("SyrupStage", &scene1.transform());
    // Both roots must be set before BuildServing, which builds under them. They are switched off
    // while still empty, so no bottle or shaker shows before its stage begins.
    level.SweetsStage = scene.createObject("SweetsStage", &scene1.transform());
    level.SyrupStage->setActive(false);
    level.SweetsStage->setActive(false);
    kitchen_scene::BuildServing(parts);
    // The store part is built while its root is active and hidden afterwards, so the scene opens
    // on Scene1.
    scene2.setActive(false);
    kitchen_scene::BuildServices(parts, canvases);
    kitchen_scene::BuildDressing(parts);
    kitchen_scene::BuildFeel(parts);
    kitchen_scene::BuildHints(parts);
    kitchen_scene::BuildDinerLife(parts);
}

}  // namespace game
