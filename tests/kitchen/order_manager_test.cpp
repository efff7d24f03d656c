/*
 * Checks the order manager in three respects: the names by which orders are matched, the random
 * draw, and the icons shown for the drawn order. The enumeration values double as indexes into the
 * sprite lists, which ties the draw to the pictures. The controller asks for new orders as
 * customers change, so some tests go through it and wait out its delays. They blank the four
 * images first, and a filled image then proves that a new order was drawn.
 */
#include "kitchen/order_manager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "customers/customers_manager.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

using Syrups = OrderManager::SyrupOrder;
using Toppings = OrderManager::SweetsOrder;

// Each call makes an image of its own. The pixels are the same everywhere, so sprites are told
// apart by which image object they hold.
engine::UiSprite sprite() {
    return engine::UiSprite::whole(std::make_shared<const engine::Image>(2, 2, engine::Color::white));
}

std::vector<engine::UiSprite> sprites(int count) {
    std::vector<engine::UiSprite> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(sprite());
    }
    return list;
}

// Compares image identity, not pixels. An unset image reference counts as showing nothing.
bool shows(const engine::Ref<engine::UiImage>& image, const engine::UiSprite& expected) {
    return image && image->sprite().image == expected.image;
}

// An order manager with its four images and full sprite lists, beside a controller that draws the orders
// and a line of two ordinary customers.
class OrderManagerTest : public ::testing::Test {
protected:
    void load() {
        // Loading already brings the scene far enough for the first order to be drawn, so tests
        // can look at the icons without a step of their own.
        harness_.load([this](engine::Scene& scene) { build(scene); });
        orders_ = harness_.scene().find("OrderManager")->getComponent<OrderManager>();
        level_ = PancakeLevelManager::Instance.get();
    }

    engine::Ref<engine::UiImage> image(engine::Scene& scene, const char* name) {
        engine::GameObject& object = scene.createObject(name);
        object.addComponent<engine::RectTransform>();
        return object.addComponent<engine::UiImage>();
    }

    void build(engine::Scene& scene) {
        OrderManager& orders = scene.createObject("OrderManager").addComponent<OrderManager>();
        orders.SyrupOrderImage = image(scene, "SyrupOrderImage");
        orders.SyrupNoteImage = image(scene, "SyrupNoteImage");
        orders.ToppingOrderImage = image(scene, "ToppingOrderImage");
        orders.ToppingNoteImage = image(scene, "ToppingNoteImage");
        // One sprite for each value that can be ordered: three syrups and four toppings. A shorter
        // list would leave some orders without an icon.
        orders.SyrupsImages = sprites(3);
        orders.SyrupsNoteImages = sprites(3);
        orders.SweetsImages = sprites(4);
        orders.ToppingNoteImages = sprites(4);

        PancakeLevelManager& level =
            scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
        level.OrderManager = orders;
        level.OrderCanvas = scene.createObject("OrderCanvas");
        CustomersManager& line = scene.createObject("CustomersManager").addComponent<CustomersManager>();
        // Places, animators and figures are parallel lists: the same index in each belongs to the
        // same customer, so they are filled together.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& place = scene.createObject("Place" + std::to_string(i));
            line.QueuePositions.emplace_back(place);
            engine::GameObject& figure = scene.createObject("Customer" + std::to_string(i));
            line.CustomerAnimators.emplace_back(figure.addComponent<engine::Animator>());
            line.Customers.emplace_back(figure);
        }
        line.ExitPos = scene.createObject("ExitPos");
        level.CustomersManager = line;
    }

    // The four images show the icons of the current order.
    void expectIconsOfTheOrder() {
        // The cast does no range check, so the current order must be a valid value; a negative one
        // would become a huge index.
        const auto syrup = static_cast<std::size_t>(orders_->CustomerSyrupOrder);
        const auto topping = static_cast<std::size_t>(orders_->CustomerSweetsOrder);
        EXPECT_TRUE(shows(orders_->SyrupOrderImage, orders_->SyrupsImages[syrup]));
        EXPECT_TRUE(shows(orders_->SyrupNoteImage, orders_->SyrupsNoteImages[syrup]));
        EXPECT_TRUE(shows(orders_->ToppingOrderImage, orders_->SweetsImages[topping]));
        EXPECT_TRUE(shows(orders_->ToppingNoteImage, orders_->ToppingNoteImages[topping]));
    }

    void clearIcons() {
        for (const auto& image : {orders_->SyrupOrderImage, orders_->SyrupNoteImage,
                                  orders_->ToppingOrderImage, orders_->ToppingNoteImage}) {
            // An empty sprite matches none of the icons, so whatever is found there later was set
            // after this call.
            image->setSprite({});
        }
    }

    testing::GameHarness harness_;
    OrderManager* orders_ = nullptr;
    PancakeLevelManager* level_ = nullptr;
};

