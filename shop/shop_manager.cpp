/*
 * Runs the shop: item ownership, the balance, the buttons and the models on show. start loads the
 * store record and copies its balance and ownership flags into the manager and its items, from
 * which the models and buttons are set. A click finds its item by the button's name and buys it,
 * which updates the item, the record, the model and the balance before the buttons are refreshed.
 * Items and record have to change together, because the next start marks the items from the
 * record.
 */
#include "shop/shop_manager.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/show.hpp"
#include "platform/core/transform.hpp"
#include "platform/runtime/runtime.hpp"
#include "progress/saturating.hpp"
#include "progress/save_manager.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "shop/shop_tuning.hpp"

namespace game {
namespace {

constexpr int kPurchaseSound = 1;
constexpr int kRevealSound = 0;
constexpr int kKitchenBuildIndex = 0;

void softHaptic() {
    // The player's haptics switch needs no test here, since HapticPulse checks it.
    if (HapticsManager* haptics = HapticsManager::Instance.get()) {
        haptics->HapticPulse(engine::HapticEffect::SoftImpact);
    }
}

// The first item of that name wins. A button's object has to carry the exact name of its item,
// because a name that is not found gives 0, the index of the first item.
int indexByName(const std::vector<ShopManager::ShopItem>& items, const std::string& name) {
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
    return it == items.end() ? 0 : static_cast<int>(it - items.begin());
}

// This also stops the 0 that indexByName returns for an empty catalogue.
bool inCatalogue(const std::vector<ShopManager::ShopItem>& items, int index, const char* catalogue) {
    if (index >= 0 && static_cast<std::size_t>(index) < items.size()) {
        return true;
    }
    engine::Log::warning(std::string("ShopManager: no ") + catalogue + " item " + std::to_string(index) +
                         " in a catalogue of " + std::to_string(items.size()) +
                         "; give the scene's catalogue an item for every button");
    return false;
}

// The price tag: the second child of an item's button.
void hideOwnedMark(const std::vector<engine::Ref<engine::Button>>& buttons, std::size_t index) {
    if (index >= buttons.size() || !buttons[index]) {
        return;
    }
    if (engine::Transform* tag = buttons[index]->transform().child(1)) {
        tag->gameObject().setActive(false);
    }
}

// Lists only grow: 3 flags against 5 items gain two false ones, so new items start unowned, while
// 6 flags against 5 items stay 6 and no saved flag is lost.
void padTo(std::vector<bool>& list, std::size_t length) {
    if (list.size() < length) {
        list.resize(length, false);
    }
}

void refreshButtons(const std::vector<ShopManager::ShopItem>& items,
                    const std::vector<engine::Ref<engine::Button>>& buttons, std::int32_t balance,
                    bool logPrice) {
    for (std::size_t i = 0; i < items.size() && i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].get();
        if (!button) {
            continue;
        }
        // With a balance of 100, an unsold item at 150 is disabled and any item at 100 or less is
        // enabled. A sold item at 150 matches neither case and its button stays as it was, so
        // owning an item never disables its button.
        if (!items[i].sold && items[i].price > balance) {
            button->setInteractable(false);
        } else if (items[i].price <= balance) {
            if (logPrice) {
                engine::Log::info("price");
            }
            button->setInteractable(true);
        }
    }
}

// Marks the owned items of one catalogue as the saved list says, reading no further than either runs.
void loadOwned(std::vector<ShopManager::ShopItem>& items,
               const std::vector<engine::Ref<engine::Button>>& buttons, const std::vector<bool>& owned) {
    for (std::size_t i = 0; i < owned.size() && i < items.size(); ++i) {
        if (owned[i]) {
            items[i].sold = true;
            hideOwnedMark(buttons, i);
        }
    }
}

}  // namespace

void ShopManager::awake() {
    // First start: the file is made from the scene's initial record before anyone loads it.
    if (SaveManager::IsFirstStart()) {
        if (StoreSaveTest) {
            StoreSaveTest->Save();
        }
        if (saveTest) {
            saveTest->Save();
        }
    }
}

