/*
 * Starts the store scene from a save record written beforehand, taps its objects by name and reads
 * back what is visible, the balance and the saved record. The base fixture brings the UI and the
 * registered scenes, and the derived one adds physics for the tests of movement and feel. Tests
 * that use shop_ call start() first, and fetch it again after a reload, because the old one goes
 * away with its scene. Progress crosses scene loads through SaveManager. One test builds the diner
 * alone, to check how it is placed for a camera.
 */
#include "scenes/store_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "presentation/camera_shake.hpp"
#include "presentation/float_boat.hpp"
#include "progress/save_manager.hpp"
#include "scenes/diner_shop.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "services/sfx_manager.hpp"
#include "shop/shop_manager.hpp"
#include "shop/shop_tuning.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/scene_test.hpp"

namespace game {
namespace {

class StoreSceneTest : public engine::testing::SceneTest<testing::GameHarness> {
protected:
    // Done in the constructor, so a derived fixture can add its own systems before start() sets
    // the runtime going.
    StoreSceneTest() {
        ui_ = &harness_.runtime().addSystem(std::make_unique<engine::UiSystem>(harness_.runtime()));
        registerGameScenes(harness_.runtime().sceneManager());
    }

    // Writes a record with the given coins and paid customers, then starts the store from it. The
    // record has to be saved before the scene starts, since the shop takes its state from it. Must
    // return void, as the ASSERT macros require.
    void start(std::int32_t coins = 0, std::int32_t paidCustomers = 0) {
        SaveObject saved = KitchenInitialRecord();
        saved.PlayerCurrency = coins;
        saved.NumberOfInitialCustomers = paidCustomers;
        SaveManager::save(saved);
        ASSERT_TRUE(harness_.runtime().start(kStoreSceneName));
        harness_.step();
        shop_ = shop();
        ASSERT_NE(shop_, nullptr);
    }

    // Gives the current scene's shop, or null if the scene has no such object. The pointer is good
    // only until the next scene load.
    ShopManager* shop() {
        engine::GameObject* object = harness_.scene().find("ShopManager");
        return object ? object->getComponent<ShopManager>() : nullptr;
    }

