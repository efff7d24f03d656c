/*
 * Checks what a finished plate pays and what the payout then changes: the saved balance, the paid
 * customer count, effects, sound, haptics, the shop and the call for the next customer. Fixture
 * tests begin with start, which writes a save record and loads a kitchen scene built in code. Most
 * then use serve to set up a plate and open the payout screen, and finish by collecting or by
 * taking the triple path. Results are read back from the save, the visible objects, the sound
 * source, the haptics device and the log. Delays are checked by stepping the harness to just
 * before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include <limits>

#include "customers/customers_manager.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/render/animator.hpp"
#include "progress/save_manager.hpp"
#include "services/ads_manager.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "shop/shop_manager.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/payout_access.hpp"
#include "tests/support/save_write_counter.hpp"
#include "tests/support/scene_test.hpp"

namespace game {
namespace {

using engine::HapticEffect;
using testing::SaveWriteCounter;

// Both table lists get one entry because the shop built below has one table; another table there
// needs another entry here.
SaveObject savedRecord(std::int32_t coins, std::int32_t paidCustomers) {
    SaveObject record;
    record.PlayerCurrency = coins;
    record.NumberOfInitialCustomers = paidCustomers;
    record.Tables.assign(1, false);
    record.CurrentlyUsedTables.assign(1, false);
    record.CanPlayMusic = true;
    record.CanPlaySFX = true;
    return record;
}

// The counter at the end of a customer: the controller with its payout screen, upgrade panel and effects,
// a line of two customers, the two holders, sound, haptics, the advertisement manager on a scripted
// network, a syrup bottle and a topping shaker, and a shop with one table priced 150.
class PayoutTest : public engine::testing::SceneTest<testing::GameHarness> {
protected:
    // Must run before any other helper, since the pointers they use are filled while the scene is
    // built. The function returns void because ASSERT_NE does not compile in a function that
    // returns a value.
    void start(std::int32_t coins, std::int32_t paidCustomers) {
        // The record goes to the save before the scene loads, so the objects created next find
        // these coins and this count instead of an older save.
        SaveManager::save(savedRecord(coins, paidCustomers));
        harness_.load([this](engine::Scene& scene) { build(scene); }, "KitchenScene", 0);
        level_ = PancakeLevelManager::Instance.get();
        ASSERT_NE(level_, nullptr);
    }

    // Creates and wires everything by hand. The names given to objects matter, because the tests
    // later ask visible() for them by the same strings.
    void build(engine::Scene& scene) {
        // The kitchen and store holders are separate components. The tests expect a payout to
        // reach both as one record with a single write.
        SaveTest& kitchen = scene.createObject("SaveTest").addComponent<SaveTest>();
        SaveTest& store = scene.createObject("StoreSaveTest").addComponent<SaveTest>();
        scene.createObject("HapticsManager").addComponent<HapticsManager>();
        SFXManager& sfx = scene.createObject("SFXManager").addComponent<SFXManager>();
        sfx.SaveTest = kitchen;
        sfx.AudioSource = harness_.audio->createSource();
        sfx.MusicAudioSource = harness_.audio->createSource();
        // Clips are looked up by index, and the tests listen for 2 and 9, so the list must reach
        // at least that far. Each clip is a separate object, which lets playing() tell them apart.
        for (int i = 0; i < 11; ++i) {
            sfx.AudioClips2.push_back(
                engine::AudioClip::fromFloat("clip" + std::to_string(i), std::vector<float>(44100, 0.1f)));
        }
        scene.createObject("AdsManager").addComponent<AdsManager>();

        PancakeLevelManager& m =
            scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
        m.SaveTest = kitchen;
        m.StoreSaveTest = store;
        // Creates an object in the wanted starting state and returns a reference ready to be
        // stored in a controller field.
        const auto object = [&](const char* name, bool active = true) {
            engine::GameObject& o = scene.createObject(name);
            o.setActive(active);
            return engine::Ref<engine::GameObject>(o);
        };
        // The payout screen starts hidden, so seeing it later proves that the controller opened
        // it.
        m.CollectCanvas = object("CollectCanvas", false);
        m.CollectButtons = m.CollectCanvas->addComponent<engine::CanvasGroup>();
        collect_ = &scene.createObject("CollectButton", &m.CollectCanvas->transform())
                        .addComponent<engine::Button>();
        // The listener keeps a reference to the controller, which lives in the same scene as the
        // button. Tests press through click() when the button's own state matters, and call the
        // handler directly otherwise.
        collect_->addListener([&m] { m.OnClickCollectButton(true); });
        m.EarnedCoinsValue = scene.createObject("EarnedCoinsValue").addComponent<engine::RichText>();
        m.TripleCoinsText = scene.createObject("TripleCoinsText").addComponent<engine::Text>();
        m.Coinstext = scene.createObject("Coinstext").addComponent<engine::Text>();
        m.ShopCurrencyText = scene.createObject("ShopCurrencyText").addComponent<engine::Text>();
        m.UpgradeDinerStore = object("UpgradeDinerStore", false);
        m.environment = object("environment");
        m.Plate = object("Plate");
        m.CustomerScene = object("CustomerScene");
        m.ResultCanvas = object("ResultCanvas");
        m.OrderCanvas = object("OrderCanvas", false);
        m.SyrupStage = object("SyrupStage", false);
        m.SweetsStage = object("SweetsStage", false);
        // With playOnAwake off, an effect that is found playing was started by the code under test
        // or by the test itself.
        for (auto* effect : {&m.StarField, &m.ConfettiShower, &m.HeartStream, &m.DollarBlast}) {
            *effect = scene.createObject("Effect").addComponent<engine::ParticleSystem>();
            (*effect)->settings().playOnAwake = false;
        }

        // Positions, animators and customers are parallel lists: entry i of each belongs to the
        // same customer. The front entry is the one serve tags.
        CustomersManager& line = scene.createObject("CustomersManager").addComponent<CustomersManager>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& place = scene.createObject("Place" + std::to_string(i));
            place.transform().setPosition({static_cast<float>(i), 0.0f, -2.0f});
            line.QueuePositions.emplace_back(place);
            engine::GameObject& figure = scene.createObject("Customer" + std::to_string(i));
            line.CustomerAnimators.emplace_back(figure.addComponent<engine::Animator>());
            line.Customers.emplace_back(figure);
        }
        line.ExitPos = object("ExitPos");
        m.CustomersManager = line;

        syrup_ = &scene.createObject("Bottle").addComponent<Syrup>();
        sweeter_ = &scene.createObject("Shaker").addComponent<Sweeter>();

        // The item and its button are both entry 0 of their lists, matching entry 0 of the saved
        // table lists.
        ShopManager& shop = scene.createObject("ShopManager").addComponent<ShopManager>();
        shop.StoreSaveTest = store;
        shop.saveTest = kitchen;
        ShopManager::ShopItem booth;
        booth.name = "Booth";
        booth.price = 150;
        shop.TableItems.push_back(booth);
        tableButton_ = &scene.createObject("Booth").addComponent<engine::Button>();
        shop.TableButtons.emplace_back(*tableButton_);
        m.shopManager = shop;
    }

    // The payout screen for this plate.
    void serve(std::int32_t rightItems, bool specialSyrup = false, bool specialTopping = false,
               bool hotSauce = false, bool vip = false) {
        // The number of right items is set directly, so no cooking has to be played through. Every
        // flag is written on each call, including the false ones and the plain tag, so nothing
        // leaks from one plate to the next when a test serves several.
        PayoutTestAccess::setCorrectItems(*level_, rightItems);
        syrup_->IsSpecialSyrup = specialSyrup;
        syrup_->IsHotSauce = hotSauce;
        sweeter_->IsSpecialSweeter = specialTopping;
        level_->CurrentSyrup = syrup_;
        level_->CurrentSweeter = sweeter_;
        level_->CustomersManager->Customers.front()->setTag(vip ? CustomersManager::kVipTag : "Untagged");
        level_->EnableCollectCanvas();
    }

    std::string shown() { return level_->EarnedCoinsValue->text(); }
    // Reads the stored record rather than a holder's copy, so a check on it also proves that the
    // payout was saved.
    SaveObject file() { return SaveManager::Load(); }
    // Both conditions are needed: a stopped source can still hold its last clip, and a running one
    // may be playing another.
    bool playing(int clip) {
        const engine::AudioSource& source = SFXManager::Instance->AudioSource;
        return source.isPlaying() && source.clip().sameAs(SFXManager::Instance->AudioClips2[clip]);
    }
    // The log accumulates through a test, so this is a running total and not the calls since the
    // last check.
    int nextCustomerCalls() { return harness_.log().count("NextCustomer"); }

    // These pointers own nothing. They refer to components of the loaded scene and are null until
    // start has run.
    PancakeLevelManager* level_ = nullptr;
    Syrup* syrup_ = nullptr;
    Sweeter* sweeter_ = nullptr;
    engine::Button* collect_ = nullptr;
    engine::Button* tableButton_ = nullptr;
};

TEST_F(PayoutTest, PayoutTable) {
    // Starting at 10 paid customers keeps the count past 3 during the nine payouts, so the upgrade
    // panel never interferes.
    start(1000, 10);
    struct Case {
        const char* what;
        std::int32_t rightItems;
        bool specialSyrup, specialTopping, hotSauce, vip;
        const char* shown;
        const char* triple;
    };
    // One, two and three right items pay 50, 75 and 100. Special syrup and topping together add
    // 100, and hot sauce takes off 50 but never goes below zero: 75 - 50 = 25, while 50 - 50 and 0
    // - 50 both give 0. The VIP doubling comes last, after the extras: (75 + 100) * 2 = 350, not
    // 75 * 2 + 100 = 250.
    const Case cases[] = {
        {"one right", 1, false, false, false, false, "50", "Triple: 150"},
        {"two right", 2, false, false, false, false, "75", "Triple: 225"},
        {"three right", 3, false, false, false, false, "100", "Triple: 300"},
        {"three right for a VIP", 3, false, false, false, true, "200", "Triple: 600"},
        {"special syrup and topping with a wrong flip", 2, true, true, false, false, "175", "Triple: 525"},
        {"the same for a VIP", 2, true, true, false, true, "350", "Triple: 1050"},
        {"hot sauce with the flip and the topping right", 2, false, false, true, false, "25", "Triple: 75"},
        {"hot sauce with one right item", 1, false, false, true, false, "0", "Triple: 0"},
        {"hot sauce alone", 0, false, false, true, false, "0", "Triple: 0"},
    };
    for (const Case& c : cases) {
        // The balance carries over from case to case, so each payment is measured as a difference.
        const std::int32_t before = file().PlayerCurrency;
        serve(c.rightItems, c.specialSyrup, c.specialTopping, c.hotSauce, c.vip);
        EXPECT_TRUE(visible("CollectCanvas")) << c.what;
        EXPECT_EQ(shown(), c.shown) << c.what;
        EXPECT_EQ(level_->TripleCoinsText->text(), c.triple) << c.what;
        level_->OnClickCollectButton(true);
        EXPECT_EQ(std::to_string(file().PlayerCurrency - before), c.shown)
            << c.what << ": collect pays what it showed";
    }
}

TEST_F(PayoutTest, AnEmptySyrupOrShakerPaysByTheCountAlone) {
    start(0, 0);
    // CurrentSyrup and CurrentSweeter are left unset here, unlike in serve, so the payout must
    // cope with both being empty.
    PayoutTestAccess::setCorrectItems(*level_, 2);
    level_->EnableCollectCanvas();
    EXPECT_EQ(shown(), "75");
}

TEST_F(PayoutTest, NoRightItemSkipsTheScreenCountsAndCallsTheNextCustomerAfterAThirdOfASecond) {
    start(120, 0);
    level_->CustomerScene->setActive(false);
    // Created after start, so the save written there is not counted.
    SaveWriteCounter writes(SaveManager::FolderPath());
    const double begin = harness_.time().time();
    // Runs the whole return sequence instead of opening the payout directly, because the skip for
    // zero right items is decided on that path.
    level_->startTask(level_->ReturnToCustomer());
    // The verdicts show at about 3.76 s, the payout 3 s later.
    harness_.stepSeconds(6.8 - (harness_.time().time() - begin));
    EXPECT_FALSE(visible("CollectCanvas"));
    EXPECT_EQ(file().NumberOfInitialCustomers, 1);
    EXPECT_EQ(file().PlayerCurrency, 120);
    EXPECT_EQ(writes.saves(), 1) << "the count and the unchanged balance are one save, whatever the holders";
    EXPECT_FALSE(playing(2));
    EXPECT_FALSE(level_->DollarBlast->isPlaying());
    EXPECT_EQ(nextCustomerCalls(), 0);
    // The call is due near 6.76 + 0.33 = 7.09 s. This step reaches about 7.05 s, still too early,
    // and the next about 7.15 s.
    harness_.stepSeconds(0.25);
    EXPECT_EQ(nextCustomerCalls(), 0);
    harness_.stepSeconds(0.1);
    EXPECT_EQ(nextCustomerCalls(), 1);
}

TEST_F(PayoutTest, CollectWithCashPlaysTheCoinsAndTheDollarBurst) {
    start(0, 0);
    // Both effects are started by hand; otherwise the checks that they have stopped would pass
    // without anything stopping them.
    level_->StarField->play();
    level_->HeartStream->play();
    serve(3);
    collect_->click();
    EXPECT_TRUE(playing(2));
    EXPECT_TRUE(level_->DollarBlast->isPlaying());
    EXPECT_FALSE(level_->StarField->isPlaying());
    EXPECT_FALSE(level_->HeartStream->isPlaying());
    EXPECT_EQ(level_->Coinstext->text(), "100");
    EXPECT_EQ(level_->ShopCurrencyText->text(), "100");
    EXPECT_TRUE(harness_.log().contains("Inter.not ready...")) << "an interstitial was asked for";
    // The screen closes and the next customer is called about a third of a second after
    // collecting, so 0.25 s is too early and 0.35 s is enough.
    harness_.stepSeconds(0.25);
    EXPECT_TRUE(visible("CollectCanvas"));
    harness_.stepSeconds(0.1);
    EXPECT_FALSE(visible("CollectCanvas"));
    EXPECT_EQ(nextCustomerCalls(), 1);
    // The extra second gives the series of haptic pulses time to finish before all six are
    // compared.
    harness_.stepSeconds(1.0);
    EXPECT_EQ(harness_.devices.haptics.effects(), std::vector<HapticEffect>(6, HapticEffect::SoftImpact));
}

TEST_F(PayoutTest, CollectWithoutCashPlaysNeither) {
    start(0, 0);
    serve(1);
    // The argument decides only about the coin sound and the dollar burst here: with false the 50
    // coins are still paid and the next customer still comes.
    level_->OnClickCollectButton(false);
    EXPECT_FALSE(playing(2));
    EXPECT_FALSE(level_->DollarBlast->isPlaying());
    EXPECT_EQ(file().PlayerCurrency, 50);
    harness_.stepSeconds(0.35);
    EXPECT_EQ(nextCustomerCalls(), 1);
}

TEST_F(PayoutTest, ASecondTapOnCollectPaysNothingMore) {
    start(0, 0);
    serve(3);
    collect_->click();
    harness_.step();
    // This press falls inside the closing delay, while the screen is still up. It must neither pay
    // again, nor count the customer twice, nor call a second one.
    collect_->click();
    harness_.stepSeconds(0.5);
    EXPECT_EQ(file().PlayerCurrency, 100);
    EXPECT_EQ(file().NumberOfInitialCustomers, 1);
    EXPECT_EQ(nextCustomerCalls(), 1);
    // The next payout screen takes presses again.
    serve(1);
    collect_->click();
    EXPECT_EQ(file().PlayerCurrency, 150);
}

struct UpgradeCase {
    std::int32_t paidBefore;
    bool upgrade;
};

class PayoutUpgradeTest : public PayoutTest, public ::testing::WithParamInterface<UpgradeCase> {};

// The count is raised first and then compared with 3, so a start of 2 gives 3 and opens the panel.
// On that path the kitchen objects are hidden, clip 9 replaces clip 2, no interstitial is
// requested and no next customer is called.
TEST_P(PayoutUpgradeTest, OnlyThePayoutThatMakesThreeShowsTheUpgrade) {
    start(0, GetParam().paidBefore);
    serve(3);
    level_->OnClickCollectButton(true);
    EXPECT_EQ(file().PlayerCurrency, 100) << "the upgrade payout pays too";
    EXPECT_EQ(file().NumberOfInitialCustomers, GetParam().paidBefore + 1);
    EXPECT_EQ(visible("UpgradeDinerStore"), GetParam().upgrade);
    EXPECT_EQ(!visible("CustomerScene"), GetParam().upgrade);
    EXPECT_EQ(!visible("environment"), GetParam().upgrade);
    EXPECT_EQ(!visible("Plate"), GetParam().upgrade);
    EXPECT_EQ(!visible("ResultCanvas"), GetParam().upgrade);
    EXPECT_EQ(playing(9), GetParam().upgrade);
    EXPECT_EQ(playing(2), !GetParam().upgrade);
    EXPECT_EQ(harness_.log().contains("Inter.not ready..."), !GetParam().upgrade);
    harness_.stepSeconds(2.0);
    EXPECT_EQ(nextCustomerCalls(), GetParam().upgrade ? 0 : 1);
    EXPECT_EQ(visible("CollectCanvas"), false);
}

// The values lie on both sides of the match. Starting from 3 gives 4 and shows nothing, so the
// rule is equality with 3, not at least 3.
INSTANTIATE_TEST_SUITE_P(PaidCustomers, PayoutUpgradeTest,
                         ::testing::Values(UpgradeCase{0, false}, UpgradeCase{1, false}, UpgradeCase{2, true},
                                           UpgradeCase{3, false}, UpgradeCase{7, false}),
                         [](const auto& info) { return "After" + std::to_string(info.param.paidBefore); });

TEST_F(PayoutTest, TheTriplePathPaysThreeTimesTheShownPayoutAndDoesNotCount) {
    // The balance of 40 differs from the payout, which makes a wrong base visible: 40 + 3 * 100 =
    // 340, while tripling the balance would give 120.
    start(40, 2);
    serve(3);
    ASSERT_EQ(shown(), "100");
    SaveWriteCounter writes(SaveManager::FolderPath());
    level_->TripleCashCallback();
    EXPECT_EQ(file().PlayerCurrency, 340) << "three times the payout, not the balance";
    EXPECT_EQ(file().NumberOfInitialCustomers, 2);
    EXPECT_EQ(writes.saves(), 1) << "the holders share one record, written once";
    EXPECT_FALSE(visible("CollectCanvas"));
    EXPECT_EQ(nextCustomerCalls(), 1) << "at once";
    EXPECT_TRUE(level_->DollarBlast->isPlaying());
    EXPECT_FALSE(playing(2));
    EXPECT_FALSE(harness_.log().contains("Inter.not ready..."));
    // Time passes before the check so that delayed pulses, such as those of a normal collect,
    // would be noticed.
    harness_.stepSeconds(1.0);
    EXPECT_TRUE(harness_.devices.haptics.effects().empty());

    // The count is still 2, so the next collected payout is the one that brings the upgrade.
    serve(1);
    level_->OnClickCollectButton(true);
    EXPECT_TRUE(visible("UpgradeDinerStore"));
}

TEST_F(PayoutTest, TheTripleButtonAsksForTheTripleCashAdvertisement) {
    start(0, 0);
    serve(2);
    const std::string rewarded = AdsManager::ins->Android_rewarded;
    // One advertisement is made ready, so the first press shows it and the second finds none.
    harness_.devices.ads.setReady(engine::AdFormat::Rewarded, rewarded, true);
    level_->OnClickCollectAdsButton();
    EXPECT_EQ(harness_.devices.ads.count("show", engine::AdFormat::Rewarded, rewarded), 1);
    EXPECT_EQ(AdsManager::ins->rewardType, RewardType::TripleCash);

    // Without an advertisement the screen stays and collect still works.
    level_->OnClickCollectAdsButton();
    EXPECT_TRUE(visible("CollectCanvas"));
    collect_->click();
    EXPECT_EQ(file().PlayerCurrency, 75);
}

TEST_F(PayoutTest, BalancesStopAtTheThirtyTwoBitLimit) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    start(kMax - 50, 0);
    // Three right items for a VIP pay 200, tripled to 600. Only 50 fits below the limit, so the
    // sum must stop at the maximum instead of wrapping to a negative balance.
    serve(3, false, false, false, true);
    level_->TripleCashCallback();
    EXPECT_EQ(file().PlayerCurrency, kMax);
    EXPECT_EQ(level_->Coinstext->text(), std::to_string(kMax));
    serve(1);
    level_->OnClickCollectButton(true);
    EXPECT_EQ(file().PlayerCurrency, kMax);
}

TEST_F(PayoutTest, ThePaidCustomerCountStopsAtTheThirtyTwoBitLimit) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The count is already at the maximum, where adding one more would overflow a signed 32-bit
    // integer.
    start(0, kMax);
    serve(1);
    level_->OnClickCollectButton(true);
    EXPECT_EQ(file().NumberOfInitialCustomers, kMax);
    EXPECT_FALSE(visible("UpgradeDinerStore"));
}

TEST_F(PayoutTest, EachPayoutRefreshesTheShopsButtons) {
    // 100 coins are short of the price of 150, and the payout of 50 reaches it exactly, so a
    // balance equal to the price is enough to enable the button.
    start(100, 0);
    EXPECT_FALSE(tableButton_->interactable());
    serve(1);
    level_->OnClickCollectButton(true);
    EXPECT_TRUE(tableButton_->interactable()) << "150 coins buy the booth";
    EXPECT_EQ(level_->shopManager->CurrentCurrency, 150);
}

TEST_F(PayoutTest, CheckForDinerUpgradeShowsThePanelOnlyAtThree) {
    start(0, 2);
    level_->CheckForDinerUpgrade();
    EXPECT_FALSE(visible("UpgradeDinerStore"));
    // The count is changed in the holder without saving, so the check has to use the record in
    // memory. The two calls together leave a single pulse.
    level_->SaveTest->SaveObject().NumberOfInitialCustomers = 3;
    level_->CheckForDinerUpgrade();
    EXPECT_TRUE(visible("UpgradeDinerStore"));
    EXPECT_EQ(harness_.devices.haptics.effects(), std::vector{HapticEffect::SoftImpact});
}

TEST(PayoutButtonsTest, TheStoreAndClaimButtonsOpenTheStoreScene) {
    for (auto press :
         {&PancakeLevelManager::Onclick_StoreButton, &PancakeLevelManager::Onclick_ClaimUpgradeButton}) {
        // Each handler gets a fresh harness, so the scene change and the pulse of the first press
        // cannot satisfy the checks for the second.
        testing::GameHarness harness;
        // The store scene is registered before the press because the handler loads it by name.
        harness.runtime().sceneManager().registerScene(
            PancakeLevelManager::kStoreSceneName, 1,
            [](engine::Scene& scene) { scene.createObject("Store"); });
        harness.load(
            [](engine::Scene& scene) {
                scene.createObject("HapticsManager").addComponent<HapticsManager>();
                scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            },
            "KitchenScene", 0);
        (PancakeLevelManager::Instance.get()->*press)();
        EXPECT_EQ(harness.devices.haptics.effects(), std::vector{HapticEffect::SoftImpact});
        // The scene change is checked after one step, while the pulse is expected as soon as the
        // handler returns.
        harness.step();
        EXPECT_EQ(harness.scene().name(), PancakeLevelManager::kStoreSceneName);
    }
}

TEST_F(PayoutTest, PlayHapticBtnEffectGivesOneSoftPulse) {
    start(0, 0);
    level_->PlayHapticBtnEffect();
    EXPECT_EQ(harness_.devices.haptics.effects(), std::vector{HapticEffect::SoftImpact});
}

}  // namespace
}  // namespace game