void ShopManager::start() {
    if (StoreSaveTest) {
        StoreSaveTest->Load();
    } else {
        engine::Log::error(
            "ShopManager: StoreSaveTest is not set, so nothing is owned or saved; set it to "
            "the store's save holder");
    }
    // The lists are padded after the load, because a loaded record may be shorter than the
    // catalogues. LoadItems has to come before the calls below it, which read the sold and
    // CurrentlyUsed marks it sets.
    fitListsToCatalogues();
    LoadSavedCurrency();
    LoadItems();
    ShowAllSoldItems();
    UpdateButtons();
    CheckForDefaultTablesObjects();
    ChechForDinerStoreUpgrade();
}

void ShopManager::OnClick_TableItem(engine::Button& button) {
    // The Buy methods do not compare price and balance. An item the player cannot afford is held
    // back here, through the disabled state that refreshButtons gave its button; the other two
    // click handlers rely on the same test.
    if (!button.interactable()) {
        return;
    }
    PlayButtonHapticEffect();
    softHaptic();
    Buy_TableItem(GetByName_TableItem(button.gameObject().name()));
}

void ShopManager::OnClick_DecorationItem(engine::Button& button) {
    if (!button.interactable()) {
        return;
    }
    PlayButtonHapticEffect();
    Buy_DecorationItem(GetByName_DecorationItem(button.gameObject().name()));
}

void ShopManager::OnClick_FloorItem(engine::Button& button) {
    if (!button.interactable()) {
        return;
    }
    PlayButtonHapticEffect();
    Buy_FloorItem(GetByName_FloorItem(button.gameObject().name()));
}

void ShopManager::Onclick_BackButton() {
    PlayButtonHapticEffect();
    runtime().sceneManager().loadScene(kKitchenBuildIndex);
}

void ShopManager::OpenStoreUI() {
    slideStorePanel(kStorePanelOpenY);
}

void ShopManager::CloseStoreUI() {
    slideStorePanel(kStorePanelClosedY);
}

void ShopManager::PlayButtonHapticEffect() {
    softHaptic();
}

void ShopManager::UpdateButtons() {
    engine::Log::info("called");
    if (StoreSaveTest) {
        // The record's balance replaces the cached one, so a purchase has to store the new balance
        // before it calls this. Without a holder the cached balance is used.
        CurrentCurrency = StoreSaveTest->SaveObject().PlayerCurrency;
    }
    refreshButtons(TableItems, TableButtons, CurrentCurrency, false);
    refreshButtons(DecorationsItems, DecorationsButtons, CurrentCurrency, false);
    refreshButtons(FloorsItems, FloorsButtons, CurrentCurrency, true);
}

void ShopManager::Buy_TableItem(int index) {
    if (!inCatalogue(TableItems, index, "table")) {
        return;
    }
    ShopItem& item = TableItems[index];
    // One table is in use at a time, so a click on an owned table puts it in place without a
    // second payment, and a click on the one in use changes nothing.
    if (item.sold) {
        if (!item.CurrentlyUsed) {
            Show_TabletemModel(index);
        }
        return;
    }
    // The item, the placed table and the lowered balance are one change of progress: one save holds them.
    const SaveManager::Change purchase;
    playSound(kPurchaseSound);
    item.sold = true;
    if (SaveObject* record = storeRecord()) {
        // The index fits: inCatalogue has checked it against the catalogue, and storeRecord has
        // just padded the list to at least that length.
        record->Tables[index] = true;
        saveStore();
    }
    hideOwnedMark(TableButtons, index);
    Show_TabletemModel(index);
    // The payment comes before the two calls that use the balance: with 500 and a price of 120,
    // the record, the text and the button states all work from 380.
    UpdateCurrencyValue(item.price);
    showBalance();
    UpdateButtons();
    show(MessyDinerTables, false);
    show(item.DefaultObject, false);
}

void ShopManager::Show_TabletemModel(int index) {
    if (!inCatalogue(TableItems, index, "table")) {
        return;
    }
    // Every table is hidden and unmarked first, which keeps a single table shown and marked
    // whichever one was in use before.
    for (ShopItem& table : TableItems) {
        show(table.model, false);
        table.CurrentlyUsed = false;
    }
    TableItems[index].CurrentlyUsed = true;
    if (SaveObject* record = storeRecord()) {
        // The whole saved list is cleared, including flags beyond the catalogue's length, so only
        // the entry set next is true.
        std::fill(record->CurrentlyUsedTables.begin(), record->CurrentlyUsedTables.end(), false);
        record->CurrentlyUsedTables[index] = true;
        // A placed table is also saved as owned, because ShowAllSoldItems shows a table only when
        // it is both sold and in use.
        record->Tables[index] = true;
        saveStore();
    }
    show(TableItems[index].model, true);
}

