#pragma once

#include <span>
#include <string_view>

#include "kitchen/syrup.hpp"
#include "platform/core/math.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace game {

// What a topping piece looks like; each piece a shaker drops draws one of its looks.
struct PieceLook {
    enum class Shape { Slice, Berry, Chunk, Sprinkle, Pearl };
    Shape shape;
    engine::Color color;
    // Sprinkles lie along this yaw, degrees.
    float yaw = 0.0f;
};

// A bottle of the syrup stage.
struct SyrupItem {
    // Names the bottle's objects: "Chocolate" stands as "ChocolateBottle".
    std::string_view name;
    // What it pours. Every bottle of one kind serves the same name.
    Syrup::SyrupType type;
    // The served name the orders and the verdict compare ("withChocolateSyrup").
    std::string_view orderName;
    // The syrup (bottle, drops, what the pancake shows) and the bottle's cap.
    engine::Color syrup;
    engine::Color cap;
    // Where the bottle stands on the worktop, in the kitchen's space.
    engine::Vec3 onWorktop;
    // Its picture on the customer's order.
    engine::UiSprite (*icon)();
    // Unlocked by a rewarded advertisement; pleases whatever was ordered.
    bool special = false;
    // Never ordered; angers the customer and costs coins.
    bool hotSauce = false;
};

// A shaker of the topping stage.
struct ToppingItem {
    // Names the shaker's objects: "Blueberry" stands as "BlueberryShaker".
    std::string_view name;
    std::string_view orderName;
    // The jar; the first piece look also shows through its window.
    engine::Color jar;
    std::span<const PieceLook> pieces;
    engine::Vec3 onWorktop;
    // Its picture, on the shaker's front and on the customer's order.
    engine::UiSprite (*icon)();
    bool special = false;
};

// The syrups and toppings the diner serves, in the order they stand on the worktop. Customers order the
// plain items (neither special nor hot sauce): an order's value is the item's place among them.
class Menu {
    // Helpers come first: the browser compiler needs a constexpr template defined before a constant
    // expression reaches it through the members below.
    static constexpr bool plain(const SyrupItem& item) { return !item.special && !item.hotSauce; }
    static constexpr bool plain(const ToppingItem& item) { return !item.special; }

    template <class Item>
    static constexpr int plainCount(std::span<const Item> items) {
        int count = 0;
        for (const Item& item : items) {
            count += plain(item) ? 1 : 0;
        }
        return count;
    }

    template <class Item>
    static constexpr const Item* plainItem(std::span<const Item> items, int order) {
        for (const Item& item : items) {
            if (plain(item) && order-- == 0) {
                return &item;
            }
        }
        return nullptr;
    }

    template <class Item>
    static constexpr std::string_view nameOf(const Item* item) {
        return item ? item->orderName : std::string_view();
    }

public:
    constexpr Menu(std::span<const SyrupItem> syrups, std::span<const ToppingItem> toppings)
        : syrups_(syrups), toppings_(toppings) {}

    // The diner's own menu; the order and kind names the enumerations declare are checked against it
    // when the game is compiled.
    static const Menu& standard();

    constexpr std::span<const SyrupItem> syrups() const { return syrups_; }
    constexpr std::span<const ToppingItem> toppings() const { return toppings_; }

    // How many syrups and toppings a customer may order.
    constexpr int syrupOrderCount() const { return plainCount(syrups_); }
    constexpr int toppingOrderCount() const { return plainCount(toppings_); }
    // The item an order's value stands for; null for a value no plain item has.
    constexpr const SyrupItem* syrupOrder(int order) const { return plainItem(syrups_, order); }
    constexpr const ToppingItem* toppingOrder(int order) const { return plainItem(toppings_, order); }
    // The served name of an order's value; empty for a value no plain item has.
    constexpr std::string_view syrupOrderName(int order) const { return nameOf(syrupOrder(order)); }
    constexpr std::string_view toppingOrderName(int order) const { return nameOf(toppingOrder(order)); }
    // The served name of a kind of syrup; empty for a kind no bottle pours.
    constexpr std::string_view syrupTypeName(Syrup::SyrupType type) const {
        for (const SyrupItem& item : syrups_) {
            if (item.type == type) {
                return item.orderName;
            }
        }
        return {};
    }

private:
    std::span<const SyrupItem> syrups_;
    std::span<const ToppingItem> toppings_;
};

}  // namespace game
