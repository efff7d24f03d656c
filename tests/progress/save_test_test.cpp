/*
 * Puts SaveTest components in one scene and checks that they work on a single shared record. The
 * first one used supplies its initial record, after which changes through one holder are seen by
 * the others, Save writes the shared record and Load replaces it for all of them. Reloading the
 * scene drops the shared record, so unsaved changes go with it.
 */
#include "progress/save_test.hpp"

#include <gtest/gtest.h>

#include "platform/storage/data_dir.hpp"
#include "progress/save_manager.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

class SaveTestTest : public ::testing::Test {
protected:
    // harness_ is already built when this body runs and still alive in the destructor's, so its
    // directory is current only while the harness exists.
    SaveTestTest() { engine::setCurrentDataDir(harness_.dataDir()); }
    ~SaveTestTest() override { engine::clearCurrentDataDir(); }

    engine::testing::SceneHarness harness_;
};

// Two table entries, so that a test may set Tables[1].
SaveObject recordWithCoins(int coins) {
    SaveObject record;
    record.PlayerCurrency = coins;
    record.Tables = {false, false};
    return record;
}

TEST_F(SaveTestTest, HoldersOfOneSceneShareOneRecord) {
    SaveTest* kitchen = nullptr;
    SaveTest* store = nullptr;
    harness_.load([&](engine::Scene& scene) {
        kitchen = &scene.createObject("KitchenSave").addComponent<SaveTest>(recordWithCoins(10));
        store = &scene.createObject("StoreSave").addComponent<SaveTest>(recordWithCoins(10));
    });

    store->SaveObject().Tables[1] = true;
    kitchen->SaveObject().PlayerCurrency = 30;
    kitchen->Save();

    // The kitchen's save carries the item the store holder bought.
    SaveObject saved = SaveManager::Load();
    EXPECT_EQ(saved.PlayerCurrency, 30);
    EXPECT_EQ(saved.Tables, (std::vector<bool>{false, true}));
    EXPECT_EQ(&kitchen->SaveObject(), &store->SaveObject());
}

TEST_F(SaveTestTest, FirstHolderUsedBringsItsInitialRecord) {
    SaveTest* first = nullptr;
    SaveTest* second = nullptr;
    harness_.load([&](engine::Scene& scene) {
        first = &scene.createObject("A").addComponent<SaveTest>(recordWithCoins(1));
        second = &scene.createObject("B").addComponent<SaveTest>(recordWithCoins(2));
    });
    // B is used before A, so its 2 becomes the shared record although A was created first.
    second->Save();
    EXPECT_EQ(SaveManager::Load().PlayerCurrency, 2);
    EXPECT_EQ(first->SaveObject().PlayerCurrency, 2);
}

TEST_F(SaveTestTest, LoadReplacesTheRecordForEveryHolder) {
    SaveManager::save(recordWithCoins(99));
    SaveTest* a = nullptr;
    SaveTest* b = nullptr;
    harness_.load([&](engine::Scene& scene) {
        a = &scene.createObject("A").addComponent<SaveTest>(recordWithCoins(0));
        b = &scene.createObject("B").addComponent<SaveTest>(recordWithCoins(0));
    });
    // Creates the shared record from a's initial one, so that Load has something to replace.
    a->SaveObject();
    b->Load();
    EXPECT_EQ(a->SaveObject(), recordWithCoins(99));
}

TEST_F(SaveTestTest, AReloadedSceneStartsFromItsOwnInitialRecord) {
    SaveTest* holder = nullptr;
    harness_.load([&](engine::Scene& scene) {
        holder = &scene.createObject("A").addComponent<SaveTest>(recordWithCoins(5));
    });
    holder->SaveObject().PlayerCurrency = 500;
    harness_.runtime().sceneManager().reloadScene();
    harness_.step();
    // The reload makes new objects, so the holder is looked up again instead of using the old
    // pointer; the step before lets the reload take effect.
    holder = harness_.scene().find("A")->getComponent<SaveTest>();
    EXPECT_EQ(holder->SaveObject().PlayerCurrency, 5);
}

}  // namespace
}  // namespace game
