#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progress/save_test.hpp"

namespace game {

// The diner shop: three catalogues (tables, decorations, floors) shown as rows of item buttons. An item
// whose price the balance covers can be bought; bought items stand in the diner and stay owned in the save
// record. One bought table stands at a time, and any owned table can be placed again for free. The shop
// also plays the reveal that swaps the messy starting diner for the clean one.
//
// Item i of a catalogue, button i of its button list and entry i of the matching save list describe the
// same item. Each item button has at least two children; the second (the price tag) is hidden once the
// item is owned. Saved lists of another length than their catalogue are read up to the shorter of the
// two, and padded with "not owned" up to the catalogue's length, to be written by the next save.
class ShopManager : public engine::Component {
public:
    // One catalogue entry, set up in the scene.
    struct ShopItem {
        // The item's key; equals the object name of the item's button.
        std::string name;
        std::int32_t price = 0;
        // The item as placed in the diner; hidden until shown. May be empty.
        engine::Ref<engine::GameObject> model;
        bool sold = false;
        // Tables only: this is the table placed in the diner.
        bool CurrentlyUsed = false;
        // What the diner shows in the item's place until it is owned. May be empty.
        engine::Ref<engine::GameObject> DefaultObject;
    };

    // The store's holder: its record is the shop's truth for ownership and coins.
    engine::Ref<::game::SaveTest> StoreSaveTest;
    // The kitchen's holder, kept in step for the balance.
    engine::Ref<::game::SaveTest> saveTest;
    std::int32_t CurrentCurrency = 0;
    engine::Ref<engine::Text> ShopCurrencyText;
    // The messy diner's tables, hidden once a table is bought.
    engine::Ref<engine::GameObject> MessyDinerTables;
    std::vector<ShopItem> TableItems;
    std::vector<engine::Ref<engine::Button>> TableButtons;
    std::vector<ShopItem> DecorationsItems;
    // A decoration may have no button; it is skipped by the refresh.
    std::vector<engine::Ref<engine::Button>> DecorationsButtons;
    std::vector<ShopItem> FloorsItems;
    std::vector<engine::Ref<engine::Button>> FloorsButtons;
    engine::Ref<engine::ParticleSystem> ConfettiVFX;
    // The diner before and after the upgrade.
    engine::Ref<engine::GameObject> MessyDiner;
    engine::Ref<engine::GameObject> SimpleDiner;
    // The panel that slides in and out (OpenStoreUI, CloseStoreUI).
    engine::Ref<engine::RectTransform> StorePanel;

    static constexpr float kStorePanelOpenY = 1160.0f;
    static constexpr float kStorePanelClosedY = 722.0f;
    static constexpr float kStorePanelSlideSeconds = 0.5f;
    // Seconds from the shop's start to the upgrade reveal.
    static constexpr double kRevealDelaySeconds = 2.0;

    // Creation: on the very first start (no save folder yet) writes the scene's initial record, the store
    // holder's first, then the kitchen holder's.
    void awake() override;
    // Loads the store holder, shows the balance and the owned items, refreshes the buttons, hides the
    // defaults of owned items and shows the diner as the paid-customer count says: messy below 3, the
    // reveal at exactly 3 (after kRevealDelaySeconds), clean from 4 on.
    void start() override;

    // The item buttons. A button that is not interactable does nothing (no haptic either); a button whose
    // name matches no item acts on item 0 of its catalogue.
    void OnClick_TableItem(engine::Button& button);
    void OnClick_DecorationItem(engine::Button& button);
    void OnClick_FloorItem(engine::Button& button);
    // A haptic, then the kitchen (build index 0).
    void Onclick_BackButton();
    // Slide StorePanel's anchored y to kStorePanelOpenY / kStorePanelClosedY.
    void OpenStoreUI();
    void CloseStoreUI();
    // One soft-impact haptic.
    void PlayButtonHapticEffect();
    // Takes the balance from the store holder and makes each item button interactable when the balance
    // covers its price, not interactable when an unowned item costs more; an owned item priced above the
    // balance keeps its button's state, so owned tables can still be placed. Callable any time, also before
    // the shop starts (the kitchen calls it after each payout).
    void UpdateButtons();

    // An unowned table is bought: paid, placed and saved. An owned table that is not placed is placed, for
    // free; the placed table does nothing. An index outside the catalogue logs a warning and does nothing.
    void Buy_TableItem(int index);
    // Places an owned table: hides every table model, marks only this one used, saves, shows its model.
    void Show_TabletemModel(int index);
    // An unowned decoration or floor is bought: saved, shown, paid. An owned one does nothing.
    void Buy_DecorationItem(int index);
    void Buy_FloorItem(int index);
    void Show_DecorationtemModel(int index);
    void Show_FloorItemModel(int index);
    // Pays `value` coins (saturating at the 32-bit limits): both holders get the new balance, the kitchen
    // holder is saved, then the store holder.
    void UpdateCurrencyValue(std::int32_t value);

    // The index of the first item whose name equals `name` exactly; 0 when none does.
    int GetByName_TableItem(const std::string& name) const;
    int GetByName_DecorationItem(const std::string& name) const;
    int GetByName_FloorItem(const std::string& name) const;

    // Waits kRevealDelaySeconds, then confetti, sound 0, the messy diner hidden and the clean one shown.
    engine::Task DinerUpgradeReveal();

private:
    void LoadSavedCurrency();
    void LoadItems();
    void ShowAllSoldItems();
    void CheckForDefaultTablesObjects();
    void ChechForDinerStoreUpgrade();

    // Makes each saved list at least as long as its catalogue, so every item has an entry to write.
    void fitListsToCatalogues();
    // The store holder's record, fitted to the catalogues; nullptr without a holder.
    ::game::SaveObject* storeRecord();
    void saveStore();
    // Which list of the save record marks an item as owned.
    using OwnedFlags = std::vector<bool> game::SaveObject::*;
    // Buys a decoration or a floor, which is shown from then on.
    void buyShownItem(std::vector<ShopItem>& items, const std::vector<engine::Ref<engine::Button>>& buttons,
                      OwnedFlags owned, int index, const char* catalogue,
                      void (ShopManager::*showModel)(int));
    void showBalance();
    void playSound(int index);
    // A new slide replaces one still under way, so quick presses cannot leave two fighting over the panel.
    void slideStorePanel(float y);

    engine::TweenHandle slide_;
};

}  // namespace game
