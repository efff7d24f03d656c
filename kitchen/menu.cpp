#include "kitchen/menu.hpp"

#include <array>

#include "kitchen/order_manager.hpp"

namespace game {
namespace {

using Kind = Syrup::SyrupType;
using SyrupOrder = OrderManager::SyrupOrder;
using SweetsOrder = OrderManager::SweetsOrder;

// The special bottle and shaker stand in the middle of their rows.
constexpr std::array<SyrupItem, 5> kSyrups{{
    {"Chocolate", Kind::withChocolateSyrup, "withChocolateSyrup"},
    {"Strawberry", Kind::withStrawberrySyrup, "withStrawberrySyrup"},
    {"Golden", Kind::withMapleSyrup, "withMapleSyrup", true},
    {"Maple", Kind::withMapleSyrup, "withMapleSyrup"},
    {"HotSauce", Kind::HotSauce, "HotSauce", false, true},
}};

constexpr std::array<ToppingItem, 5> kToppings{{
    {"Strawberry", "withStrawberry"},
    {"Chocolate", "withChocolate"},
    {"Candy", "withSprinkles", true},
    {"Blueberry", "withBlueBerries"},
    {"Sprinkles", "withSprinkles"},
}};

constexpr Menu kStandard{kSyrups, kToppings};

constexpr std::string_view nameOf(SyrupOrder order) {
    return kStandard.syrupOrderName(static_cast<int>(order));
}
constexpr std::string_view nameOf(SweetsOrder order) {
    return kStandard.toppingOrderName(static_cast<int>(order));
}

// Orders, saves and served plates carry these values and names: the menu must keep them.
static_assert(nameOf(SyrupOrder::withChocolateSyrup) == "withChocolateSyrup");
static_assert(nameOf(SyrupOrder::withStrawberrySyrup) == "withStrawberrySyrup");
static_assert(nameOf(SyrupOrder::withMapleSyrup) == "withMapleSyrup");
static_assert(kStandard.syrupOrderCount() == OrderManager::kSyrupOrderCount);
static_assert(nameOf(SweetsOrder::withStrawberry) == "withStrawberry");
static_assert(nameOf(SweetsOrder::withChocolate) == "withChocolate");
static_assert(nameOf(SweetsOrder::withBlueBerries) == "withBlueBerries");
static_assert(nameOf(SweetsOrder::withSprinkles) == "withSprinkles");
static_assert(kStandard.toppingOrderCount() == OrderManager::kSweetsOrderCount);
static_assert(kStandard.syrupTypeName(Kind::withChocolateSyrup) == "withChocolateSyrup");
static_assert(kStandard.syrupTypeName(Kind::withStrawberrySyrup) == "withStrawberrySyrup");
static_assert(kStandard.syrupTypeName(Kind::withMapleSyrup) == "withMapleSyrup");
static_assert(kStandard.syrupTypeName(Kind::HotSauce) == "HotSauce");

constexpr bool kindsServeOneName() {
    for (const SyrupItem& item : kSyrups) {
        if (kStandard.syrupTypeName(item.type) != item.orderName) {
            return false;
        }
    }
    return true;
}
static_assert(kindsServeOneName(), "every bottle of a kind serves the kind's name");

}  // namespace

const Menu& Menu::standard() {
    return kStandard;
}

}  // namespace game
