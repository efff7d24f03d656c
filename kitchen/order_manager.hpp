#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kitchen/menu.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace game {

// The current customer's order: one syrup and one topping, drawn at random, shown as icons at the counter
// (beside the customer) and on the kitchen's order note. One per scene; the controller draws the order.
//
// Served items are matched to the order by the name of the enumeration value, as text ("withMapleSyrup"),
// exactly as the syrup and topping stages write them.
class OrderManager : public engine::Component {
public:
    enum class SyrupOrder : std::int32_t {
        withChocolateSyrup = 0,
        withStrawberrySyrup = 1,
        withMapleSyrup = 2,
    };
    enum class SweetsOrder : std::int32_t {
        withStrawberry = 0,
        withChocolate = 1,
        withBlueBerries = 2,
        withSprinkles = 3,
    };
    static constexpr int kSyrupOrderCount = 3;
    static constexpr int kSweetsOrderCount = 4;

    // What the orders are drawn from and named by: set by the scene, the diner's own by default. It
    // must outlive the scene.
    const Menu* menu = &Menu::standard();

    // The value's name on the menu (for the declared values, the name as declared); empty for a value
    // the menu has no item for.
    std::string_view NameOf(SyrupOrder order) const;
    std::string_view NameOf(SweetsOrder order) const;
    // Whether the served text names the ordered value: exact and case-sensitive; an empty text names
    // nothing.
    bool Matches(SyrupOrder order, std::string_view served) const;
    bool Matches(SweetsOrder order, std::string_view served) const;

    // Counter and note icons, set by the scene. The sprite lists are indexed by order value and need one
    // entry per item the menu's customers may order (3 syrups and 4 toppings on the diner's own).
    engine::Ref<engine::UiImage> SyrupOrderImage;
    engine::Ref<engine::UiImage> SyrupNoteImage;
    std::vector<engine::UiSprite> SyrupsImages;
    std::vector<engine::UiSprite> SyrupsNoteImages;
    engine::Ref<engine::UiImage> ToppingOrderImage;
    engine::Ref<engine::UiImage> ToppingNoteImage;
    std::vector<engine::UiSprite> SweetsImages;
    std::vector<engine::UiSprite> ToppingNoteImages;

    // The current order; kept from one draw to the next.
    SyrupOrder CustomerSyrupOrder = SyrupOrder::withChocolateSyrup;
    SweetsOrder CustomerSweetsOrder = SweetsOrder::withStrawberry;

    // Draws a new syrup and a new topping, independently and uniformly among the menu's plain items (on
    // the diner's own, all twelve orders equally likely; hot sauce is never ordered), and shows their
    // icons.
    void GenerateRandomOrder();
    void GenerateRandomSyrupOrder();
    void GenerateRandomToppingOrder();
    // Show entry `index` of the counter list on the counter image and of the note list on the note image.
    // An index a list has no entry for logs an error naming the list and leaves that image as it was; an
    // image the scene did not set is skipped.
    void SetSyrupOrderImage(std::int32_t index);
    void SetToppingOrderImage(std::int32_t index);
};

}  // namespace game