TEST_F(OrderManagerTest, NamesAreTheDeclaredNamesAndMatchOnlyExactly) {
    load();
    const std::pair<Syrups, const char*> syrups[] = {{Syrups::withChocolateSyrup, "withChocolateSyrup"},
                                                     {Syrups::withStrawberrySyrup, "withStrawberrySyrup"},
                                                     {Syrups::withMapleSyrup, "withMapleSyrup"}};
    for (const auto& [value, name] : syrups) {
        EXPECT_EQ(orders_->NameOf(value), name);
        EXPECT_TRUE(orders_->Matches(value, name));
        EXPECT_FALSE(orders_->Matches(value, "HotSauce"));
        EXPECT_FALSE(orders_->Matches(value, ""));
    }
    const std::pair<Toppings, const char*> toppings[] = {{Toppings::withStrawberry, "withStrawberry"},
                                                         {Toppings::withChocolate, "withChocolate"},
                                                         {Toppings::withBlueBerries, "withBlueBerries"},
                                                         {Toppings::withSprinkles, "withSprinkles"}};
    for (const auto& [value, name] : toppings) {
        EXPECT_EQ(orders_->NameOf(value), name);
        EXPECT_TRUE(orders_->Matches(value, name));
        EXPECT_FALSE(orders_->Matches(value, ""));
    }
    // Wrong case, a trailing space and the name of a syrup that merely begins with the topping's
    // name are all refused: the whole text has to be equal.
    EXPECT_FALSE(orders_->Matches(Syrups::withMapleSyrup, "withmaplesyrup"));
    EXPECT_FALSE(orders_->Matches(Syrups::withMapleSyrup, "withMapleSyrup "));
    EXPECT_FALSE(orders_->Matches(Toppings::withStrawberry, "withStrawberrySyrup"));
    EXPECT_EQ(static_cast<std::int32_t>(Toppings::withSprinkles), 3);
    // Fails the build, not the test, if either enumeration stops being four bytes wide.
    static_assert(sizeof(Syrups) == 4 && sizeof(Toppings) == 4);
}

TEST_F(OrderManagerTest, AValueOutsideTheEnumerationHasNoNameAndMatchesNothing) {
    load();
    // One past the last syrup, withMapleSyrup at 2.
    const auto hotSauce = static_cast<Syrups>(3);
    EXPECT_EQ(orders_->NameOf(hotSauce), "");
    // The value's name is empty too, so comparing names alone would call this a match. A value
    // without a name has to be refused before that.
    EXPECT_FALSE(orders_->Matches(hotSauce, ""));
    EXPECT_FALSE(orders_->Matches(hotSauce, "HotSauce"));
    EXPECT_EQ(orders_->NameOf(static_cast<Toppings>(-1)), "");
}