    engine::UiSystem* ui_ = nullptr;
    ShopManager* shop_ = nullptr;
};

TEST_F(StoreSceneTest, IsRegisteredAsTheSecondSceneOfTheBuild) {
    // Scenes are counted from 0, so index 1 is the second.
    const engine::SceneManager::Entry* entry = harness_.runtime().sceneManager().find(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "StoreScene");
    // The kitchen has its own constant for this name, and both must stay equal for it to reach the
    // store by name.
    EXPECT_EQ(std::string(PancakeLevelManager::kStoreSceneName), entry->name);
}

TEST_F(StoreSceneTest, CataloguesMatchTheSavedListsAndEachItemHasAModelAButtonAndAPriceAFewCustomersPay) {
    start();
    // Item i of a catalogue owns entry i of the saved list, so an item added to one needs an entry
    // in the other. Tables have a second list for those in use, which must match as well.
    const SaveObject initial = KitchenInitialRecord();
    EXPECT_EQ(shop_->TableItems.size(), initial.Tables.size());
    EXPECT_EQ(shop_->TableItems.size(), initial.CurrentlyUsedTables.size());
    EXPECT_EQ(shop_->DecorationsItems.size(), initial.Decorations.size());
    EXPECT_EQ(shop_->FloorsItems.size(), initial.Floors.size());
    // Holds references, so the loop below checks the shop's own lists and not copies.
    const struct {
        const std::vector<ShopManager::ShopItem>& items;
        const std::vector<engine::Ref<engine::Button>>& buttons;
    } catalogues[] = {{shop_->TableItems, shop_->TableButtons},
                      {shop_->DecorationsItems, shop_->DecorationsButtons},
                      {shop_->FloorsItems, shop_->FloorsButtons}};
    for (const auto& c : catalogues) {
        // Fatal, because the loop uses one index for both lists.
        ASSERT_EQ(c.items.size(), c.buttons.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const ShopManager::ShopItem& item = c.items[i];
            ASSERT_TRUE(item.model) << item.name;
            EXPECT_FALSE(item.model->activeSelf()) << item.name << " is hidden until bought";
            // The model is hidden at this point, so inactive children have to be included in the
            // search.
            EXPECT_FALSE(item.model->getComponentsInChildren<engine::MeshRenderer>(true).empty())
                << item.name;
            ASSERT_TRUE(c.buttons[i]) << item.name;
            EXPECT_EQ(c.buttons[i]->gameObject().name(), item.name);
            EXPECT_GE(c.buttons[i]->transform().childCount(), 2) << item.name;
            // The price tag's place as second child matters: the restart test finds it by that
            // index to see whether it is hidden.
            EXPECT_EQ(c.buttons[i]->transform().child(1)->gameObject().name(), "PriceTag") << item.name;
            EXPECT_GT(item.price, 0) << item.name;
            EXPECT_LE(item.price, 400) << item.name << ": four customers with three right items pay for it";
        }
    }
}

TEST_F(StoreSceneTest, StartsMessyWithEveryButtonOutOfReachOfNoCoins) {
    start(0, 0);
    EXPECT_TRUE(visible("MessyDiner"));
    EXPECT_TRUE(visible("MessyDinerTables"));
    EXPECT_FALSE(visible("SimpleDiner"));
    EXPECT_TRUE(visible("PlainFloor"));
    EXPECT_EQ(shop_->ShopCurrencyText->text(), "0");
    // Each price is above zero, so with no coins no table can be bought.
    for (const auto& button : shop_->TableButtons) {
        EXPECT_FALSE(button->interactable());
    }
}

TEST_F(StoreSceneTest, ATableBoughtByTapStandsInTheDinerAndSurvivesARestart) {
    // Five paid customers put the diner past its upgrade from the first frame, so the default
    // tables stand there to be replaced.
    start(200, 5);
    EXPECT_TRUE(visible("SimpleDiner"));
    EXPECT_TRUE(visible("DefaultTables"));
    tap("ChromeTables");
    EXPECT_TRUE(visible("ChromeTablesModel"));
    EXPECT_FALSE(visible("DefaultTables"));
    // The chrome tables cost 150, so 200 coins leave 50. The same figure must be in the save
    // straight after the tap, without leaving the scene.
    EXPECT_EQ(shop_->ShopCurrencyText->text(), "50");
    EXPECT_TRUE(SFXManager::Instance->AudioSource.isPlaying());
    EXPECT_EQ(SaveManager::Load().PlayerCurrency, 50);

    harness_.runtime().sceneManager().loadScene(kStoreSceneName);
    harness_.step(2);
    // The reload made a new ShopManager; the pointer from start() belongs to the old scene.
    shop_ = shop();
    EXPECT_TRUE(visible("ChromeTablesModel"));
    EXPECT_FALSE(visible("DefaultTables"));
    // An owned item no longer shows its price tag, which is the button's second child.
    EXPECT_FALSE(harness_.scene().find("ChromeTables")->transform().child(1)->gameObject().activeSelf());
    EXPECT_EQ(shop_->ShopCurrencyText->text(), "50");
}

TEST_F(StoreSceneTest, TheBackButtonOpensTheKitchenWithTheNewBalance) {
    start(200, 5);
    tap("PottedPlant");
    tap("BackButton");
    harness_.step();
    EXPECT_EQ(harness_.scene().name(), kKitchenSceneName);
    ASSERT_NE(PancakeLevelManager::Instance.get(), nullptr);
    // The plant costs 80, so the kitchen has to show 200 - 80 = 120 and not the balance the store
    // was opened with.
    EXPECT_EQ(PancakeLevelManager::Instance->Coinstext->text(), "120");
}

TEST_F(StoreSceneTest, TheHandleSlidesThePanelDownAndBackUp) {
    start();
    engine::RectTransform& panel = *shop_->StorePanel;
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, ShopManager::kStorePanelOpenY);
    tap("SlideHandle");
    // Long enough for the slide to finish. The panel must then be at its end position, not merely
    // near it.
    harness_.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, ShopManager::kStorePanelClosedY);
    tap("SlideHandle");
    harness_.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, ShopManager::kStorePanelOpenY);
}

TEST_F(StoreSceneTest, ClaimedUpgradeIsRevealedTwoSecondsIn) {
    // With three paid customers the upgrade is earned but not yet shown, so the diner opens messy.
    // With five, as in the table test, it is upgraded at once.
    start(0, 3);
    EXPECT_TRUE(visible("MessyDiner"));
    harness_.stepSeconds(2.0);
    EXPECT_FALSE(visible("MessyDiner"));
    EXPECT_TRUE(visible("SimpleDiner"));
    EXPECT_TRUE(shop_->ConfettiVFX->isPlaying());
}

