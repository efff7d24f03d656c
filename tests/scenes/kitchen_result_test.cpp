/*
 * Checks the path from a customer's order to the verdict on the plate: the icons in the bubble and
 * on the note, the objects the verdict needs, and the result canvas after a plate is served. The
 * level and its order manager share the order and its images, so the tests read one and compare it
 * with the other. A last test covers the order art by itself, without a scene. Time is moved by
 * hand, and the sound clock separately from the game clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "art/order_art.hpp"
#include "kitchen/order_manager.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "kitchen/text_effect.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

using Syrups = OrderManager::SyrupOrder;
using Toppings = OrderManager::SweetsOrder;

class KitchenResultTest : public ::testing::Test {
protected:
    KitchenResultTest() {
        harness_.runtime().addSystem(std::make_unique<engine::UiSystem>(harness_.runtime()));
        registerGameScenes(harness_.runtime().sceneManager());
    }

    // Starts the kitchen without stepping it, so a test can look at the scene before its first
    // frame; those that need the first order step once themselves.
    void start() {
        ASSERT_TRUE(harness_.runtime().start(kKitchenSceneName));
        level_ = PancakeLevelManager::Instance.get();
        ASSERT_NE(level_, nullptr);
        orders_ = level_->OrderManager.get();
        ASSERT_NE(orders_, nullptr);
    }

    // Reads the size set on the rectangle, by which the tests follow a verdict image from 0 x 0 to
    // its full size.
    engine::Vec2 size(const engine::Ref<engine::UiImage>& image) {
        return image->rectTransform()->sizeDelta();
    }

    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    OrderManager* orders_ = nullptr;
};

TEST_F(KitchenResultTest, TheCounterBubbleAndTheKitchenNoteShowTheFirstOrder) {
    start();
    harness_.step();
    // The order isn't fixed here, so the expected pictures are worked out from whatever kinds the
    // customer asked for.
    const auto syrup = static_cast<int>(orders_->CustomerSyrupOrder);
    const auto topping = static_cast<int>(orders_->CustomerSweetsOrder);
    EXPECT_EQ(orders_->SyrupOrderImage->sprite().image, art::SyrupIcon(syrup).image);
    EXPECT_EQ(orders_->ToppingOrderImage->sprite().image, art::ToppingIcon(topping).image);
    EXPECT_EQ(orders_->SyrupNoteImage->sprite().image, art::SyrupIcon(syrup).image);
    EXPECT_EQ(orders_->ToppingNoteImage->sprite().image, art::ToppingIcon(topping).image);
    EXPECT_TRUE(orders_->SyrupOrderImage->gameObject().activeInHierarchy()) << "in the bubble at the counter";
    // The bubble's icon has one more object between itself and its holder than the note's icon,
    // hence two steps up here and one below.
    EXPECT_EQ(orders_->SyrupOrderImage->transform().parent()->parent()->gameObject().name(), "OrderBubble");
    EXPECT_EQ(orders_->SyrupNoteImage->transform().parent()->gameObject().name(), "OrderNote");
}

TEST_F(KitchenResultTest, EverythingTheVerdictsAndThePraiseUseIsInTheScene) {
    start();
    for (const auto& image : {level_->FlippingStateImage, level_->OrderFlippingImage, level_->SyrupStateImage,
                              level_->OrderSyrupImage, level_->SweetsStateImage, level_->OrderSweetsImage}) {
        ASSERT_TRUE(image);
        EXPECT_EQ(size(image), engine::Vec2(0.0f, 0.0f))
            << image->gameObject().name() << " starts at nothing";
    }
    for (const auto& sprite : {level_->SadEvaluationSprite, level_->AngryEvaluationSprite,
                               level_->GoodEvaluationSprite, level_->HeartEyesEvaluationSprite}) {
        EXPECT_FALSE(sprite.empty());
    }
    EXPECT_FALSE(level_->OrderFlippingImage->sprite().empty());
    // Pointers are compared, not pictures: the level must hold the very images that the order
    // manager fills in, or a new order would not show in both.
    EXPECT_EQ(level_->SyrupImage.get(), orders_->SyrupOrderImage.get());
    EXPECT_EQ(level_->SweetsImage.get(), orders_->ToppingOrderImage.get());
    for (const auto& served : {level_->CocolateSyrup, level_->StrawberrySyrup, level_->MapleSyrup,
                               level_->HotSyrup, level_->CocolateTopping, level_->StrawberryTopping,
                               level_->BlueberryTopping, level_->SprinklesTopping}) {
        ASSERT_TRUE(served);
        EXPECT_EQ(served->transform().parent(), &level_->ServedItems->transform());
    }
    // The eight servings are children of this object, so while it is inactive none of them shows,
    // whatever their own state.
    EXPECT_FALSE(level_->ServedItems->activeSelf()) << "nothing served yet";
    ASSERT_FALSE(level_->GoodEmojis.empty());
    ASSERT_FALSE(level_->BadEmojis.empty());
    for (const auto& list : {level_->GoodEmojis, level_->BadEmojis}) {
        for (const auto& effect : list) {
            ASSERT_TRUE(effect);
            EXPECT_TRUE(effect->settings().sprite.has_value());
            // An effect that was already playing at the start would show a reaction before a plate
            // has been judged.
            EXPECT_FALSE(effect->isPlaying());
        }
    }
    TextEffect& praise = *level_->TextEffect;
    EXPECT_TRUE(praise.HasText && praise.HasParticles && praise.HasImage);
    EXPECT_FALSE(praise.TextQuotes.empty());
    EXPECT_FALSE(praise.Images.empty());
    // At scale 0 the praise is in the scene but takes up no room until it is scaled up.
    EXPECT_EQ(praise.Text->transform().localScale(), engine::Vec3(0.0f));
    EXPECT_EQ(praise.Image->transform().localScale(), engine::Vec3(0.0f));
}

// The plate goes back to the counter as after the topping stage, and the real scene judges it.
TEST_F(KitchenResultTest, AServedPlateIsJudgedAndItsRowsPopUpOnTheResultCanvas) {
    start();
    harness_.step();
    // The order is fixed by hand so that the verdict doesn't depend on a random draw. The icons
    // are set separately with index 1, the picture that the result row is compared with further
    // down.
    orders_->CustomerSyrupOrder = Syrups::withStrawberrySyrup;
    orders_->CustomerSweetsOrder = Toppings::withChocolate;
    orders_->SetSyrupOrderImage(1);
    orders_->SetToppingOrderImage(1);
    // The served names match the ordered kinds, and with the right flip that makes the three
    // correct items counted below.
    level_->SyrupOrder = "withStrawberrySyrup";
    level_->SweetsOrder = "withChocolate";
    level_->RightFlip = true;
    level_->CurrentSyrup = harness_.scene().createObject("Bottle").addComponent<Syrup>();
    level_->CurrentSweeter = harness_.scene().createObject("Shaker").addComponent<Sweeter>();
    level_->OrderCanvas->setActive(false);
    // The return runs as a task spread over frames, so nothing is checked until time has been
    // stepped: 3.8 seconds to the result canvas, then 1.6 more to the full-size rows.
    level_->startTask(level_->ReturnToCustomer());

    harness_.stepSeconds(3.8);
    EXPECT_TRUE(level_->ResultCanvas->activeInHierarchy());
    EXPECT_TRUE(level_->StrawberrySyrup->activeInHierarchy());
    EXPECT_TRUE(level_->CocolateTopping->activeInHierarchy());
    EXPECT_EQ(level_->CorrectItemCount(), 3);
    EXPECT_EQ(level_->OrderSyrupImage->sprite().image, art::SyrupIcon(1).image);
    EXPECT_EQ(level_->OrderSweetsImage->sprite().image, art::ToppingIcon(1).image);

    // The served-plate clink plays on the sound system's clock, which this test moves by hand.
    harness_.audioTime += 5.0;
    harness_.stepSeconds(1.6);
    EXPECT_EQ(size(level_->OrderFlippingImage), engine::Vec2(250.0f, 250.0f));
    EXPECT_EQ(size(level_->OrderSweetsImage), engine::Vec2(190.0f, 190.0f));
    // With all three items right the confetti plays and the stream of hearts stays off.
    EXPECT_TRUE(level_->ConfettiShower->isPlaying());
    EXPECT_FALSE(level_->HeartStream->isPlaying());
}

TEST(OrderArt, EachKindHasItsOwnPictureAndUnknownKindsShowTheLast) {
    for (int i = 0; i < 4; ++i) {
        // Starting at i + 1 compares each pair once, which makes 6 pairs for the 4 kinds, and
        // never a picture with itself.
        for (int j = i + 1; j < 4; ++j) {
            EXPECT_NE(art::SyrupIcon(i).image, art::SyrupIcon(j).image);
            EXPECT_NE(art::ToppingIcon(i).image, art::ToppingIcon(j).image);
        }
    }
    // Kinds run from 0 to 3, and -1 also gives picture 3, so an unknown kind is not simply moved
    // to the nearest valid one.
    EXPECT_EQ(art::SyrupIcon(-1).image, art::SyrupIcon(3).image);
    EXPECT_EQ(art::SyrupIcon(4).image, art::SyrupIcon(3).image);
    EXPECT_EQ(art::ToppingIcon(9).image, art::ToppingIcon(3).image);
    const engine::UiSprite faces[] = {art::SadFace(), art::AngryFace(), art::GoodFace(),
                                      art::HeartEyesFace()};
    // Only the proportion is compared, about 0.921, so a face may be of any size as long as it
    // isn't stretched in that place.
    for (const auto& face : faces) {
        // Shaped like the verdict's place on the result row, 90.2 x 98.
        EXPECT_NEAR(face.size.x / face.size.y, 90.20227f / 97.96326f, 0.01f);
    }
}

}  // namespace
}  // namespace game
