/*
 * Prices the judged plate, shows the amount on the collect canvas and adds it to the player's
 * coins. EnableCollectCanvas turns the count left by CheckResult into EarnedCoins, so the
 * judgement has to come first. The amounts shown and the amount paid both go through
 * CustomerPayout, which keeps them in step. The plain button pays the single amount and
 * TripleCashCallback the tripled one; both end in UpdateCoinsNumber, which updates the labels and
 * saves the total. A collected payment then leads to the next customer or, at a set count of paid
 * customers, to the diner upgrade.
 */
#include <string>

#include "customers/customers_manager.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/payout_tuning.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/core/show.hpp"
#include "platform/runtime/runtime.hpp"
#include "progress/saturating.hpp"
#include "progress/save_manager.hpp"
#include "services/ads_manager.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "shop/shop_manager.hpp"
#include "shop/shop_tuning.hpp"

namespace game {
namespace {

constexpr int kCoinSound = 2;
constexpr int kUpgradeSound = 9;
constexpr int kPayoutHapticPulses = 6;
constexpr double kNextCustomerDelay = 0.3;

void softHaptic() {
    if (HapticsManager* haptics = HapticsManager::Instance.get()) {
        haptics->HapticPulse(engine::HapticEffect::SoftImpact);
    }
}

void playSound(int index) {
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->PlaySoundEffect(index);
    }
}

void stop(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect) {
        effect->stop();
    }
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

}  // namespace

void PancakeLevelManager::EnableCollectCanvas() {
    show(CollectCanvas, true);
    if (CollectButtons) {
        CollectButtons->setInteractable(true);
    }
    // Starts from nothing, so a count of zero earns no serving pay either. A right flip with a
    // special syrup and a wrong topping counts two: 25 * 2 + 25 = 75, and the bonus below makes it
    // 125.
    EarnedCoins = 0;
    if (NumberOfCorrectItems >= 1 && NumberOfCorrectItems <= 3) {
        EarnedCoins = PayoutTuning::kPerRightItem * NumberOfCorrectItems + PayoutTuning::kForServing;
    }
    if (CurrentSyrup && CurrentSyrup->IsSpecialSyrup) {
        EarnedCoins += PayoutTuning::kSpecialBonus;
    }
    if (CurrentSweeter && CurrentSweeter->IsSpecialSweeter) {
        EarnedCoins += PayoutTuning::kSpecialBonus;
    }
    if (CurrentSyrup && CurrentSyrup->IsHotSauce) {
        EarnedCoins -= PayoutTuning::kHotSaucePenalty;
    }
    // Hot sauce with nothing right gives 0 - 50, which becomes 0, so collecting never takes coins
    // away.
    if (EarnedCoins < 0) {
        EarnedCoins = 0;
    }
    if (EarnedCoinsValue) {
        EarnedCoinsValue->setText(std::to_string(CustomerPayout(false)));
    }
    setText(TripleCoinsText, PayoutTuning::tripleCoinsText(CustomerPayout(true)));
    // Tripling nothing is still nothing, so the offer is hidden.
    show(TripleButton, EarnedCoins > 0);
}

void PancakeLevelManager::DisableCollectCanvas() {
    show(CollectCanvas, false);
}

void PancakeLevelManager::OnClickCollectButton(bool hasCash) {
    // Disabled before anything is paid, so a second press during the delay cannot collect again.
    // EnableCollectCanvas switches the buttons back on.
    if (CollectButtons) {
        CollectButtons->setInteractable(false);
    }
    // The paid-customer count and the coins are one change of progress: one save holds both.
    const SaveManager::Change payout;
    // The count is raised before it is compared, so this payment itself can reach the threshold.
    // The test is for equality, so later customers pass it by.
    UpdateNumberOfInitialCustomers();
    if (SaveTest &&
        SaveTest->SaveObject().NumberOfInitialCustomers == ShopTuning::kUpgradeAfterPaidCustomers) {
        // The coins are still paid on this path, but the return skips the next customer and the
        // interstitial. UpgradeDiner hides the collect canvas itself.
        UpgradeDiner();
        UpdateCoinsNumber(false);
        return;
    }
    if (hasCash) {
        playSound(kCoinSound);
    }
    stop(StarField);
    stop(ConfettiShower);
    stop(HeartStream);
    if (hasCash && DollarBlast) {
        DollarBlast->play();
    }
    if (HapticsManager* haptics = HapticsManager::Instance.get()) {
        haptics->RepetitiveHaptic(kPayoutHapticPulses);
    }
    UpdateCoinsNumber(false);
    // Both methods are named by string, so renaming either one means changing it here as well.
    invoke("DisableCollectCanvas", kNextCustomerDelay);
    invoke("NextCustomer", kNextCustomerDelay);
    if (AdsManager* ads = AdsManager::ins.get()) {
        ads->ShowInterstitial();
    }
}