TEST_F(StoreSceneTest, AFirstStartInTheStoreWritesTheInitialRecord) {
    // Starts the runtime directly, because start() would write a record first and hide whether the
    // store does so itself.
    ASSERT_TRUE(harness_.runtime().start(kStoreSceneName));
    EXPECT_EQ(SaveManager::Load(), KitchenInitialRecord());
}

TEST_F(StoreSceneTest, APurchaseThatCannotBeSavedStaysOwnedAcrossSceneLoadsUntilASaveWorks) {
    start(500);
    // From here on every save fails: a file stands where the save folder should be.
    std::filesystem::remove_all(SaveManager::FolderPath());
    // Creates a plain file under the folder's name. The temporary stream closes it at the end of
    // the statement, so it can be removed further down.
    std::ofstream(SaveManager::FolderPath()) << "in the way";
    // Kept in a local because the sums below are still needed after the reload.
    const std::int32_t price = shop_->TableItems[0].price;
    tap(shop_->TableButtons[0]->gameObject());
    ASSERT_TRUE(shop_->TableItems[0].sold);
    EXPECT_FALSE(SaveManager::UnsavedProblem().empty());

    harness_.runtime().sceneManager().loadScene(kStoreSceneName);
    harness_.step(2);
    shop_ = shop();
    ASSERT_NE(shop_, nullptr);
    // Nothing reached the disk, so this can only come from the progress held in memory. The
    // balance must have survived with it: 500 less the table's price.
    EXPECT_TRUE(shop_->TableItems[0].sold) << "the scene load keeps the progress in memory";
    EXPECT_EQ(shop_->CurrentCurrency, 500 - price);

    // With the file gone the folder can be made again, and the next purchase triggers the save
    // that clears the problem.
    std::filesystem::remove(SaveManager::FolderPath());
    tap(shop_->DecorationsButtons[0]->gameObject());
    EXPECT_TRUE(SaveManager::UnsavedProblem().empty());
    const SaveObject saved = SaveManager::Load();
    // The save made by the second purchase must also carry the first one, which had failed to be
    // written. Both prices are therefore taken off the 500 coins.
    EXPECT_TRUE(saved.Tables[0]);
    EXPECT_TRUE(saved.Decorations[0]);
    EXPECT_EQ(saved.PlayerCurrency, 500 - price - shop_->DecorationsItems[0].price);
}

TEST(DinerShopTest, PlacedForACameraTheDinerIsSeenAsFromTheStoreView) {
    engine::testing::SceneHarness harness;
    harness.load([](engine::Scene& scene) {
        SaveTest& save = scene.createObject("Save").addComponent<SaveTest>();
        DinerShop shop = BuildDinerShop(scene, nullptr, nullptr, save, save);
        const engine::Vec3 camera{0.8f, 1.03f, 1.68f};
        // Any camera pose would do; the slight roll makes sure all three angles are taken into
        // account.
        const engine::Quat turn = engine::eulerToQuat({31.0f, 180.0f, 0.07f});
        PlaceDinerForCamera(shop.diner.transform(), camera, turn);
        // The store view's point, taken into the diner's space, lands on the camera.
        const engine::Vec3 view = shop.diner.transform().transformPoint(kDinerViewPosition);
        EXPECT_NEAR(glm::distance(view, camera), 0.0f, 1e-4f);
        // The diner's rotation followed by the store view's rotation must give the camera's own. A
        // quaternion and its negative are the same turn, so the size of the dot product is
        // compared with 1.
        const engine::Quat seen = shop.diner.transform().rotation() * engine::eulerToQuat(kDinerViewRotation);
        EXPECT_GT(std::abs(glm::dot(seen, turn)), 0.99999f);
    });
}

// The store scene's own life, with the physics the app runs it with.
class StoreFeelTest : public StoreSceneTest {
protected:
    // Runs after the base constructor and before start(), so physics is there when the scene
    // loads.
    StoreFeelTest() { harness_.runtime().addSystem(std::make_unique<engine::PhysicsWorld>()); }

    engine::Transform& camera() { return harness_.scene().find("Camera")->transform(); }
};

TEST_F(StoreFeelTest, TheGearPausesTheShopUntilTheSettingsClose) {
    start();
    tap("Settings Button");
    EXPECT_EQ(harness_.time().timeScale(), 0.0f);
    tap("Close Button");
    EXPECT_EQ(harness_.time().timeScale(), 1.0f);
}

