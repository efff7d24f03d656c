/*
 * Checks the effects KitchenFeel adds to the kitchen: screen flash, camera shake and follow, coin
 * glow, status line and customer reactions. SetUp() loads the scene and finds the KitchenFeel
 * component; a test then calls the level manager's handlers, taps a button or sends a cue straight
 * to OnCue(), lets simulated time pass and reads the effect. The level manager moves the camera
 * too, so several tests check that an effect gives the camera back or keeps out of the way.
 */
#include "scenes/kitchen_feel.hpp"

#include <gtest/gtest.h>

#include "kitchen/camera_poses.hpp"
#include "kitchen/pancake.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/kitchen_fixture.hpp"
#include "tests/support/payout_access.hpp"

namespace game {
namespace {

using engine::Vec3;
using State = PancakeLevelManager::State;

class KitchenFeelTest : public testing::KitchenFixture {
protected:
    void SetUp() override {
        start();
        feel_ = harness_.scene().find("KitchenFeel")->getComponent<KitchenFeel>();
    }
    engine::Transform& camera() { return level_->Camera->transform(); }
    // The pancake cooked and the meter up, the camera at rest in the flipping view.
    void toTheFlip() {
        tap("CookBtn");
        harness_.stepSeconds(0.8);
        // The pour is ended by a direct call, with no finger on the screen, since these tests need
        // only the state that follows it.
        level_->FinishFilling();
        harness_.stepSeconds(1.2);
        tap("CookButton");
        // The wait outlasts the browning so that the camera has come to rest as well, and a test
        // can use its position as the base.
        harness_.stepSeconds(1.5);
        ASSERT_EQ(level_->currentState, State::FlippingState);
    }
    engine::UiImage& flashImage() { return *feel_->Flash->Effect->myimage; }
    float flashAlpha() { return flashImage().color().a; }

