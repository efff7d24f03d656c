/*
 * Plays the kitchen from the payout onwards, through taps on its buttons and events pushed into
 * the fake advertising device, and checks the texts, the saved record and the scene that follows.
 * The saved record is the main input: a test writes it first and starts the runtime afterwards, so
 * that the kitchen comes up with those coins and customers. Taps are checked at once for what they
 * pay and after some stepped time for what they animate.
 */
#include <gtest/gtest.h>

#include "kitchen/camera_poses.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/syrup.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "progress/save_manager.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "scenes/store_scene.hpp"
#include "services/ads_manager.hpp"
#include "shop/shop_manager.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/payout_access.hpp"
#include "tests/support/scene_test.hpp"

namespace game {
namespace {

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;

// The kitchen scene as built for the game, at the payout of a plate with three right items.
class KitchenPayoutTest : public engine::testing::SceneTest<testing::GameHarness> {
protected:
    KitchenPayoutTest() {
        // The UI system and the registered scenes have to be in place before the runtime is
        // started, since the kitchen is started by its name.
        ui_ = &harness_.runtime().addSystem(std::make_unique<engine::UiSystem>(harness_.runtime()));
        registerGameScenes(harness_.runtime().sceneManager());
    }

    // Saves before starting, so the kitchen loads the given values, and sets the level pointer,
    // which is null until then. A failed ASSERT here leaves only this helper, not the test that
    // called it.
    void start(std::int32_t coins, std::int32_t paidCustomers) {
        SaveObject saved = KitchenInitialRecord();
        saved.PlayerCurrency = coins;
        saved.NumberOfInitialCustomers = paidCustomers;
        SaveManager::save(saved);
        ASSERT_TRUE(harness_.runtime().start(kKitchenSceneName));
        harness_.step();
        level_ = PancakeLevelManager::Instance.get();
        ASSERT_NE(level_, nullptr);
    }

    // Sets the number of right items directly, so that no plate has to be cooked and judged before
    // the payout opens.
    void showPayout(std::int32_t rightItems) {
        PayoutTestAccess::setCorrectItems(*level_, rightItems);
        level_->EnableCollectCanvas();
    }

    // Queues the event and updates the fake device at once with no time passing, so the effects
    // can be checked on the next line without stepping the game.
    void deliver(AdEvent event) {
        harness_.devices.ads.push(std::move(event));
        harness_.devices.ads.update(0.0);
    }

