/*
 * Builds the kitchen from a menu with one syrup more than the standard one and follows that row
 * through the game: a bottle on the syrup stage, an icon among the orders, a random order for it
 * and the verdict on the served plate. The fixture fills the rows, loads the scene and only then
 * fetches the level and its order manager, which the load creates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "art/order_art.hpp"
#include "kitchen/menu.hpp"
#include "kitchen/order_manager.hpp"
#include "kitchen/syrup.hpp"
#include "platform/core/random.hpp"
#include "scenes/kitchen_scene.hpp"
#include "tests/support/kitchen_fixture.hpp"

namespace game {
namespace {

constexpr auto kBlackberry = static_cast<Syrup::SyrupType>(4);

// The kitchen built with the diner's menu and one more plain syrup, a row of its own at the end of the
// worktop: what adding a syrup to the game takes.
class KitchenMenuTest : public testing::KitchenFixture {
protected:
    KitchenMenuTest() {
        // Members are initialised before this body runs, so the rows must be filled here before
        // the load below hands the menu to the scene builder.
        const auto standard = Menu::standard().syrups();
        std::copy(standard.begin(), standard.end(), syrups_.begin());
        syrups_.back() = {"Blackberry",
                          kBlackberry,
                          "withBlackberrySyrup",
                          engine::Color::hex(0x3B1F4A),
                          engine::Color::hex(0xF2F2F2),
                          {31.4f, -0.6f, -0.45f},
                          [] { return art::SyrupIcon(1); }};
        harness_.load([this](engine::Scene& scene) { BuildKitchenScene(scene, menu_); }, kKitchenSceneName);
        level_ = PancakeLevelManager::Instance.get();
        orders_ = level_->OrderManager.get();
    }

    // Declared before the menu, because members are initialised in declaration order and the menu
    // is made from this array.
    std::array<SyrupItem, 6> syrups_{};
    const Menu menu_{syrups_, Menu::standard().toppings()};
    OrderManager* orders_ = nullptr;
};

TEST_F(KitchenMenuTest, AnAddedSyrupStandsOnTheWorktopIsOrderedAndJudgedRight) {
    ASSERT_NE(orders_, nullptr);
    engine::Transform* bottle = level_->SyrupStage->transform().find("BlackberryBottle");
    ASSERT_NE(bottle, nullptr) << "the syrup stage has a bottle for the new row";
    Syrup* syrup = bottle->gameObject().getComponent<Syrup>();
    ASSERT_NE(syrup, nullptr);
    EXPECT_EQ(syrup->SyrupTypeName(), "withBlackberrySyrup");

    ASSERT_EQ(orders_->SyrupsImages.size(), 4u) << "one icon per syrup a customer may order";
    bool drawn = false;
    // Orders are random, so the draw is repeated. If the four kinds were equally likely, 200
    // misses in a row would have a chance of 0.75^200, about 1 in 10^25.
    for (int i = 0; i < 200 && !drawn; ++i) {
        orders_->GenerateRandomSyrupOrder();
        // Index 3 is the last of the four icons; stopping at the first hit leaves that order in
        // place for the checks below.
        drawn = static_cast<int>(orders_->CustomerSyrupOrder) == 3;
    }
    ASSERT_TRUE(drawn) << "customers order the new syrup";
    EXPECT_EQ(orders_->NameOf(orders_->CustomerSyrupOrder), "withBlackberrySyrup");
    EXPECT_EQ(orders_->SyrupOrderImage->sprite().image, orders_->SyrupsImages[3].image);

    // Served as the bottle serves it, the order is right; any other syrup is not.
    level_->CurrentSyrup = syrup;
    level_->SyrupOrder = syrup->SyrupTypeName();
    level_->CheckResult();
    EXPECT_EQ(level_->SyrupStateImage->sprite().image, level_->GoodEvaluationSprite.image);
    level_->SyrupOrder = "withMapleSyrup";
    level_->CheckResult();
    EXPECT_EQ(level_->SyrupStateImage->sprite().image, level_->SadEvaluationSprite.image);
}

}  // namespace
}  // namespace game