TEST_F(StoreFeelTest, ABoughtTableDropsIntoPlaceWithAThumpAndAnOwnedOneJustStands) {
    start(1000);
    const engine::Vec3 view = camera().position();
    engine::GameObject& table = *shop_->TableItems[0].model;
    // The hidden model already stands in its final place, so this is where the drop has to end.
    const engine::Vec3 place = table.transform().localPosition();
    tap(shop_->TableButtons[0]->gameObject());
    ASSERT_TRUE(table.activeSelf());
    harness_.stepSeconds(0.2);
    EXPECT_GT(table.transform().localPosition().y, place.y + 0.05f) << "still on its way down";
    harness_.stepSeconds(0.3);
    // Half a second after the purchase the table is back at exactly its old position, so no error
    // is left over from the fall.
    EXPECT_EQ(table.transform().localPosition(), place);
    EXPECT_TRUE(CameraShake::instance->isInvoking("StartCameraShaking")) << "it lands with a thump";
    harness_.stepSeconds(0.5);
    // A second after the purchase the shake must have put the camera back exactly, or repeated
    // purchases would make it wander.
    EXPECT_EQ(camera().position(), view) << "and the camera is back";

    // Loaded again, the owned table is simply there.
    harness_.runtime().sceneManager().loadScene(kStoreSceneName);
    harness_.step(2);
    // Two frames after the load a drop would still be in the air, so an exact match shows that
    // none was started.
    EXPECT_EQ(shop()->TableItems[0].model->transform().localPosition(), place);
}

TEST_F(StoreFeelTest, APressedItemIsFramedWhileTheFingerIsDown) {
    start(1000);
    engine::GameObject& item = shop_->DecorationsButtons[0]->gameObject();
    engine::GameObject& frame = item.transform().find("PressedFrame")->gameObject();
    // Brings the screen rectangles up to date before one is read for the press.
    ui_->layout();
    const engine::Vec2 at = item.getComponent<engine::RectTransform>()->screenRect().center();
    // Pressed and released by hand, because a complete tap would be over before the frame could be
    // seen.
    harness_.press(at);
    harness_.step();
    EXPECT_TRUE(frame.activeSelf());
    harness_.release(at);
    harness_.step();
    EXPECT_FALSE(frame.activeSelf());
}

TEST_F(StoreFeelTest, TheUpgradeRevealFlashesGoldButAnUpgradedDinerJustShows) {
    start(0, ShopTuning::kUpgradeAfterPaidCustomers);
    engine::UiImage& flash = *harness_.scene().find("ScreenFlash")->getComponent<engine::UiImage>();
    // The reveal comes at about two seconds, so this looks at the flash shortly after it began,
    // while it is still clearly visible.
    harness_.stepSeconds(2.1);
    ASSERT_TRUE(shop_->SimpleDiner->activeSelf());
    EXPECT_GT(flash.color().a, 0.2f);
    harness_.stepSeconds(1.0);
    EXPECT_EQ(flash.color().a, 0.0f) << "no tint left once the flash is over";

    // This only asks for the load, which the steps below carry out. The record saved in between is
    // therefore the one the new scene starts from.
    harness_.runtime().sceneManager().loadScene(kStoreSceneName);
    SaveObject later = KitchenInitialRecord();
    // Past the upgrade, so there is nothing left to reveal and the flash must stay fully
    // transparent.
    later.NumberOfInitialCustomers = 5;
    SaveManager::save(later);
    harness_.step(3);
    EXPECT_EQ(harness_.scene().find("ScreenFlash")->getComponent<engine::UiImage>()->color().a, 0.0f);
}

TEST_F(StoreFeelTest, TheAquariumsBoatFloatsOnItsWater) {
    start();
    engine::GameObject& boat = *harness_.scene().find("ToyBoat");
    const float water = boat.getComponent<FloatBoat>()->waterLevel;
    // Lets the boat settle from its starting position, so that only its steady rocking is
    // measured.
    harness_.stepSeconds(3.0);
    // Rocking, it keeps to the water line, its 3 cm hull neither sinking nor leaving the water.
    float highest = -1e9f;
    // Starts far above any real height, as its partner starts far below, so the first frame sets
    // both.
    float lowest = 1e9f;
    for (int frame = 0; frame < 180; ++frame) {
        harness_.step();
        highest = std::max(highest, boat.transform().position().y);
        lowest = std::min(lowest, boat.transform().position().y);
    }
    // The boat's position may leave the water line by less than 4 cm either way, checked over 180
    // frames so that a brief dip or jump counts too.
    EXPECT_LT(highest, water + 0.04f);
    EXPECT_GT(lowest, water - 0.04f);
}

}  // namespace
}  // namespace game
