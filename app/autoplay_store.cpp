// The autoplay player in the diner shop: after the upgrade it buys, cheapest first, what the balance
// covers, then goes back to the kitchen.

#include <limits>
#include <vector>

#include "app/autoplay.hpp"
#include "app/autoplay_screen.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/runtime/runtime.hpp"
#include "shop/shop_manager.hpp"
#include "shop/shop_tuning.hpp"

namespace app {
namespace {

using Level = game::PancakeLevelManager;
using game::ShopManager;

// The shop gets this long to start (load the save, show what is owned) before the bot reads it.
constexpr double kShopSettleSeconds = 0.5;

struct Catalogue {
    const char* kind;
    std::vector<ShopManager::ShopItem> ShopManager::*items;
    std::vector<engine::Ref<engine::Button>> ShopManager::*buttons;
};

constexpr Catalogue kCatalogues[] = {
    {"table", &ShopManager::TableItems, &ShopManager::TableButtons},
    {"decoration", &ShopManager::DecorationsItems, &ShopManager::DecorationsButtons},
    {"floor", &ShopManager::FloorsItems, &ShopManager::FloorsButtons},
};

struct Offer {
    int catalogue = 0;
    std::size_t index = 0;
    std::int64_t price = std::numeric_limits<std::int64_t>::max();
};

// The cheapest item not owned yet that has a button; nullopt when everything is owned.
std::optional<Offer> cheapestUnowned(const ShopManager& shop) {
    std::optional<Offer> best;
    for (int c = 0; c < static_cast<int>(std::size(kCatalogues)); ++c) {
        const auto& items = shop.*kCatalogues[c].items;
        const auto& buttons = shop.*kCatalogues[c].buttons;
        for (std::size_t i = 0; i < items.size() && i < buttons.size(); ++i) {
            if (!items[i].sold && buttons[i] && (!best || items[i].price < best->price)) {
                best = Offer{c, i, items[i].price};
            }
        }
    }
    return best;
}

ShopManager* openShop(engine::Runtime& runtime) {
    // The kitchen holds a shop of its own in its hidden store part; only the store scene's is on screen.
    return Level::Instance ? nullptr : runtime.findObjectOfType<ShopManager>();
}

}  // namespace

bool AutoplayPlayer::wantsToShop(Level& level) const {
    if (!shopVisited_) {
        const auto* record = level.SaveTest ? &level.SaveTest->SaveObject() : nullptr;
        return record && record->NumberOfInitialCustomers >= game::ShopTuning::kUpgradeAfterPaidCustomers;
    }
    return cheapestLeft_ && readBalance(level) >= *cheapestLeft_;
}

void AutoplayPlayer::toStore(AutoplayScreen& screen, Level* level) {
    if (openShop(*runtime_)) {
        goTo(Step::Store);
        return;
    }
    if (!level || !retapDue()) {
        return;
    }
    if (const auto claim = screen.uiPoint(level->UpgradeDinerStore, "UpgradePanel/ClaimButton")) {
        tap(*claim);
    } else if (const auto shopButton = screen.uiPoint(level->StoreCanvas, "StoreButton")) {
        tap(*shopButton);
    }
}

void AutoplayPlayer::store(AutoplayScreen& screen) {
    ShopManager* shop = openShop(*runtime_);
    if (!shop || secondsInStep() < kShopSettleSeconds) {
        return;
    }
    shopVisited_ = true;
    if (purchase_) {
        const Catalogue& catalogue = kCatalogues[purchase_->catalogue];
        const ShopManager::ShopItem& item = (shop->*catalogue.items)[purchase_->index];
        if (item.sold) {
            const Purchase bought{item.name, catalogue.kind, item.price, shop->CurrentCurrency};
            tally_.add(bought);
            print(formatPurchaseLine(bought));
            purchase_.reset();
            watchdog_.progress();
        } else if (retapDue()) {
            // The tap did not take; look again.
            purchase_.reset();
        }
        return;
    }
    const std::optional<Offer> offer = cheapestUnowned(*shop);
    cheapestLeft_ = offer ? std::optional(offer->price) : std::nullopt;
    if (!offer || offer->price > shop->CurrentCurrency) {
        goTo(Step::StoreBack);
        return;
    }
    const auto& button = (shop->*kCatalogues[offer->catalogue].buttons)[offer->index];
    if (const auto at = screen.uiPoint(button->gameObject())) {
        tap(*at);
        purchase_ = PendingPurchase{offer->catalogue, offer->index};
        return;
    }
    // The panel may have slid down out of sight: its handle brings it back.
    if (engine::GameObject* handle = runtime_->find("SlideHandle"); handle && retapDue()) {
        if (const auto at = screen.uiPoint(*handle)) {
            tap(*at);
        }
    }
}

void AutoplayPlayer::storeBack(AutoplayScreen& screen) {
    if (Level::Instance) {
        goTo(Step::Counter);
        return;
    }
    if (engine::GameObject* back = runtime_->find("BackButton"); back && retapDue()) {
        if (const auto at = screen.uiPoint(*back)) {
            tap(*at);
        }
    }
}

}  // namespace app