    KitchenFeel* feel_ = nullptr;
};

TEST_F(KitchenFeelTest, ABurntFlipFlashesTheScreenRedAndJoltsTheCameraBackToItsPlace) {
    toTheFlip();
    const Vec3 rest = camera().position();
    // The click handlers are called directly to choose the outcome, so the state that a tap would
    // have moved on to is set by hand first.
    level_->currentState = State::SyrupState;
    level_->ClickAtWrongTime();
    harness_.stepSeconds(0.15);
    EXPECT_GT(flashAlpha(), 0.3f);
    EXPECT_GT(flashImage().color().r, 0.8f) << "red";
    EXPECT_GT(glm::length(camera().position() - rest), 1e-4f) << "shaking";
    harness_.stepSeconds(0.5);
    // Exact equality is meant: a shake that left even a small offset would shift the camera a
    // little further with each burnt flip.
    EXPECT_EQ(camera().position(), rest);
    EXPECT_EQ(flashAlpha(), 0.0f) << "no trace of red left at the edges";
}

TEST_F(KitchenFeelTest, TheCameraRidesUpWithAGoodTossAndLeavesTheCarryToTheController) {
    toTheFlip();
    const float restY = camera().position().y;
    level_->currentState = State::SyrupState;
    level_->ClickAtrightTime();
    harness_.stepSeconds(0.5);
    EXPECT_GT(camera().position().y, restY + 0.1f) << "the camera follows the pancake up";
    harness_.stepSeconds(0.65);
    // By now 1.15 seconds have passed since the flip, and the follow must have let go, or it would
    // pull against the controller's own move.
    EXPECT_FALSE(feel_->Follow->target) << "the follow ends as the pan carries the pancake off";
    harness_.stepSeconds(1.1);
    EXPECT_LT(glm::length(camera().position() - level_->CameraNewPos->transform().position()), 1e-4f)
        << "the controller's move takes the camera to the plate view, where it stays";
}

TEST_F(KitchenFeelTest, AShakeIsLeftOutWhileTheControllerMovesTheCamera) {
    harness_.step();
    level_->MoveToKitchen();
    harness_.step();
    feel_->OnCue(KitchenCue::AngryVerdict);
    // The check goes by the method's name as text, so after a rename it would hold without testing
    // anything.
    EXPECT_FALSE(feel_->Shake->isInvoking("StartCameraShaking"));
    harness_.stepSeconds(2.0);
    EXPECT_NEAR(camera().position().x, CameraPoses::KitchenEntryX, 1e-5f);
}

TEST_F(KitchenFeelTest, CoinsComingInGlowOnThePillThenTheNextCustomerIsAnnounced) {
    harness_.step();
    // As the cycle leaves the counter when the plate comes back.
    level_->DisableCustomerCanvas();
    level_->OrderCanvas->setActive(false);
    PayoutTestAccess::setCorrectItems(*level_, 3);
    level_->EnableCollectCanvas();
    harness_.step();
    tap("CollectButton");
    EXPECT_TRUE(feel_->CoinGlow->activeSelf());
    harness_.step(5);
    EXPECT_GT(flashAlpha(), 0.0f) << "a gold flash";
    harness_.stepSeconds(1.5);
    ASSERT_TRUE(feel_->Status->IsShowing());
    EXPECT_EQ(feel_->Status->Label->text(), "Next customer!");
    EXPECT_FALSE(feel_->CoinGlow->activeSelf()) << "the glow hid itself when done";
    harness_.stepSeconds(2.5);
    EXPECT_TRUE(level_->OrderCanvas->activeSelf());
    EXPECT_FALSE(feel_->Status->IsShowing()) << "gone once the new order shows";
}

TEST_F(KitchenFeelTest, ARefusedVipWalksOffWhileTheLineSaysTheNextOneComes) {
    harness_.step();
    level_->OnClick_NoThanksButtons();
    harness_.stepSeconds(2.5);
    EXPECT_TRUE(feel_->Status->IsShowing()) << "no silent seconds after a refusal";
    harness_.stepSeconds(3.0);
    EXPECT_FALSE(feel_->Status->IsShowing());
}

TEST_F(KitchenFeelTest, TheHeadCustomerAnswersThePlateAndStandsWhereTheyStood) {
    harness_.step();
    engine::GameObject& head = *level_->CustomersManager->Customers.front();
    const Vec3 place = head.transform().position();
    const engine::Quat facing = head.transform().rotation();
    struct Case {
        int right;
        const engine::Sprite* face;
    };
    CustomerReaction& reaction = *feel_->Reaction;
    // Three correct items call for heart eyes and none for the angry face. Both runs use the same
    // customer, so the second also starts from whatever the first left behind.
    for (const Case c : {Case{3, &reaction.HeartEyes}, Case{0, &reaction.Angry}}) {
        PayoutTestAccess::setCorrectItems(*level_, c.right);
        feel_->OnCue(KitchenCue::PlateJudged);
        // The wait is built on the reaction's own Delay, so it looks 0.2 seconds past it even if
        // that setting changes.
        harness_.stepSeconds(reaction.Delay + 0.2);
        ASSERT_TRUE(reaction.Face->gameObject().activeInHierarchy()) << c.right;
        EXPECT_EQ(reaction.Face->sprite().image, c.face->image) << c.right;
        // Distance moved and angle turned are added, so either is enough. The inverse of facing
        // times the present rotation is the identity, with angles of zero, when nothing has
        // turned.
        EXPECT_GT(glm::length(head.transform().position() - place) +
                      glm::length(glm::eulerAngles(glm::inverse(facing) * head.transform().rotation())),
                  1e-3f)
            << c.right << ": a hop or a shake of the head";
        harness_.stepSeconds(1.0);
        EXPECT_EQ(head.transform().position(), place);
        // The turn gets a small tolerance where the position has none, since multiplying
        // quaternions can round even when the facing is restored.
        EXPECT_LT(glm::length(glm::eulerAngles(glm::inverse(facing) * head.transform().rotation())), 1e-4f);
    }
}

TEST_F(KitchenFeelTest, ServingSaysThePlateIsOnItsWay) {
    harness_.step();
    level_->ToReturn();
    level_->ReturnSweeter();
    harness_.step();
    ASSERT_TRUE(feel_->Status->IsShowing());
    EXPECT_EQ(feel_->Status->Label->text(), "Off to the counter!");
}

}  // namespace
}  // namespace game
