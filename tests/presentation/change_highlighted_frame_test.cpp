/*
 * Checks that a highlight frame is shown while an interactable button is held down, and hidden on
 * release or when the button is deactivated. Both press and release are logged even if the button
 * is not interactable. The tests send pointer input to the button's screen position and step the
 * harness so that it is handled.
 */
#include "presentation/change_highlighted_frame.hpp"

#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

struct HighlightFixture : ::testing::Test {
    UiFixture f;
    engine::Button* button = nullptr;
    engine::GameObject* frame = nullptr;
    engine::Vec2 on;

    void SetUp() override {
        engine::RectTransform& rect = f.box("shop item", {0, 0}, {100, 100});
        rect.gameObject().addComponent<engine::UiImage>();
        button = &rect.gameObject().addComponent<engine::Button>();
        // The frame is a child of the button, so hiding the button takes it out of view too
        // without changing the frame's own active flag.
        frame = &f.box("frame", {0, 0}, {110, 110}, &rect.transform()).gameObject();
        frame->setActive(false);
        rect.gameObject().addComponent<ChangeHighlightedFrame>().frame = frame;
        on = f.screenOf({0, 0});
    }
};

TEST_F(HighlightFixture, ShowsTheFrameExactlyWhileAPressOnAnInteractableButtonIsHeld) {
    f.harness.press(on);
    f.harness.step();
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_TRUE(f.harness.log().contains("Button pressed!"));
    f.harness.step(3);
    EXPECT_TRUE(frame->activeSelf());
    f.harness.release(on);
    f.harness.step();
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_TRUE(f.harness.log().contains("Button released!"));
}

TEST_F(HighlightFixture, ANonInteractableButtonShowsNoFrameButStillLogsBoth) {
    button->setInteractable(false);
    f.harness.press(on);
    f.harness.step();
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_EQ(f.harness.log().count("Button pressed!"), 1);
    f.harness.release(on);
    f.harness.step();
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_EQ(f.harness.log().count("Button released!"), 1);
}

TEST_F(HighlightFixture, HidingTheButtonMidPressHidesTheFrame) {
    f.harness.press(on);
    f.harness.step();
    ASSERT_TRUE(frame->activeSelf());
    button->gameObject().setActive(false);
    f.harness.release(on);
    f.harness.step();
    button->gameObject().setActive(true);
    // activeSelf reads the frame's own flag, which hiding the parent leaves alone. It is false
    // only if the component switched it off; otherwise the frame would reappear with the button,
    // although nothing is pressed.
    EXPECT_FALSE(frame->activeSelf());
}

}  // namespace
}  // namespace game
