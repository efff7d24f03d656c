/*
 * Runs the shop against a small scene built in code, with fake devices and real save files in the
 * harness's data directory. A test normally passes a record to start(), which saves it, loads the
 * scene and finds the shop; it then clicks buttons or calls the shop directly. Results are read
 * from three places: the live components, the record held in memory, and the file on disk through
 * savedFile(). The record has to be on disk before the scene loads, because the holders in the
 * scene are built with a plain initial record and take the saved one from the file.
 */
#include "shop/shop_manager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "progress/save_manager.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/log_text.hpp"
#include "tests/support/save_write_counter.hpp"
#include "tests/support/scene_test.hpp"

namespace game {
namespace {

using engine::HapticEffect;
using Item = ShopManager::ShopItem;
using testing::SaveWriteCounter;

// The index the store scene is loaded under, and loaded again by the test of the next start. It
// differs from 0, which the back button test gives to the kitchen.
constexpr int kStoreIndex = 1;

// A record that owns nothing. The list lengths match the catalogues of the fixture (3 tables, 3
// decorations, 2 floors), so change them together; the test of the first start compares the file
// with this record exactly.
SaveObject initialRecord() {
    SaveObject record;
    record.Tables.assign(3, false);
    record.CurrentlyUsedTables.assign(3, false);
    record.Decorations.assign(3, false);
    record.Floors.assign(2, false);
    record.CanPlayMusic = true;
    record.CanPlaySFX = true;
    return record;
}

// Reads the file afresh each time and not the holders' memory, so an expectation on it also proves
// that the save reached the disk.
SaveObject savedFile() {
    std::ifstream in(SaveManager::FilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSaveObject(text.str()).record;
}

// One item for sale. The name serves the shop item and its button alike, and with "Model" added it
// names the scene object, as in "RetroModel".
struct Catalogue {
    const char* name;
    std::int32_t price;
};

// A small store: three tables (one default table set for all), three decorations (the first with a
// default object), two floors, the messy and clean diners, the two holders, sound and haptics.
class ShopManagerTest : public engine::testing::SceneTest<testing::GameHarness> {
protected:
    // Saves first and loads second, since the shop takes its balance and owned items from the file
    // while it starts. Tests that need to count writes or haptics begin counting after this call.
    void start(SaveObject saved) {
        SaveManager::save(saved);
        harness_.load([this](engine::Scene& scene) { build(scene); }, "StoreScene", kStoreIndex);
        shop_ = harness_.scene().find("ShopManager")->getComponent<ShopManager>();
        ASSERT_NE(shop_, nullptr);
    }

    SaveObject withCoins(std::int32_t coins) {
        SaveObject saved = initialRecord();
        saved.PlayerCurrency = coins;
        return saved;
    }

    // Runs on every load of the store scene, including a reload, so it must not depend on state
    // left by an earlier scene. What survives a reload comes from the save file.
    void build(engine::Scene& scene) {
        // There are two holders, one for the store and one for the kitchen. The shop is given
        // both, and the tests expect a purchase to show in both while writing a single save.
        SaveTest& store = scene.createObject("StoreSaveTest").addComponent<SaveTest>(initialRecord());
        SaveTest& kitchen = scene.createObject("SaveTest").addComponent<SaveTest>(initialRecord());
        scene.createObject("HapticsManager").addComponent<HapticsManager>();
        SFXManager& sfx = scene.createObject("SFXManager").addComponent<SFXManager>();
        sfx.SaveTest = kitchen;
        sfx.AudioSource = harness_.audio->createSource();
        sfx.MusicAudioSource = harness_.audio->createSource();
        // Two clips are enough: the tests expect clip 0 when the clean diner is revealed and clip
        // 1 when a table is bought.
        for (int i = 0; i < 2; ++i) {
            sfx.AudioClips2.push_back(
                engine::AudioClip::fromFloat("clip" + std::to_string(i), std::vector<float>(44100, 0.1f)));
        }

        ShopManager& shop = scene.createObject("ShopManager").addComponent<ShopManager>();
        shop.StoreSaveTest = store;
        shop.saveTest = kitchen;
        shop.ShopCurrencyText = scene.createObject("ShopCurrencyText").addComponent<engine::Text>();
        shop.MessyDiner = scene.createObject("MessyDiner");
        shop.MessyDinerTables = scene.createObject("MessyDinerTables", &shop.MessyDiner->transform());
        shop.SimpleDiner = object(scene, "SimpleDiner", false);
        shop.ConfettiVFX = scene.createObject("ConfettiVFX").addComponent<engine::ParticleSystem>();
        // Without this the confetti could already be playing at the start, and the reveal test
        // could not tell whether the shop started it.
        shop.ConfettiVFX->settings().playOnAwake = false;
        auto defaultTables = object(scene, "DefaultTables", true);

        // Item and button are added in the same pass, so index i means the same item in both
        // lists. The tests rely on this when they click TableButtons[0] and then look at
        // TableItems[0].
        for (const Catalogue& c : tables_) {
            shop.TableItems.push_back(item(scene, c, defaultTables));
            shop.TableButtons.push_back(button(scene, c.name, shop, &ShopManager::OnClick_TableItem));
        }
        for (const Catalogue& c : decorations_) {
            // Only the first decoration replaces something, so buying the Plant hides "BareWall".
            // The others carry an empty reference, which the shop has to cope with.
            const bool first = shop.DecorationsItems.empty();
            shop.DecorationsItems.push_back(
                item(scene, c, first ? object(scene, "BareWall", true) : engine::Ref<engine::GameObject>()));
            shop.DecorationsButtons.push_back(
                button(scene, c.name, shop, &ShopManager::OnClick_DecorationItem));
        }
        for (const Catalogue& c : floors_) {
            shop.FloorsItems.push_back(item(scene, c, {}));
            shop.FloorsButtons.push_back(button(scene, c.name, shop, &ShopManager::OnClick_FloorItem));
        }
        auto& panel = scene.createObject("StorePanel").addComponent<engine::RectTransform>();
        // The panel starts open, so the slide test can close it straight away.
        panel.setAnchoredPosition({0.0f, ShopManager::kStorePanelOpenY});
        shop.StorePanel = panel;
    }

    static engine::Ref<engine::GameObject> object(engine::Scene& scene, const std::string& name,
                                                  bool active) {
        engine::GameObject& o = scene.createObject(name);
        o.setActive(active);
        return engine::Ref<engine::GameObject>(o);
    }

    static Item item(engine::Scene& scene, const Catalogue& c,
                     engine::Ref<engine::GameObject> defaultObject) {
        Item i;
        i.name = c.name;
        i.price = c.price;
        // Models start hidden, so a model that is visible later was shown by the shop.
        i.model = object(scene, std::string(c.name) + "Model", false);
        i.DefaultObject = defaultObject;
        return i;
    }

    // An item button as the store builds them: a picture, then the price tag, and the shop's press handler.
    static engine::Ref<engine::Button> button(engine::Scene& scene, const std::string& name,
                                              ShopManager& shop,
                                              void (ShopManager::*onClick)(engine::Button&)) {
        engine::GameObject& face = scene.createObject(name);
        // The order of creation matters: the picture becomes child 0 and the price tag child 1,
        // and priceTagShown() looks the tag up by that position.
        scene.createObject("Picture", &face.transform());
        scene.createObject("PriceTag", &face.transform());
        engine::Button& pressed = face.addComponent<engine::Button>();
        // The handler receives the pressed button, because the shop works out the item from the
        // button's name. The listener outlives this function, so it captures references by value
        // and tests both before the call.
        pressed.addListener(
            [shop = engine::Ref<ShopManager>(shop), b = engine::Ref<engine::Button>(pressed), onClick] {
                if (shop && b) {
                    (shop.get()->*onClick)(*b);
                }
            });
        return engine::Ref<engine::Button>(pressed);
    }

    bool priceTagShown(const engine::Ref<engine::Button>& b) {
        return b->transform().child(1)->gameObject().activeSelf();
    }
    std::vector<HapticEffect> haptics() { return harness_.devices.haptics.effects(); }
    // Asks for both a playing source and the right clip, so a clip left on a stopped source does
    // not count. It looks at the effects source, not the music source.
    bool played(int clip) {
        const engine::AudioSource& source = SFXManager::Instance->AudioSource;
        return source.isPlaying() && source.clip().sameAs(SFXManager::Instance->AudioClips2[clip]);
    }
    // Gives the live record, not a copy. A test can change the balance through it, and the shop
    // takes the new value over at UpdateButtons().
    SaveObject& record() { return shop_->StoreSaveTest->SaveObject(); }

    // Prices lie around a balance of 100: one below it, one equal to it and one a coin above. Many
    // expected balances below are worked out from these numbers, so a changed price changes them
    // too.
    std::vector<Catalogue> tables_{{"Retro", 40}, {"Booth", 100}, {"Marble", 101}};
    std::vector<Catalogue> decorations_{{"Plant", 30}, {"Clock", 20}, {"Jukebox", 500}};
    std::vector<Catalogue> floors_{{"Checker", 50}, {"Rug", 200}};

    // Not owned. It points into the loaded scene, so it has to be fetched again after a reload.
    ShopManager* shop_ = nullptr;
};

TEST_F(ShopManagerTest, StartShowsTheBalanceAndOnlyWhatTheBalanceCovers) {
    // With 100 coins the Jukebox at 500 and the Rug at 200 are out of reach, while the Checker
    // floor at 50 is not.
    start(withCoins(100));
    EXPECT_EQ(shop_->CurrentCurrency, 100);
    EXPECT_EQ(shop_->ShopCurrencyText->text(), "100");
    EXPECT_TRUE(harness_.log().contains("called"));
    EXPECT_TRUE(shop_->TableButtons[0]->interactable());
    EXPECT_TRUE(shop_->TableButtons[1]->interactable()) << "priced exactly the balance";
    EXPECT_FALSE(shop_->TableButtons[2]->interactable()) << "one coin more than the balance";
    EXPECT_FALSE(shop_->DecorationsButtons[2]->interactable());
    EXPECT_TRUE(shop_->FloorsButtons[0]->interactable());
    EXPECT_FALSE(shop_->FloorsButtons[1]->interactable());
    EXPECT_TRUE(harness_.log().contains("price"));
}

TEST_F(ShopManagerTest, AnOwnedItemPricedAboveTheBalanceKeepsItsButtonState) {
    SaveObject saved = withCoins(100);
    // The Marble costs 101, one more than the balance, so only its being owned can keep the button
    // enabled.
    saved.Tables[2] = true;
    start(saved);
    EXPECT_TRUE(shop_->TableButtons[2]->interactable()) << "owned tables stay placeable";
    // Switched off by hand to show that UpdateButtons() leaves such a button alone in both
    // directions: it does not disable it after the start, nor enable it here.
    shop_->TableButtons[2]->setInteractable(false);
    shop_->UpdateButtons();
    EXPECT_FALSE(shop_->TableButtons[2]->interactable());
}

TEST_F(ShopManagerTest, ButtonStatesFollowTheBalanceAtThePriceBoundary) {
    start(withCoins(0));
    struct Case {
        std::int32_t balance;
        bool booth;   // priced 100
        bool marble;  // priced 101
    };
    // The balance climbs past both prices and then drops to 0, so the same buttons have to be
    // switched on and off again within one scene.
    for (const Case c :
         {Case{99, false, false}, Case{100, true, false}, Case{101, true, true}, Case{0, false, false}}) {
        record().PlayerCurrency = c.balance;
        shop_->UpdateButtons();
        EXPECT_EQ(shop_->CurrentCurrency, c.balance);
        EXPECT_EQ(shop_->TableButtons[1]->interactable(), c.booth) << c.balance;
        EXPECT_EQ(shop_->TableButtons[2]->interactable(), c.marble) << c.balance;
    }
}

TEST_F(ShopManagerTest, BuyingATablePaysPlacesAndSaves) {
    start(withCoins(100));
    // Created after start(), so the save made there is not counted.
    SaveWriteCounter writes(SaveManager::FolderPath());
    shop_->TableButtons[0]->click();

    EXPECT_EQ(shop_->CurrentCurrency, 60);
    EXPECT_EQ(shop_->ShopCurrencyText->text(), "60");
    // The kitchen's holder must show the new balance as well, or a later save from it could bring
    // the old 100 coins back.
    EXPECT_EQ(shop_->saveTest->SaveObject().PlayerCurrency, 60);
    EXPECT_TRUE(shop_->TableItems[0].sold);
    EXPECT_TRUE(shop_->TableItems[0].CurrentlyUsed);
    EXPECT_TRUE(visible("RetroModel"));
    EXPECT_FALSE(visible("BoothModel"));
    EXPECT_FALSE(visible("MessyDinerTables"));
    EXPECT_FALSE(visible("DefaultTables"));
    EXPECT_FALSE(priceTagShown(shop_->TableButtons[0]));
    EXPECT_TRUE(played(1));
    // Two haptics for one press of a table. The test of the table in use expects the same two
    // without a purchase, so they do not depend on paying.
    EXPECT_EQ(haptics(), (std::vector{HapticEffect::SoftImpact, HapticEffect::SoftImpact}));
    // 60 coins no longer cover the 100 of the booth.
    EXPECT_FALSE(shop_->TableButtons[1]->interactable());

    const SaveObject file = savedFile();
    EXPECT_EQ(file.PlayerCurrency, 60);
    EXPECT_EQ(file.Tables, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(file.CurrentlyUsedTables, (std::vector<bool>{true, false, false}));
    // The purchase, the placing and the balance are one save, whatever the holders.
    EXPECT_EQ(writes.saves(), 1);
}

TEST_F(ShopManagerTest, PlacingAnOwnedTableCostsNothingAndTheTableInUseChangesNothing) {
    SaveObject saved = withCoins(100);
    saved.Tables = {true, true, false};
    // The Booth is in use and the Retro is only owned. Pressing the Retro must move the single
    // true flag from index 1 to index 0.
    saved.CurrentlyUsedTables = {false, true, false};
    start(saved);
    EXPECT_TRUE(visible("BoothModel"));
    EXPECT_FALSE(visible("RetroModel"));

    shop_->TableButtons[0]->click();
    EXPECT_TRUE(visible("RetroModel"));
    EXPECT_FALSE(visible("BoothModel"));
    EXPECT_EQ(shop_->CurrentCurrency, 100);
    EXPECT_EQ(savedFile().CurrentlyUsedTables, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(savedFile().PlayerCurrency, 100);

    SaveWriteCounter writes(SaveManager::FolderPath());
    // Forgets the haptics of the first press, so the two expected below belong to the second press
    // alone.
    harness_.devices.haptics.clear();
    shop_->TableButtons[0]->click();
    EXPECT_EQ(haptics(), (std::vector{HapticEffect::SoftImpact, HapticEffect::SoftImpact}));
    // The Retro is already in place, so the press is felt but nothing is written.
    EXPECT_EQ(writes.saves(), 0);
    EXPECT_TRUE(visible("RetroModel"));
}

TEST_F(ShopManagerTest, BoughtDecorationsAndFloorsStayShown) {
    start(withCoins(500));
    shop_->DecorationsButtons[0]->click();
    shop_->DecorationsButtons[1]->click();
    shop_->FloorsButtons[0]->click();
    // Decorations and floors add up, unlike tables, where placing one hides the other. The balance
    // is 500 - 30 - 20 - 50 = 400.
    EXPECT_TRUE(visible("PlantModel"));
    EXPECT_TRUE(visible("ClockModel"));
    EXPECT_TRUE(visible("CheckerModel"));
    EXPECT_FALSE(visible("BareWall"));
    EXPECT_EQ(shop_->CurrentCurrency, 400);
    EXPECT_EQ(haptics().size(), 3u) << "one haptic a press for decorations and floors";
    EXPECT_EQ(savedFile().Decorations, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(savedFile().Floors, (std::vector<bool>{true, false}));

    // Pressing an owned decoration again pays nothing.
    shop_->DecorationsButtons[0]->click();
    EXPECT_EQ(shop_->CurrentCurrency, 400);
}

TEST_F(ShopManagerTest, TheNextStartShowsWhatWasBought) {
    start(withCoins(500));
    shop_->TableButtons[1]->click();
    shop_->DecorationsButtons[0]->click();
    // The harness still has build() registered under this index, so the reload makes a new shop
    // from the initial record. The 370 coins below (500 - 100 - 30) can therefore only come from
    // the file.
    harness_.runtime().sceneManager().loadScene(kStoreIndex);
    // The requested load is carried out while the runtime steps, so the new shop is looked up only
    // afterwards.
    harness_.step(2);
    shop_ = harness_.scene().find("ShopManager")->getComponent<ShopManager>();

    EXPECT_EQ(shop_->CurrentCurrency, 370);
    EXPECT_TRUE(visible("BoothModel"));
    EXPECT_TRUE(visible("PlantModel"));
    EXPECT_FALSE(visible("MessyDinerTables"));
    EXPECT_FALSE(visible("DefaultTables"));
    EXPECT_FALSE(visible("BareWall"));
    EXPECT_FALSE(priceTagShown(shop_->TableButtons[1]));
    EXPECT_TRUE(priceTagShown(shop_->TableButtons[0]));
}

TEST_F(ShopManagerTest, ANonInteractableButtonDoesNothing) {
    start(withCoins(10));
    // Calls the handlers directly instead of clicking, so that the refusal has to come from the
    // shop itself. The prices 100, 500 and 200 are all above the 10 coins.
    shop_->OnClick_TableItem(*shop_->TableButtons[1]);
    shop_->OnClick_DecorationItem(*shop_->DecorationsButtons[2]);
    shop_->OnClick_FloorItem(*shop_->FloorsButtons[1]);
    EXPECT_TRUE(haptics().empty());
    EXPECT_FALSE(shop_->TableItems[1].sold);
    EXPECT_EQ(shop_->CurrentCurrency, 10);
}

TEST_F(ShopManagerTest, AButtonWhoseNameMatchesNoItemActsOnItemZero) {
    start(withCoins(100));
    shop_->TableButtons[1]->gameObject().setName("NoSuchTable");
    shop_->DecorationsButtons[2]->gameObject().setName("retro");
    EXPECT_EQ(shop_->GetByName_TableItem("NoSuchTable"), 0);
    EXPECT_EQ(shop_->GetByName_DecorationItem("plant"), 0) << "names match exactly";
    EXPECT_EQ(shop_->GetByName_FloorItem("Rug"), 1);

    // This is the Booth's button under an unknown name, so the shop falls back to item 0: the
    // Retro is bought and 100 - 40 leaves 60.
    shop_->OnClick_TableItem(*shop_->TableButtons[1]);
    EXPECT_TRUE(shop_->TableItems[0].sold);
    EXPECT_FALSE(shop_->TableItems[1].sold);
    EXPECT_EQ(shop_->CurrentCurrency, 60);
}

TEST_F(ShopManagerTest, AnIndexOutsideTheCatalogueIsRefusedWithAWarning) {
    start(withCoins(100));
    // The indices lie far past the end, below zero and exactly one past the last of the two
    // floors. Each call adds one warning, which makes the three lines counted below.
    shop_->Buy_TableItem(7);
    shop_->Buy_DecorationItem(-1);
    shop_->Show_FloorItemModel(2);
    EXPECT_EQ(engine::testing::countLinesContaining(harness_.log(), "ShopManager: no table item 7"), 1);
    EXPECT_EQ(engine::testing::countLinesContaining(harness_.log(), "ShopManager: no "), 3);
    EXPECT_EQ(shop_->CurrentCurrency, 100);
}

// What a saved number of paid customers leads to: whether the clean diner is there from the start,
// and whether it is there once the delay has passed.
struct RevealCase {
    std::int32_t paidCustomers;
    bool cleanAtOnce;
    bool cleanAfterTwoSeconds;
};

class ShopRevealTest : public ShopManagerTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(ShopRevealTest, TheDinerFollowsThePaidCustomerCount) {
    SaveObject saved = withCoins(0);
    saved.NumberOfInitialCustomers = GetParam().paidCustomers;
    start(saved);
    EXPECT_EQ(visible("SimpleDiner"), GetParam().cleanAtOnce);
    EXPECT_EQ(visible("MessyDiner"), !GetParam().cleanAtOnce);
    // Stops 0.05 s short of the delay; the next step of 0.1 s ends 0.05 s past it.
    harness_.stepSeconds(ShopManager::kRevealDelaySeconds - 0.05);
    EXPECT_EQ(visible("SimpleDiner"), GetParam().cleanAtOnce) << "not before two seconds";
    harness_.stepSeconds(0.1);
    EXPECT_EQ(visible("SimpleDiner"), GetParam().cleanAfterTwoSeconds);
    EXPECT_EQ(visible("MessyDiner"), !GetParam().cleanAfterTwoSeconds);
    // True only when the change happens while the player watches, which is the case of 3
    // customers. With 4 or more the diner is clean from the start, so there is neither confetti
    // nor sound.
    const bool revealed = GetParam().cleanAfterTwoSeconds && !GetParam().cleanAtOnce;
    EXPECT_EQ(shop_->ConfettiVFX->isPlaying(), revealed);
    EXPECT_EQ(played(0), revealed);
}

// The counts sit on both sides of 3, the one value that triggers the delayed reveal. The count
// also names each case, as in "Paid3".
INSTANTIATE_TEST_SUITE_P(Counts, ShopRevealTest,
                         ::testing::Values(RevealCase{2, false, false}, RevealCase{3, false, true},
                                           RevealCase{4, true, true}, RevealCase{5, true, true}),
                         [](const auto& info) { return "Paid" + std::to_string(info.param.paidCustomers); });

TEST_F(ShopManagerTest, SavedListsOfOtherLengthsAreReadUpToTheShorterAndPaddedOnTheNextSave) {
    SaveObject saved = withCoins(100);
    saved.Tables = {false, true};
    // Five flags for three tables: the first three are used, and the other two must still be in
    // the file after the next save.
    saved.CurrentlyUsedTables = {false, true, false, true, true};
    saved.Decorations = {};
    saved.Floors = {true, false, true, true};
    start(saved);
    EXPECT_TRUE(shop_->TableItems[1].sold);
    EXPECT_TRUE(shop_->TableItems[1].CurrentlyUsed);
    EXPECT_TRUE(visible("BoothModel"));
    EXPECT_TRUE(shop_->FloorsItems[0].sold);
    EXPECT_FALSE(shop_->FloorsItems[1].sold);

    // Buying a decoration saves the whole record, so the table list is padded from two entries to
    // three as well, although no table was touched.
    shop_->DecorationsButtons[1]->click();
    const SaveObject file = savedFile();
    EXPECT_EQ(file.Tables, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(file.Decorations, (std::vector<bool>{false, true, false}));
    // Entries past the catalogue are not the shop's to drop.
    EXPECT_EQ(file.Floors, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(file.CurrentlyUsedTables.size(), 5u);
}

TEST_F(ShopManagerTest, PayingSaturatesAtTheThirtyTwoBitLimits) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    start(withCoins(kMax - 5));
    // The argument is subtracted, so a negative one adds coins: kMax - 5 + 10 would pass the upper
    // limit and stops at kMax.
    shop_->UpdateCurrencyValue(-10);
    EXPECT_EQ(shop_->CurrentCurrency, kMax);
    EXPECT_EQ(savedFile().PlayerCurrency, kMax);
    record().PlayerCurrency = kMin + 5;
    // Takes the balance just written to the record over into the shop, so that the next payment
    // starts from kMin + 5.
    shop_->UpdateButtons();
    shop_->UpdateCurrencyValue(kMax);
    EXPECT_EQ(shop_->CurrentCurrency, kMin);
    // kMin - kMin is exactly 0. Negating the argument first would not do, since kMin has no
    // positive counterpart in 32 bits.
    shop_->UpdateCurrencyValue(kMin);
    EXPECT_EQ(shop_->CurrentCurrency, 0);
}

TEST_F(ShopManagerTest, TheStorePanelSlidesInHalfASecondAndALaterSlideWins) {
    start(withCoins(0));
    engine::RectTransform& panel = *shop_->StorePanel;
    shop_->CloseStoreUI();
    // Half of the slide: the panel must be strictly between its two ends, so a jump at either
    // moment fails.
    harness_.stepSeconds(0.25);
    const float halfway = panel.anchoredPosition().y;
    EXPECT_LT(halfway, ShopManager::kStorePanelOpenY);
    EXPECT_GT(halfway, ShopManager::kStorePanelClosedY);
    harness_.stepSeconds(0.25);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, ShopManager::kStorePanelClosedY);

    shop_->OpenStoreUI();
    harness_.stepSeconds(0.2);
    shop_->CloseStoreUI();
    // Longer than both the 0.3 s left of the opening slide and the full 0.5 s of the closing one,
    // so the panel is at rest when it is checked.
    harness_.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, ShopManager::kStorePanelClosedY);
}

TEST_F(ShopManagerTest, TheBackButtonLoadsTheKitchen) {
    // A stand-alone scene with one object is enough, as only the name of the loaded scene is
    // checked. It is registered before the press that asks for it.
    harness_.runtime().sceneManager().registerScene(
        "KitchenScene", 0, [](engine::Scene& scene) { scene.createObject("Kitchen"); });
    start(withCoins(0));
    shop_->Onclick_BackButton();
    harness_.step();
    EXPECT_EQ(harness_.scene().name(), "KitchenScene");
    EXPECT_EQ(haptics(), std::vector{HapticEffect::SoftImpact});
}

TEST_F(ShopManagerTest, TheFirstStartWritesTheStoreRecordBeforeAnyLoad) {
    // Loads without start(), which would have written a file first. The file read below therefore
    // comes from the scene itself, and the absent log message shows that the write came before the
    // read.
    harness_.load([this](engine::Scene& scene) { build(scene); }, "StoreScene", kStoreIndex);
    EXPECT_EQ(savedFile(), initialRecord());
    EXPECT_FALSE(harness_.log().contains("File doen't exit !"));
}

}  // namespace
}  // namespace game