TEST_F(OrderManagerTest, DrawsCoverAllTwelveOrdersEvenlyNeverHotSauceAndShowTheirIcons) {
    load();
    // A fixed seed gives the same draws on each run, so the limits on the counts below cannot fail
    // by chance now and then.
    engine::Random::seed(2024);
    std::map<std::pair<int, int>, int> counts;
    int repeats = 0;
    // No draw can equal this pair, so the first one is not counted as a repeat.
    std::pair<int, int> last{-1, -1};
    constexpr int kDraws = 2400;
    for (int i = 0; i < kDraws; ++i) {
        orders_->GenerateRandomOrder();
        const std::pair<int, int> drawn{static_cast<int>(orders_->CustomerSyrupOrder),
                                        static_cast<int>(orders_->CustomerSweetsOrder)};
        ASSERT_GE(drawn.first, 0);
        // These checks stop the test at once, before a bad value is used as a list index by
        // expectIconsOfTheOrder().
        ASSERT_LT(drawn.first, 3) << "hot sauce is never ordered";
        ASSERT_GE(drawn.second, 0);
        ASSERT_LT(drawn.second, 4);
        ++counts[drawn];
        // The comparison adds 1 when the order equals the one before it and 0 otherwise.
        repeats += drawn == last;
        last = drawn;
        if (i % 97 == 0) {
            expectIconsOfTheOrder();
        }
    }
    ASSERT_EQ(counts.size(), 12u);
    for (const auto& [combination, count] : counts) {
        // An even spread gives each of the twelve orders 200 of the 2400 draws. Anything strictly
        // between 100 and 400 passes, which leaves room for chance but catches an order that is
        // strongly favoured or neglected.
        EXPECT_GT(count, kDraws / 12 / 2) << combination.first << "/" << combination.second;
        EXPECT_LT(count, kDraws / 12 * 2) << combination.first << "/" << combination.second;
    }
    // With twelve equal chances about 200 repeats are to be expected, so none at all would mean
    // that the draw avoids the previous order.
    EXPECT_GT(repeats, 0) << "the same order may come twice in a row";
}

TEST_F(OrderManagerTest, TheFirstFrameDrawsTheFirstOrder) {
    load();
    expectIconsOfTheOrder();
    EXPECT_FALSE(orders_->SyrupOrderImage->sprite().empty());
}

TEST_F(OrderManagerTest, TheNextCustomerGetsANewOrderWhenTheOrderShowsAgain) {
    load();
    clearIcons();
    level_->NextCustomer();
    // The two waits enclose the moment of the change: nothing at 2.9 s, a new order by 3.1 s.
    harness_.stepSeconds(2.9);
    EXPECT_TRUE(orders_->SyrupOrderImage->sprite().empty());
    harness_.stepSeconds(0.2);
    EXPECT_TRUE(level_->OrderCanvas->activeSelf());
    expectIconsOfTheOrder();
}

TEST_F(OrderManagerTest, RefusingAVipDrawsANewOrderWithTheNewPanel) {
    load();
    clearIcons();
    level_->OnClick_NoThanksButtons();
    // The same pair of checks around five seconds, the longer wait after a refusal.
    harness_.stepSeconds(4.9);
    EXPECT_TRUE(orders_->ToppingNoteImage->sprite().empty());
    harness_.stepSeconds(0.2);
    expectIconsOfTheOrder();
}

TEST_F(OrderManagerTest, AShortListLogsWhichListAndLeavesItsImage) {
    load();
    // Indexes 0 and 1 remain, so order 1 can still be shown in full while order 2 has an order
    // icon but no note icon.
    orders_->SyrupsNoteImages.resize(2);
    // Puts a known icon on the note image, against which "left as it was" can be checked.
    orders_->SetSyrupOrderImage(1);
    // Emptied so that the line counts below cover only the calls that follow.
    harness_.log().clear();
    orders_->SetSyrupOrderImage(2);
    EXPECT_TRUE(shows(orders_->SyrupOrderImage, orders_->SyrupsImages[2])) << "the full list still shows";
    EXPECT_TRUE(shows(orders_->SyrupNoteImage, orders_->SyrupsNoteImages[1])) << "left as it was";
    ASSERT_EQ(harness_.log().lines().size(), 1u);
    EXPECT_EQ(harness_.log().lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(harness_.log().lines()[0].text.find("SyrupsNoteImages"), std::string::npos);

    orders_->ToppingOrderImage = {};
    // The index is outside both topping lists, but only one line is added: for the unset image
    // nothing is logged, and the note image names its own list.
    orders_->SetToppingOrderImage(-1);
    ASSERT_EQ(harness_.log().lines().size(), 2u) << "an image the scene did not set is skipped";
    EXPECT_NE(harness_.log().lines()[1].text.find("ToppingNoteImages"), std::string::npos);
}

}  // namespace
}  // namespace game
