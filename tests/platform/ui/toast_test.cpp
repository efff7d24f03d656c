/*
 * Checks when a Toast shows, what it displays and when it goes away. The fixture creates the toast
 * in the persistent scene before loading an empty scene, and the tests then call show and step the
 * harness through time. What is on screen is read by looking objects up by name, so a hidden toast
 * shows up as a failed lookup.
 */
#include "platform/ui/toast.hpp"

#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/log_text.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

class ToastTest : public ::testing::Test {
protected:
    ToastTest() {
        // The runtime takes ownership of the UiSystem; ui_ only borrows it, as harness_ outlives
        // the test body.
        ui_ = &harness_.runtime().addSystem(std::make_unique<UiSystem>(harness_.runtime()));
        ui_->setWindowSize({540, 960});
        toast_ = &Toast::create(harness_.runtime().persistentScene());
        harness_.load([](Scene&) {});
    }

    std::string shownText(std::string_view name) {
        GameObject* line = harness_.runtime().find(name);
        // The marker makes a comparison fail with a readable message instead of dereferencing null
        // when the line is not found.
        return line ? line->getComponent<Text>()->text() : "<hidden>";
    }

    testing::SceneHarness harness_;
    UiSystem* ui_ = nullptr;
    Toast* toast_ = nullptr;
};

TEST_F(ToastTest, HiddenUntilAMessageComes) {
    harness_.step(3);
    EXPECT_FALSE(toast_->showing());
    EXPECT_EQ(harness_.runtime().find("ToastStrip"), nullptr);
}

TEST_F(ToastTest, ShowsForItsSecondsOfRealTimeEvenWhileTheGameIsPausedAndTakesNoPresses) {
    // With the time scale at 0 game time stands still, so the toast can only expire by real time:
    // it is up at 1.9 s and gone at 2.1 s.
    harness_.time().setTimeScale(0);
    toast_->show("We miss you!", "lets pancake and chill", 2.0);
    EXPECT_EQ(shownText("ToastTitle"), "We miss you!");
    EXPECT_EQ(shownText("ToastText"), "lets pancake and chill");
    EXPECT_FALSE(ui_->pointerOverUi({270, 820})) << "presses go to the game beneath";
    harness_.stepSeconds(1.9);
    EXPECT_TRUE(toast_->showing());
    harness_.stepSeconds(0.2);
    EXPECT_FALSE(toast_->showing());
    EXPECT_EQ(harness_.runtime().find("ToastStrip"), nullptr);
}

TEST_F(ToastTest, LeavesOutTheEmojiTheFontCannotDraw) {
    toast_->show("Pancake chef needed!\U0001F468\u200D\U0001F373", "Play now! \U0001F4A5");
    // Only the start is compared, which leaves open whether the invisible joiner between the two
    // emoji remains.
    EXPECT_EQ(shownText("ToastTitle").rfind("Pancake chef needed!", 0), 0u);
    EXPECT_EQ(shownText("ToastTitle").find("\U0001F468"), std::string::npos);
    EXPECT_EQ(shownText("ToastText"), "Play now! ");
    // title() gives back the message as passed in, emoji included; only the displayed text is
    // filtered.
    EXPECT_EQ(toast_->title(), "Pancake chef needed!\U0001F468\u200D\U0001F373");
}

TEST_F(ToastTest, ANewMessageReplacesTheShownOneAndStartsItsTimeAgain) {
    toast_->show("First", "", 1.0);
    harness_.stepSeconds(0.8);
    toast_->show("Second", "body", 1.0);
    // 1.6 s after the first message its own second would be over, but the new one is only 0.8 s
    // old; 0.3 s more takes it to 1.1 s.
    harness_.stepSeconds(0.8);
    EXPECT_EQ(shownText("ToastTitle"), "Second");
    harness_.stepSeconds(0.3);
    EXPECT_FALSE(toast_->showing());
}

TEST_F(ToastTest, SurvivesASceneLoad) {
    toast_->show("Rush Hour at the diner!", "Play now!");
    // The load replaces the ordinary scene, while the toast lives on in the persistent one.
    harness_.load([](Scene&) {}, "Other", 1);
    harness_.step();
    EXPECT_EQ(shownText("ToastTitle"), "Rush Hour at the diner!");
}

TEST_F(ToastTest, SecondsThatAreNotAboveZeroShowForTheDefault) {
    toast_->show("Hungry for pancakes!", "Play now!", 0);
    EXPECT_EQ(testing::countLinesContaining(harness_.log(), "default 4 s"), 1);
    // Checks 0.1 s before and 0.1 s after the default time, so the zero neither hides the toast at
    // once nor keeps it up for good.
    harness_.stepSeconds(Toast::kDefaultSeconds - 0.1);
    EXPECT_TRUE(toast_->showing());
    harness_.stepSeconds(0.2);
    EXPECT_FALSE(toast_->showing());
}

}  // namespace
}  // namespace engine