void ShopManager::Buy_DecorationItem(int index) {
    buyShownItem(DecorationsItems, DecorationsButtons, &SaveObject::Decorations, index, "decoration",
                 &ShopManager::Show_DecorationtemModel);
}

void ShopManager::Buy_FloorItem(int index) {
    buyShownItem(FloorsItems, FloorsButtons, &SaveObject::Floors, index, "floor",
                 &ShopManager::Show_FloorItemModel);
}

// The purchase path shared by decorations and floors. The caller passes the record's flag list and
// the method that shows the model as pointers to members, so a further catalogue of this kind
// needs only a call with its own pair.
void ShopManager::buyShownItem(std::vector<ShopItem>& items,
                               const std::vector<engine::Ref<engine::Button>>& buttons, OwnedFlags owned,
                               int index, const char* catalogue, void (ShopManager::*showModel)(int)) {
    if (!inCatalogue(items, index, catalogue)) {
        return;
    }
    ShopItem& item = items[index];
    // All owned decorations and floors are shown together, so there is nothing to swap as there is
    // with tables, and a click on an owned one does nothing.
    if (item.sold) {
        return;
    }
    // The item and the lowered balance are one change of progress: one save holds both.
    const SaveManager::Change purchase;
    playSound(kPurchaseSound);
    item.sold = true;
    if (SaveObject* record = storeRecord()) {
        (record->*owned)[index] = true;
        saveStore();
    }
    hideOwnedMark(buttons, index);
    (this->*showModel)(index);
    UpdateCurrencyValue(item.price);
    showBalance();
    UpdateButtons();
    show(item.DefaultObject, false);
}

void ShopManager::Show_DecorationtemModel(int index) {
    if (inCatalogue(DecorationsItems, index, "decoration")) {
        show(DecorationsItems[index].model, true);
    }
}

void ShopManager::Show_FloorItemModel(int index) {
    if (inCatalogue(FloorsItems, index, "floor")) {
        show(FloorsItems[index].model, true);
    }
}

void ShopManager::UpdateCurrencyValue(std::int32_t value) {
    // A positive value is spent: 500 with a value of 120 becomes 380. Widening to 64 bits before
    // the negation matters because the negated lowest 32-bit value does not fit in 32 bits.
    CurrentCurrency = SaturatingAdd(CurrentCurrency, -static_cast<std::int64_t>(value));
    // Both holders get the new balance before either is saved, so neither file is written with the
    // old one.
    for (const auto& holder : {StoreSaveTest, saveTest}) {
        if (holder) {
            holder->SaveObject().PlayerCurrency = CurrentCurrency;
        }
    }
    if (saveTest) {
        saveTest->Save();
    }
    saveStore();
}

int ShopManager::GetByName_TableItem(const std::string& name) const {
    return indexByName(TableItems, name);
}

int ShopManager::GetByName_DecorationItem(const std::string& name) const {
    return indexByName(DecorationsItems, name);
}

int ShopManager::GetByName_FloorItem(const std::string& name) const {
    return indexByName(FloorsItems, name);
}

engine::Task ShopManager::DinerUpgradeReveal() {
    co_await engine::waitSeconds(kRevealDelaySeconds);
    if (ConfettiVFX) {
        ConfettiVFX->play();
    }
    playSound(kRevealSound);
    // This ends in the same state that ChechForDinerStoreUpgrade sets directly once the threshold
    // is passed; keep the two in step.
    show(MessyDiner, false);
    show(SimpleDiner, true);
}

void ShopManager::LoadSavedCurrency() {
    if (StoreSaveTest) {
        CurrentCurrency = StoreSaveTest->SaveObject().PlayerCurrency;
    }
    showBalance();
}

void ShopManager::LoadItems() {
    if (!StoreSaveTest) {
        return;
    }
    const SaveObject& record = StoreSaveTest->SaveObject();
    loadOwned(TableItems, TableButtons, record.Tables);
    // Marks are only set, never cleared, so a saved false leaves an item's existing mark alone.
    // The loop stops at the shorter of the two lists.
    for (std::size_t i = 0; i < record.CurrentlyUsedTables.size() && i < TableItems.size(); ++i) {
        if (record.CurrentlyUsedTables[i]) {
            TableItems[i].CurrentlyUsed = true;
        }
    }
    loadOwned(DecorationsItems, DecorationsButtons, record.Decorations);
    loadOwned(FloorsItems, FloorsButtons, record.Floors);
}

