/*
 * Checks the look of the built kitchen by querying the scene's objects, not by drawing a picture:
 * which objects have a contact shadow, which are visible, which surfaces cast shadows and what
 * lies behind the upgrade panel. Each test starts the kitchen through the shared fixture before it
 * looks anything up. The decorations test also saves a changed record and loads the scene again,
 * because ownership has to be in the save before the kitchen is built from it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/contact_shadow.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "progress/save_manager.hpp"
#include "scenes/kitchen_scene.hpp"
#include "tests/support/kitchen_fixture.hpp"

namespace game {
namespace {

class KitchenLookTest : public testing::KitchenFixture {
protected:
    // The names of the objects that contact shadows lie under.
    std::multiset<std::string> grounded() {
        // Keeps one entry per shadow, so two shadows under objects of the same name count as 2;
        // the test below asks only for at least one.
        std::multiset<std::string> names;
        for (const auto& object : harness_.scene().objects()) {
            // A shadow without a target is skipped, since it has no object to take a name from.
            if (const auto* shadow = object->getComponent<engine::ContactShadow>();
                shadow && shadow->target) {
                names.insert(shadow->target->name());
            }
        }
        return names;
    }
};

TEST_F(KitchenLookTest, CustomersToolsPlatesAndPropsStandOnContactShadows) {
    start();
    const std::multiset<std::string> names = grounded();
    for (const char* name :
         {"Customer1", "Customer2", "Customer3", "Customer4", "Customer5", "ChocolateBottle",
          "HotSauceBottle", "GoldenBottle", "CandyShaker", "BlueberryShaker", "Plate", "PreparedOrder",
          "NapkinHolder", "SugarJar", "MenuStand", "SyrupCaddy", "PlateStack"}) {
        EXPECT_GE(names.count(name), 1u) << name;
    }
}

TEST_F(KitchenLookTest, TheCounterIsDressedAndItsSurfacesCatchShadowsWithoutCastingThem) {
    start();
    for (const char* name :
         {"PlaceSetting", "PlateStack", "NapkinHolder", "SugarJar", "MenuStand", "SyrupCaddy"}) {
        EXPECT_TRUE(visible(name)) << name;
    }
    for (const char* name : {"Floor", "BackWall", "LeftWall", "KitchenWall", "KitchenFloor"}) {
        engine::GameObject* surface = harness_.scene().find(name, true);
        ASSERT_NE(surface, nullptr) << name;
        EXPECT_FALSE(surface->getComponent<engine::MeshRenderer>()->castsShadows()) << name;
    }
}

TEST_F(KitchenLookTest, BoughtDecorationsShowBehindTheLineOnlyOnceOwned) {
    start();
    for (const char* name :
         {"CounterViewClock/Model", "CounterViewNeonSign/Model", "CounterViewLamps/Model"}) {
        // Holds both when the model is missing and when it is there but hidden.
        EXPECT_FALSE(harness_.scene().find(name, true) && visible(name)) << name;
    }
    SaveObject record = KitchenInitialRecord();
    record.Decorations[1] = true;  // the clock
    record.Decorations[4] = true;  // the neon sign
    SaveManager::save(record);
    harness_.runtime().sceneManager().loadScene(kKitchenSceneName);
    harness_.step(2);
    // Searches the scene that is current after the reload; a missing holder or a missing Model
    // counts as not shown.
    const auto shown = [&](const char* holder) {
        engine::GameObject* object = harness_.scene().find(holder, true);
        engine::Transform* model = object ? object->transform().find("Model") : nullptr;
        return model && model->gameObject().activeInHierarchy();
    };
    EXPECT_TRUE(shown("CounterViewClock"));
    EXPECT_TRUE(shown("CounterViewNeonSign"));
    EXPECT_FALSE(shown("CounterViewLamps"));
}

TEST_F(KitchenLookTest, TheUpgradePanelStandsOnAFullScreenBackdrop) {
    start();
    engine::GameObject* canvas = harness_.scene().find("UpgradeDinerStore", true);
    ASSERT_NE(canvas, nullptr);
    engine::Transform* backdrop = canvas->transform().child(0);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->gameObject().name(), "UpgradeBackdrop") << "drawn first, behind the panel";
    canvas->setActive(true);
    // No frame is stepped after the canvas is switched on, so the layout is run by hand before the
    // rectangle is read.
    ui_->layout();
    const engine::Rect box = backdrop->gameObject().getComponent<engine::RectTransform>()->screenRect();
    EXPECT_EQ(box.size, kScreen);
}

}  // namespace
}  // namespace game
