/*
 * Runs the whole kitchen scene and checks its start, its save file, the wiring of its fields and
 * the first steps a player takes at the counter. The save tests put something at the save path
 * before the start and read the folder back after sixty steps, so the order of these two decides
 * what the game finds. Other tests tap buttons by name and step time until the camera, the
 * canvases or the devices have responded. The log serves as evidence too: some tests count its
 * lines, and one allows no warnings at all.
 */
#include "scenes/kitchen_scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "customers/customers_manager.hpp"
#include "kitchen/camera_poses.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "progress/save_manager.hpp"
#include "scenes/game_scenes.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/kitchen_fixture.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// The shared kitchen fixture: UI, physics, fake devices and the game's scenes, as the app runs them.
class KitchenSceneTest : public testing::KitchenFixture {};

TEST_F(KitchenSceneTest, IsRegisteredAsTheFirstSceneOfTheBuild) {
    // The lookup is by index, not by name, so the test fails if another scene takes the first
    // place.
    const engine::SceneManager::Entry* entry = harness_.runtime().sceneManager().find(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "KitchenScene");
}

TEST_F(KitchenSceneTest, FirstRunLeavesTheCompactInitialRecordInTheSaveFile) {
    start();
    harness_.step(60);
    std::ifstream in(SaveManager::FilePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The file is compared as exact text, not parsed, so the order of the keys, the missing spaces
    // and the list lengths of 4, 4, 6 and 4 are all held fixed.
    EXPECT_EQ(bytes.str(),
              R"({"PlayerCurrency":0,"NumberOfInitialCustomers":0,"Tables":[false,false,false,false],)"
              R"("CurrentlyUsedTables":[false,false,false,false],)"
              R"("Decorations":[false,false,false,false,false,false],"Floors":[false,false,false,false],)"
              R"("CanPlayMusic":true,"CanPlaySFX":true})");
    // The save file must be the only entry in the folder, so a temporary file or a copy left
    // behind fails the test too.
    EXPECT_EQ(std::distance(fs::directory_iterator(SaveManager::FolderPath()), fs::directory_iterator{}), 1);
}

// Reads in binary mode, so line endings are not converted before the comparison. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Collects the copies by the start of their names, as the rest of the name differs from run to
// run. The folder must exist, or the iterator throws, and the order of the result is unspecified.
std::vector<fs::path> keptAside(const fs::path& folder) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("MyData.txt.corrupt-")) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

