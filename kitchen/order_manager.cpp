/*
 * Draws the customer's order, shows it as icons and compares served names with it. One number
 * plays three parts: the enumeration value, the place among the menu's plain items and the index
 * into the sprite lists. All three must therefore keep the same order.
 */
#include "kitchen/order_manager.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"

namespace game {
namespace {

// A missing image returns before the list is looked at, so a scene without that image may leave
// its list empty and gets no error.
void showEntry(const engine::Ref<engine::UiImage>& image, const std::vector<engine::UiSprite>& sprites,
               std::int32_t index, const char* listName, int expected) {
    if (!image) {
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
        engine::Log::error("OrderManager: " + std::string(listName) + " has no entry " +
                           std::to_string(index) + "; give it one sprite per order value (" +
                           std::to_string(expected) + ")");
        return;
    }
    image->setSprite(sprites[static_cast<std::size_t>(index)]);
}

}  // namespace

std::string_view OrderManager::NameOf(SyrupOrder order) const {
    return menu->syrupOrderName(static_cast<std::int32_t>(order));
}

std::string_view OrderManager::NameOf(SweetsOrder order) const {
    return menu->toppingOrderName(static_cast<std::int32_t>(order));
}

bool OrderManager::Matches(SyrupOrder order, std::string_view served) const {
    // NameOf() is empty for a value that is not on the menu; without the first test, an empty
    // served text would match it.
    return !served.empty() && NameOf(order) == served;
}

bool OrderManager::Matches(SweetsOrder order, std::string_view served) const {
    return !served.empty() && NameOf(order) == served;
}

void OrderManager::GenerateRandomOrder() {
    GenerateRandomSyrupOrder();
    GenerateRandomToppingOrder();
}

void OrderManager::GenerateRandomSyrupOrder() {
    // With three plain syrups the value is 0, 1 or 2. A longer menu may give a value without an
    // enumerator, which the enumeration can hold because its underlying type is fixed.
    CustomerSyrupOrder = static_cast<SyrupOrder>(engine::Random::range(0, menu->syrupOrderCount()));
    SetSyrupOrderImage(static_cast<std::int32_t>(CustomerSyrupOrder));
}

void OrderManager::GenerateRandomToppingOrder() {
    CustomerSweetsOrder = static_cast<SweetsOrder>(engine::Random::range(0, menu->toppingOrderCount()));
    SetToppingOrderImage(static_cast<std::int32_t>(CustomerSweetsOrder));
}

void OrderManager::SetSyrupOrderImage(std::int32_t index) {
    // The two lists are checked separately, so a gap in one does not keep the other icon from
    // changing.
    showEntry(SyrupOrderImage, SyrupsImages, index, "SyrupsImages", menu->syrupOrderCount());
    showEntry(SyrupNoteImage, SyrupsNoteImages, index, "SyrupsNoteImages", menu->syrupOrderCount());
}

void OrderManager::SetToppingOrderImage(std::int32_t index) {
    showEntry(ToppingOrderImage, SweetsImages, index, "SweetsImages", menu->toppingOrderCount());
    showEntry(ToppingNoteImage, ToppingNoteImages, index, "ToppingNoteImages", menu->toppingOrderCount());
}

}  // namespace game