    engine::UiSystem* ui_ = nullptr;
    PancakeLevelManager* level_ = nullptr;
};

TEST_F(KitchenPayoutTest, TheScreenShowsThePayoutAndTheTriplePromiseAndCollectPaysIt) {
    start(30, 0);
    showPayout(3);
    EXPECT_TRUE(visible("CollectCanvas"));
    EXPECT_EQ(level_->EarnedCoinsValue->text(), "100");
    EXPECT_EQ(level_->TripleCoinsText->text(), "Triple: 300");
    tap("CollectButton");
    // Three right items pay 100, so 30 + 100 = 130. The text, the coins and the customer count
    // change with the tap; the canvas is given 0.4 seconds to go.
    EXPECT_EQ(level_->Coinstext->text(), "130");
    EXPECT_EQ(SaveManager::Load().PlayerCurrency, 130);
    EXPECT_EQ(SaveManager::Load().NumberOfInitialCustomers, 1);
    harness_.stepSeconds(0.4);
    EXPECT_FALSE(visible("CollectCanvas"));
    EXPECT_TRUE(harness_.log().contains("NextCustomer"));
}

// Hot sauce with one right item pays nothing: no advertisement is offered for it, and Collect goes on.
TEST_F(KitchenPayoutTest, APayoutOfNothingOffersNoTripleAndCollectGoesOn) {
    start(30, 0);
    // Children of the stage that have no Syrup component are passed over, and the assertion after
    // the loop stops the test if no hot sauce was found.
    for (engine::Transform* bottle : level_->SyrupStage->transform().children()) {
        if (Syrup* syrup = bottle->gameObject().getComponent<Syrup>(); syrup && syrup->IsHotSauce) {
            level_->CurrentSyrup = syrup;
        }
    }
    ASSERT_TRUE(level_->CurrentSyrup && level_->CurrentSyrup->IsHotSauce);
    showPayout(1);
    EXPECT_EQ(level_->EarnedCoinsValue->text(), "0");
    EXPECT_FALSE(visible("TripleButton"));
    EXPECT_TRUE(visible("CollectButton"));
    tap("CollectButton");
    EXPECT_EQ(SaveManager::Load().NumberOfInitialCustomers, 1);
    harness_.stepSeconds(0.4);
    EXPECT_TRUE(harness_.log().contains("NextCustomer"));

    // Without the hot sauce two right items are worth coins again, which shows that the button
    // hidden by the empty payout is brought back on the same canvas.
    level_->CurrentSyrup = nullptr;
    showPayout(2);
    EXPECT_TRUE(visible("TripleButton")) << "offered again for a payout worth tripling";
}

TEST_F(KitchenPayoutTest, TheTripleButtonsAdvertisementPaysThreeTimesThePayout) {
    start(30, 0);
    // The service is initialised and its rewarded unit marked ready before the tap, so that the
    // tap has an advertisement to show.
    deliver(AdEvent(AdEventType::Initialized));
    const std::string unit = AdsManager::ins->Android_rewarded;
    harness_.devices.ads.setReady(AdFormat::Rewarded, unit, true);
    showPayout(2);
    tap("TripleButton");
    EXPECT_EQ(harness_.devices.ads.count("show", AdFormat::Rewarded, unit), 1);
    deliver(AdEvent(AdEventType::RewardReceived, AdFormat::Rewarded, unit));
    EXPECT_EQ(SaveManager::Load().PlayerCurrency, 30 + 3 * 75);
    // This path leaves the customer count at 0, whereas Collect raises it to 1.
    EXPECT_EQ(SaveManager::Load().NumberOfInitialCustomers, 0);
    EXPECT_FALSE(visible("CollectCanvas"));
    EXPECT_TRUE(harness_.log().contains("NextCustomer"));
}

TEST_F(KitchenPayoutTest, TheVipRewardOpensTheKitchen) {
    start(0, 0);
    deliver(AdEvent(AdEventType::Initialized));
    const std::string unit = AdsManager::ins->Android_rewarded;
    harness_.devices.ads.setReady(AdFormat::Rewarded, unit, true);
    // The event below carries only the format and the unit, so the type given here is what tells
    // this reward from the tripled payout.
    AdsManager::ins->ShowRewardedAd(RewardType::VipCustomer);
    deliver(AdEvent(AdEventType::RewardReceived, AdFormat::Rewarded, unit));
    harness_.stepSeconds(0.3);
    EXPECT_NEAR(level_->Camera->transform().position().x, CameraPoses::KitchenEntryX, 1e-4f);
}

TEST_F(KitchenPayoutTest, TheThirdPayoutOffersTheUpgradeAndItsClaimOpensTheRevealInTheStore) {
    // Two customers are already counted, so the Collect below makes it three and the upgrade panel
    // comes up.
    start(0, 2);
    showPayout(1);
    tap("CollectButton");
    EXPECT_TRUE(visible("UpgradeDinerStore"));
    EXPECT_FALSE(visible("CustomerScene"));
    tap("ClaimButton");
    harness_.step();
    EXPECT_EQ(harness_.scene().name(), kStoreSceneName);
    EXPECT_TRUE(visible("MessyDiner"));
    harness_.stepSeconds(2.0);
    EXPECT_TRUE(visible("SimpleDiner"));
    EXPECT_FALSE(visible("MessyDiner"));
}

TEST_F(KitchenPayoutTest, TheShopButtonOpensTheStoreScene) {
    start(0, 0);
    tap("StoreButton");
    harness_.step();
    EXPECT_EQ(harness_.scene().name(), kStoreSceneName);
}

TEST_F(KitchenPayoutTest, ReloadToStoreOpensTheStorePartWithItsShopStarted) {
    SaveObject saved = KitchenInitialRecord();
    saved.PlayerCurrency = 500;
    saved.Tables[1] = true;
    saved.CurrentlyUsedTables[1] = true;
    SaveManager::save(saved);
    // The flag is set before the runtime starts, because the kitchen reads it while starting.
    harness_.preferences->setInt(PancakeLevelManager::kReloadToStoreKey, 1);
    ASSERT_TRUE(harness_.runtime().start(kKitchenSceneName));
    harness_.step();
    level_ = PancakeLevelManager::Instance.get();
    EXPECT_FALSE(visible("Scene1"));
    EXPECT_TRUE(visible("Scene2"));
    EXPECT_TRUE(visible("WoodTablesModel"));
    EXPECT_EQ(level_->ShopCurrencyText->text(), "500");
    ASSERT_TRUE(level_->shopManager);
    EXPECT_EQ(level_->shopManager->CurrentCurrency, 500);
    tap("ChromeTables");
    // The chrome tables cost 150, so 500 becomes 350.
    EXPECT_EQ(SaveManager::Load().PlayerCurrency, 350);
    tap("BackButton");
    harness_.step();
    EXPECT_TRUE(visible("Scene1"));
    EXPECT_EQ(PancakeLevelManager::Instance->Coinstext->text(), "350");
}

TEST_F(KitchenPayoutTest, APayoutRefreshesTheStorePartsButtons) {
    start(100, 0);
    ShopManager& shop = *level_->shopManager;
    shop.UpdateButtons();
    EXPECT_FALSE(shop.TableButtons[0]->interactable()) << "the chrome tables cost 150";
    // The price is 150, so the payout has to add at least 50 to the 100 coins. The test doesn't
    // call UpdateButtons again, so a changed button means that collecting refreshed it.
    showPayout(1);
    level_->OnClickCollectButton(true);
    EXPECT_TRUE(shop.TableButtons[0]->interactable());
}

}  // namespace
}  // namespace game