TEST_F(KitchenSceneTest, ASaveThatIsNotARecordIsKeptAsideAndTheFirstStartRecordTakesItsPlace) {
    fs::create_directories(SaveManager::FolderPath());
    // This is well-formed JSON whose coin count is a string instead of a number, so it is the type
    // that makes it no record. The temporary stream closes at the end of the statement, which puts
    // the bytes in the file before the start.
    std::ofstream(SaveManager::FilePath(), std::ios::binary) << R"({"PlayerCurrency":"100"})";
    start();
    harness_.step(60);

    EXPECT_EQ(bytesOf(SaveManager::FilePath()), ToJson(KitchenInitialRecord()))
        << "switches on and full-length lists";
    const std::vector<fs::path> copies = keptAside(SaveManager::FolderPath());
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the rejected bytes unchanged, so nothing of the player's file is lost when
    // the new record takes its place.
    EXPECT_EQ(bytesOf(copies[0]), R"({"PlayerCurrency":"100"})");
    std::vector<std::string> errors;
    for (const engine::LogLine& line : harness_.log().lines()) {
        if (line.level == engine::LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    // One error is expected, not one per step or per reader, and it has to name both the file and
    // the field that was wrong.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(SaveManager::FilePath().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("PlayerCurrency"), std::string::npos) << errors[0];
    // Matched by the exact spelling of the log line; its absence shows that a rejected save is not
    // treated as a missing one.
    EXPECT_FALSE(harness_.log().contains("File doen't exit !"));
    EXPECT_TRUE(SFXManager::Instance->MusicAudioSource.isPlaying());
}

TEST_F(KitchenSceneTest, ASaveThatCannotBeReadIsLeftAloneAndThePlayerIsToldOnce) {
    // A folder in the file's place: as unreadable as a file the player may not read, also for root.
    fs::create_directories(SaveManager::FilePath() / "inside");
    start();
    harness_.step(60);

    EXPECT_TRUE(fs::is_directory(SaveManager::FilePath() / "inside")) << "left where it is";
    EXPECT_TRUE(keptAside(SaveManager::FolderPath()).empty());
    EXPECT_EQ(level_->Coinstext->text(), "0");
    EXPECT_TRUE(SFXManager::Instance->MusicAudioSource.isPlaying()) << "the first-start record's switches";
    // The problem is still on record after the start, apart from the log line counted below.
    EXPECT_FALSE(SaveManager::UnsavedProblem().empty());
    int told = 0;
    for (const engine::LogLine& line : harness_.log().lines()) {
        // Lines are counted over all sixty steps, so a message repeated at each attempt to save
        // would fail the test.
        told += line.text.starts_with("Progress cannot be saved") ? 1 : 0;
    }
    EXPECT_EQ(told, 1);
}

TEST_F(KitchenSceneTest, StartsAtTheCounterBetweenCustomers) {
    start();
    harness_.step();
    for (const char* shown : {"CustomerScene", "OrderCanvas", "NormalCustomerCanvas", "StoreCanvas", "Scene1",
                              "CoinsCanvas", "Coinstext"}) {
        EXPECT_TRUE(visible(shown)) << shown;
    }
    for (const char* hidden :
         {"Pan", "CandelLight", "CookingCanvas", "ResultCanvas", "CollectCanvas", "UpgradeDinerStore",
          "OrderNoteCanvas", "SyrupStage", "SweetsStage", "Scene2", "VipCustomerCanvas"}) {
        // Asks for visibility, not existence: these belong to later stages, the store part or the
        // VIP and must not show while an ordinary customer is at the counter.
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    EXPECT_TRUE(level_->CanAddSyrup);
    EXPECT_TRUE(level_->CanAddSweets);
    EXPECT_EQ(level_->currentState, PancakeLevelManager::State::FillingState);
    EXPECT_EQ(level_->Coinstext->text(), "0");
    const engine::Transform& camera = level_->Camera->transform();
    // One distance covers all three axes of the position.
    EXPECT_NEAR(glm::distance(camera.position(), CameraPoses::CounterPosition), 0.0f, 1e-5f);
    EXPECT_TRUE(SFXManager::Instance->MusicAudioSource.isPlaying());
    EXPECT_NE(HapticsManager::Instance.get(), nullptr);
}

TEST_F(KitchenSceneTest, FieldsNameTheirObjects) {
    start();
    // Couples each expected name with the object its field holds. Object fields give their pointer
    // directly and component fields go through the object they sit on, so one table serves both
    // kinds.
    const std::pair<const char*, engine::GameObject*> named[] = {
        {"CookingCanvas", level_->CookingCanvas.get()},
        {"ResultCanvas", level_->ResultCanvas.get()},
        {"OrderCanvas", level_->OrderCanvas.get()},
        {"CollectCanvas", level_->CollectCanvas.get()},
        {"NormalCustomerCanvas", level_->NormalCustomerCanvas.get()},
        {"VipCustomerCanvas", level_->VipCustomerCanvas.get()},
        {"StoreCanvas", level_->StoreCanvas.get()},
        {"UpgradeDinerStore", level_->UpgradeDinerStore.get()},
        {"OrderNoteCanvas", level_->OrderNoteCanvas.get()},
        {"CustomerScene", level_->CustomerScene.get()},
        {"environment", level_->environment.get()},
        {"Scene1", level_->Scene1.get()},
        {"Scene2", level_->Scene2.get()},
        {"Pan", level_->Pan.get()},
        {"Plate", level_->Plate.get()},
        {"CandelLight", level_->CandelLight.get()},
        {"Fluids", level_->Fluids.get()},
        {"CameraNewPos", level_->CameraNewPos.get()},
        {"PanNewPos", level_->PanNewPos.get()},
        {"PancakeNewPos", level_->PancakeNewPos.get()},
        {"PancakeInitialPos", level_->PancakeInitialPos.get()},
        {"PreparedOrder", level_->PreparedOrder.get()},
        {"SyrupStage", level_->SyrupStage.get()},
        {"SweetsStage", level_->SweetsStage.get()},
        {"Coinstext", &level_->Coinstext->gameObject()},
        {"ShopCurrencyText", &level_->ShopCurrencyText->gameObject()},
        {"EarnedCoinsValue", &level_->EarnedCoinsValue->gameObject()},
        {"StarField", &level_->StarField->gameObject()},
        {"ConfettiBlast", &level_->ConfettiBlast->gameObject()},
        {"DollarBlast", &level_->DollarBlast->gameObject()},
        {"HeartPoof", &level_->HeartPoof->gameObject()},
        {"Steam", &level_->Steam->gameObject()},
        {"ConfettiShower", &level_->ConfettiShower->gameObject()},
        {"HeartStream", &level_->HeartStream->gameObject()},
        {"WhiteSmoke", &level_->WhiteSmoke->gameObject()},
    };
    for (const auto& [name, object] : named) {
        // Stops at the first unset field, because the next line reads the object's name.
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->name(), name);
    }
    EXPECT_EQ(level_->Plates.size(), 1u);
}

TEST_F(KitchenSceneTest, FiveCustomersAtFivePlacesWithTheThirdAVip) {
    start();
    CustomersManager& line = *level_->CustomersManager;
    ASSERT_EQ(line.Customers.size(), 5u);
    ASSERT_EQ(line.QueuePositions.size(), 5u);
    ASSERT_EQ(line.CustomerAnimators.size(), 5u);
    ASSERT_TRUE(line.ExitPos);
    for (std::size_t i = 0; i < 5; ++i) {
        // Tested both ways: the customer at index 2 must carry the tag and the other four must
        // not.
        EXPECT_EQ(line.Customers[i]->compareTag("VipCustomer"), i == 2) << i;
        // Customers and places are matched by index, so the lists must have the same length and
        // order; the size checks above keep this loop within both.
        EXPECT_NEAR(glm::distance(line.Customers[i]->transform().position(),
                                  line.QueuePositions[i]->transform().position()),
                    0.0f, 1e-5f);
    }
    EXPECT_NE(line.Customers[2]->transform().find("Body/Head/Crown"), nullptr);
}

TEST_F(KitchenSceneTest, CookButtonTakesTheCameraToTheKitchen) {
    start();
    harness_.step();
    tap("CookBtn");
    // Compared as a whole list straight after the tap, so a second pulse or a different one would
    // fail as well.
    EXPECT_EQ(harness_.devices.haptics.effects(),
              std::vector<engine::HapticEffect>{engine::HapticEffect::SoftImpact});
    harness_.stepSeconds(0.3);
    EXPECT_NEAR(level_->Camera->transform().position().x, CameraPoses::KitchenEntryX, 1e-4f);
    EXPECT_FALSE(visible("NormalCustomerCanvas"));
    EXPECT_FALSE(visible("OrderCanvas"));
}

TEST_F(KitchenSceneTest, RefusingTheVipBringsTheNextOrderFiveSecondsLater) {
    start();
    // Two customers are served away before the VIP reaches the counter.
    level_->CustomersManager->NextCustomer();
    level_->CustomersManager->NextCustomer();
    // The canvas is closed and opened again so that it is chosen for the customer now in front.
    // Two calls have moved the line from index 0 to index 2, which is the VIP.
    level_->DisableCustomerCanvas();
    level_->EnableCustomerCanvas();
    harness_.step();
    ASSERT_TRUE(visible("VipCustomerCanvas"));
    EXPECT_TRUE(level_->StarField->isPlaying());

    tap("NoThanksButton");
    EXPECT_FALSE(visible("VipCustomerCanvas"));
    EXPECT_FALSE(level_->StarField->isPlaying());
    // A little more than the five-second wait, so that the check doesn't fall on the very frame
    // the wait ends.
    harness_.stepSeconds(5.1);
    EXPECT_TRUE(visible("NormalCustomerCanvas"));
    EXPECT_TRUE(visible("OrderCanvas"));
}

// Switched off on the settings panel, haptics stay off after the kitchen loads again (as on a return from
// the shop), and the panel shows it.
TEST_F(KitchenSceneTest, TheHapticsSwitchHoldsAcrossASceneLoad) {
    start();
    harness_.step();
    tap("Settings Button");
    // The button shows the current state, so tapping the one named On switches haptics off.
    tap("Haptics On");
    tap("Close Button");
    harness_.runtime().sceneManager().reloadScene();
    harness_.step(2);
    // The manager is fetched again through Instance, since the reload builds the scene anew.
    ASSERT_NE(HapticsManager::Instance.get(), nullptr);
    EXPECT_FALSE(HapticsManager::Instance->CanPlayHaptic);
    tap("Settings Button");
    EXPECT_TRUE(visible("Haptics Off"));
    EXPECT_FALSE(visible("Haptics On"));
    // Forgets the calls recorded so far, so that the empty list below speaks only of the last tap.
    harness_.devices.haptics.clear();
    tap("Close Button");
    EXPECT_TRUE(harness_.devices.haptics.calls().empty()) << "not even the button's own pulse";
}

TEST_F(KitchenSceneTest, CanvasesLoadWithoutWarnings) {
    start();
    harness_.step();
    for (const engine::LogLine& line : harness_.log().lines()) {
        // The levels are ordered, so a line at Warning or above fails here, and its text is
        // printed to show which one it was.
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace
}  // namespace game