void PancakeLevelManager::OnClickCollectAdsButton() {
    if (AdsManager* ads = AdsManager::ins.get()) {
        // Only asks for the advertisement; nothing is paid until TripleCashCallback runs.
        ads->ShowRewardedAd(RewardType::TripleCash);
    }
}

void PancakeLevelManager::TripleCashCallback() {
    if (CollectButtons) {
        CollectButtons->setInteractable(false);
    }
    // Paid before NextCustomer, because CustomerPayout asks about the VIP at the moment of the
    // call and must still find the customer who was served.
    UpdateCoinsNumber(true);
    DisableCollectCanvas();
    NextCustomer();
    stop(StarField);
    stop(ConfettiShower);
    stop(HeartStream);
    if (DollarBlast) {
        DollarBlast->play();
    }
}

void PancakeLevelManager::UpdateCoinsNumber(bool earnTripleValue) {
    const std::int32_t payout = CustomerPayout(earnTripleValue);
    // Saturating, so a very large total stops at the limit instead of wrapping to a negative one.
    CoinsValue = SaturatingAdd(CoinsValue, payout);
    setText(Coinstext, std::to_string(CoinsValue));
    setText(ShopCurrencyText, std::to_string(CoinsValue));
    // Both holders get the new total before either is saved, so neither save is made while the
    // other still has the old value.
    for (const auto& holder : {SaveTest, StoreSaveTest}) {
        if (holder) {
            holder->SaveObject().PlayerCurrency = CoinsValue;
        }
    }
    for (const auto& holder : {SaveTest, StoreSaveTest}) {
        if (holder) {
            holder->Save();
        }
    }
    if (shopManager) {
        shopManager->UpdateButtons();
    }
    if (payout > 0) {
        cue(KitchenCue::CoinsPaid);
    }
}

void PancakeLevelManager::UpdateNumberOfInitialCustomers() {
    if (!SaveTest) {
        return;
    }
    // The holders share one record, so the count is raised once and written to both, never twice.
    const std::int32_t paidCustomers = SaturatingAdd(SaveTest->SaveObject().NumberOfInitialCustomers, 1);
    for (const auto& holder : {SaveTest, StoreSaveTest}) {
        if (holder) {
            holder->SaveObject().NumberOfInitialCustomers = paidCustomers;
        }
    }
    for (const auto& holder : {SaveTest, StoreSaveTest}) {
        if (holder) {
            holder->Save();
        }
    }
}

void PancakeLevelManager::UpgradeDiner() {
    softHaptic();
    show(UpgradeDinerStore, true);
    show(environment, false);
    show(Plate, false);
    playSound(kUpgradeSound);
    show(CustomerScene, false);
    show(ResultCanvas, false);
    show(CollectCanvas, false);
    stop(ConfettiShower);
    stop(HeartStream);
}

// Makes the same comparison as the collect button but neither counts nor pays, so it can bring the
// upgrade up again while the saved count stands at the threshold.
void PancakeLevelManager::CheckForDinerUpgrade() {
    if (SaveTest &&
        SaveTest->SaveObject().NumberOfInitialCustomers == ShopTuning::kUpgradeAfterPaidCustomers) {
        UpgradeDiner();
    }
}

void PancakeLevelManager::Onclick_StoreButton() {
    softHaptic();
    runtime().sceneManager().loadScene(kStoreSceneName);
}

void PancakeLevelManager::Onclick_ClaimUpgradeButton() {
    softHaptic();
    runtime().sceneManager().loadScene(kStoreSceneName);
}

void PancakeLevelManager::PlayHapticBtnEffect() {
    softHaptic();
}

std::int32_t PancakeLevelManager::CustomerPayout(bool earnTripleValue) const {
    const bool vip = CustomersManager && CustomersManager->CheckVipCustomer();
    // Multiplied in 64 bits, then brought back into 32 by the saturating add to zero. 75 coins
    // from a VIP with the triple offer give 75 * 2 * 3 = 450.
    const std::int64_t payout = std::int64_t{EarnedCoins} * (vip ? PayoutTuning::kVipFactor : 1) *
                                (earnTripleValue ? PayoutTuning::kTripleFactor : 1);
    return SaturatingAdd(0, payout);
}

}  // namespace game
