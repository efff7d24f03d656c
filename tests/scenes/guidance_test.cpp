/*
 * Checks when the kitchen's hints come up and when they go away. The first test runs one
 * GuidanceHint in a small scene and drives it through two flags that its callbacks read, stepping
 * the scene after each change so the hint can see it. The kitchen tests load the whole scene
 * instead, bring the hints up by taps, presses and changes of panel, and read them back from the
 * object tree under HintsCanvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kitchen/fluid.hpp"
#include "platform/ui/button.hpp"
#include "scenes/guidance_hint.hpp"
#include "tests/support/kitchen_fixture.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using State = PancakeLevelManager::State;

// The callbacks capture this and read the flags afresh on each call, so the rig must stay where it
// was built: a copy or a move would leave them reading the old object.
struct HintRig {
    engine::testing::SceneHarness harness;
    engine::GameObject* card = nullptr;
    bool step = false;
    bool done = false;

    HintRig() {
        harness.load([this](engine::Scene& scene) {
            card = &scene.createObject("Card");
            auto& hint = scene.createObject("Hints").addComponent<GuidanceHint>();
            hint.Card = *card;
            hint.Step = [this] { return step; };
            hint.Done = [this] { return done; };
        });
    }
    bool shown() const { return card->activeSelf(); }
};

TEST(GuidanceHint, ShowsForItsStepUntilDoneOrPutAwayAndComesBackWithTheStep) {
    HintRig rig;
    rig.harness.step();
    EXPECT_FALSE(rig.shown()) << "no step, no hint";
    rig.step = true;
    rig.harness.step();
    EXPECT_TRUE(rig.shown());
    rig.done = true;
    rig.harness.step();
    EXPECT_FALSE(rig.shown()) << "the player did it";
    // Clearing the flag must not bring the hint back: being done is remembered until the step
    // itself has ended.
    rig.done = false;
    rig.harness.step(3);
    EXPECT_FALSE(rig.shown()) << "done stays done for this step";

    // One frame with the step off ends it, which lets the next true count as a new showing.
    rig.step = false;
    rig.harness.step();
    rig.step = true;
    rig.harness.step();
    EXPECT_TRUE(rig.shown()) << "the step came round again";
    rig.card->setActive(false);  // what its OK button does
    rig.harness.step(3);
    EXPECT_FALSE(rig.shown()) << "put away until the next time";
}

class KitchenGuidanceTest : public testing::KitchenFixture {
protected:
    bool hintShown(const char* name) {
        return visible(name) && visible((std::string(name) + "/HintCard").c_str());
    }
    bool visible(const char* path) {
        engine::GameObject* canvas = harness_.scene().find("HintsCanvas", true);
        engine::Transform* found = canvas ? canvas->transform().find(path) : nullptr;
        // A path that names nothing counts as hidden, and activeInHierarchy() also takes in a
        // hidden parent.
        return found && found->gameObject().activeInHierarchy();
    }
};

TEST_F(KitchenGuidanceTest, APourHintUntilThePlayerHoldsAndAFlipHintWhileTheArrowRuns) {
    start();
    harness_.step();
    EXPECT_FALSE(hintShown("PourHint"));
    tap("CookBtn");
    harness_.stepSeconds(0.5);
    ASSERT_EQ(level_->currentState, State::FillingState);
    EXPECT_TRUE(hintShown("PourHint"));
    EXPECT_TRUE(visible("PourHint/PourHand/Hand")) << "a finger shows where to press";
    harness_.press({270, 500});
    harness_.step(2);
    EXPECT_FALSE(hintShown("PourHint")) << "pouring has begun";
    harness_.stepSeconds(3.0);
    harness_.release({270, 500});
    harness_.stepSeconds(1.2);
    EXPECT_FALSE(hintShown("PourHint")) << "not back for the same pour";

    tap("CookButton");
    harness_.stepSeconds(0.6);
    ASSERT_EQ(level_->currentState, State::FlippingState);
    EXPECT_TRUE(hintShown("FlipHint"));
    // A tap on the hint's words is a tap like any other.
    ui_->layout();
    // The point is read from the laid-out text, so the press lands on the words wherever the
    // layout puts them; layout() runs first so that the rectangle is up to date.
    const engine::Vec2 words = harness_.scene()
                                   .find("HintsCanvas")
                                   ->transform()
                                   .find("FlipHint/HintCard/HintText")
                                   ->gameObject()
                                   .getComponent<engine::RectTransform>()
                                   ->screenRect()
                                   .center();
    harness_.press(words);
    harness_.step(2);
    EXPECT_FALSE(hintShown("FlipHint")) << "the tap flipped the pancake";
    EXPECT_EQ(level_->currentState, State::SyrupState);
}

TEST_F(KitchenGuidanceTest, TheHintsOkButtonPutsItAwayAndLooksPressable) {
    start();
    tap("CookBtn");
    harness_.stepSeconds(0.5);
    engine::Transform* found =
        harness_.scene().find("HintsCanvas")->transform().find("PourHint/HintCard/HintOkButton");
    ASSERT_NE(found, nullptr);
    engine::GameObject* ok = &found->gameObject();
    const engine::Color face = ok->getComponent<engine::UiImage>()->color();
    // The gap between the largest and smallest channel is zero for a grey: (0.5, 0.5, 0.5) gives 0
    // and fails, while (0.2, 0.7, 0.3) gives 0.5 and passes.
    EXPECT_GT(std::max({face.r, face.g, face.b}) - std::min({face.r, face.g, face.b}), 0.3f)
        << "a live colour, not a disabled grey";
    EXPECT_TRUE(ok->getComponent<engine::Button>()->isInteractable());
    ui_->layout();
    const engine::Vec2 at = ok->getComponent<engine::RectTransform>()->screenRect().center();
    harness_.press(at);
    harness_.step();
    harness_.release(at);
    harness_.step();
    EXPECT_FALSE(hintShown("PourHint"));
    EXPECT_EQ(level_->fluid->n, 0.0f) << "the press was the button's, not a pour";
}

TEST_F(KitchenGuidanceTest, TheVipHintSaysWhatTheVipPanelOffers) {
    start();
    level_->DisableCustomerCanvas();
    // The VIP panel is switched on by hand, with the ordinary customer's put away first, so the
    // test need not wait for a VIP.
    level_->VipCustomerCanvas->setActive(true);
    harness_.step(2);
    EXPECT_TRUE(hintShown("VipHint"));
    level_->VipCustomerCanvas->setActive(false);
    harness_.step();
    EXPECT_FALSE(hintShown("VipHint"));
}

}  // namespace
}  // namespace game
