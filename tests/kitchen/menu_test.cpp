#include "kitchen/menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace game {
namespace {

using Kind = Syrup::SyrupType;

// The standard rows and one more plain syrup at the end of the worktop, of a kind of its own.
constexpr auto kBlackberry = static_cast<Kind>(4);

TEST(Menu, APlainItemAddedAtTheEndIsOrderedUnderItsOwnName) {
    std::array<SyrupItem, 6> syrups{};
    const auto standard = Menu::standard().syrups();
    std::copy(standard.begin(), standard.end(), syrups.begin());
    // A plain row's look, under a name and kind of its own.
    SyrupItem blackberry = standard.front();
    blackberry.name = "Blackberry";
    blackberry.type = kBlackberry;
    blackberry.orderName = "withBlackberrySyrup";
    syrups.back() = blackberry;
    const Menu menu{syrups, Menu::standard().toppings()};

    EXPECT_EQ(menu.syrupOrderCount(), Menu::standard().syrupOrderCount() + 1);
    EXPECT_EQ(menu.syrupOrderName(3), "withBlackberrySyrup");
    EXPECT_EQ(menu.syrupTypeName(kBlackberry), "withBlackberrySyrup");
    EXPECT_EQ(Menu::standard().syrupTypeName(kBlackberry), "");
}

TEST(Menu, SpecialAndHotItemsAreNeverOrderedAndValuesOutsideTheListHaveNoName) {
    const Menu& menu = Menu::standard();
    for (int order = 0; order < menu.syrupOrderCount(); ++order) {
        EXPECT_NE(menu.syrupOrderName(order), "HotSauce");
    }
    struct Case {
        int order;
        bool named;
    };
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{2, true}, Case{3, false}}) {
        EXPECT_EQ(!menu.syrupOrderName(c.order).empty(), c.named) << c.order;
    }
    EXPECT_EQ(menu.toppingOrderName(3), "withSprinkles") << "the special candy shaker is skipped";
    EXPECT_EQ(menu.toppingOrderName(4), "");
}

}  // namespace
}  // namespace game