void ShopManager::ShowAllSoldItems() {
    for (const ShopItem& table : TableItems) {
        // Owning a table is not enough, as only the one in use stands in the diner; decorations
        // and floors below need only be sold.
        if (table.sold && table.CurrentlyUsed) {
            show(table.model, true);
        }
    }
    for (const auto* items : {&DecorationsItems, &FloorsItems}) {
        for (const ShopItem& item : *items) {
            if (item.sold) {
                show(item.model, true);
            }
        }
    }
}

void ShopManager::CheckForDefaultTablesObjects() {
    // The record holds ownership but not which scene objects are hidden, so each start has to hide
    // the default objects of owned items again, as the purchase did when it was made.
    for (const ShopItem& table : TableItems) {
        if (table.sold && table.DefaultObject) {
            show(table.DefaultObject, false);
            show(MessyDinerTables, false);
        }
    }
    for (const auto* items : {&DecorationsItems, &FloorsItems}) {
        for (const ShopItem& item : *items) {
            if (item.sold) {
                show(item.DefaultObject, false);
            }
        }
    }
}

void ShopManager::ChechForDinerStoreUpgrade() {
    if (!StoreSaveTest) {
        return;
    }
    const std::int32_t paidCustomers = StoreSaveTest->SaveObject().NumberOfInitialCustomers;
    // The delayed reveal belongs to a start with the count exactly at the threshold. Above it the
    // upgraded diner is shown at once, and below it the scene stays as it is.
    if (paidCustomers == ShopTuning::kUpgradeAfterPaidCustomers) {
        startTask(DinerUpgradeReveal());
    } else if (paidCustomers > ShopTuning::kUpgradeAfterPaidCustomers) {
        show(MessyDiner, false);
        show(SimpleDiner, true);
    }
}

void ShopManager::fitListsToCatalogues() {
    if (!StoreSaveTest) {
        return;
    }
    // The padding changes the record in memory only; it reaches the file with the next save.
    SaveObject& record = StoreSaveTest->SaveObject();
    padTo(record.Tables, TableItems.size());
    padTo(record.CurrentlyUsedTables, TableItems.size());
    padTo(record.Decorations, DecorationsItems.size());
    padTo(record.Floors, FloorsItems.size());
}

SaveObject* ShopManager::storeRecord() {
    if (!StoreSaveTest) {
        return nullptr;
    }
    // The kitchen may have loaded a shorter record into the shared holder since the shop started.
    fitListsToCatalogues();
    // The pointer leads to the holder's own record, so callers edit it in place and then call
    // saveStore to write it. It is null without a holder, and callers have to test for that.
    return &StoreSaveTest->SaveObject();
}

void ShopManager::saveStore() {
    if (StoreSaveTest) {
        StoreSaveTest->Save();
    }
}

void ShopManager::showBalance() {
    if (ShopCurrencyText) {
        ShopCurrencyText->setText(std::to_string(CurrentCurrency));
    }
}

void ShopManager::playSound(int index) {
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->PlaySoundEffect(index);
    }
}

void ShopManager::slideStorePanel(float y) {
    if (!StorePanel) {
        return;
    }
    // A slide still running is stopped first; otherwise, when the panel is closed while opening,
    // two slides would both write its y. The new one reads its start from the current position, so
    // the panel turns round where it is.
    slide_.kill();
    // The lambdas bind to the panel object itself, not to this method's stack, so they can run
    // after it returns for as long as the panel lives.
    engine::RectTransform& panel = *StorePanel;
    slide_ = runtime().tweens().value(panel, &slide_,
                                      std::function<float()>([&panel] { return panel.anchoredPosition().y; }),
                                      std::function<void(float)>([&panel](float value) {
                                          // x is read afresh at each step, so the slide moves only
                                          // y.
                                          panel.setAnchoredPosition({panel.anchoredPosition().x, value});
                                      }),
                                      y, kStorePanelSlideSeconds);
}

}  // namespace game
