#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(InputKeys, PressShowsForExactlyTheNextFrame) {
    Input input;
    input.pressKey(Key::Escape);
    EXPECT_FALSE(input.keyPressedThisFrame(Key::Escape)) << "takes effect at the latch";
    input.latch();
    EXPECT_TRUE(input.keyPressedThisFrame(Key::Escape));
    input.latch();
    EXPECT_FALSE(input.keyPressedThisFrame(Key::Escape));
}

TEST(InputKeys, TwoPressesInOneFrameCountOnce) {
    Input input;
    input.pressKey(Key::Escape);
    input.pressKey(Key::Escape);
    input.latch();
    EXPECT_TRUE(input.keyPressedThisFrame(Key::Escape));
    input.latch();
    EXPECT_FALSE(input.keyPressedThisFrame(Key::Escape));
}

TEST(InputKeys, SentinelIsNeverPressed) {
    Input input;
    input.pressKey(Key::Count);
    input.latch();
    EXPECT_FALSE(input.keyPressedThisFrame(Key::Count));
}

// The world's view of the pointer at one latch: pressed, held, released.
std::string world(const Input& input) {
    return std::string(input.worldPointerPressedThisFrame() ? "P" : "-") +
           (input.worldPointerHeld() ? "H" : "-") + (input.worldPointerReleasedThisFrame() ? "R" : "-");
}

TEST(InputPointer, APressThatBeginsOverTheUiIsTheUisUntilItsReleaseWhereverItGoes) {
    Input input;
    // The left 100 pixels are a button.
    std::vector<Vec2> asked;
    input.setUiHitTest([&](Vec2 at) {
        asked.push_back(at);
        return at.x < 100;
    });
    const Vec2 button{50, 10};
    const Vec2 pan{400, 10};

    // Down on the button, then dragged off it before the frame even latched, held, let go over the pan.
    input.pressPointer(button);
    input.movePointer(pan);
    input.latch();
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_TRUE(input.pressBelongsToUi());
    EXPECT_EQ(world(input), "---");
    input.latch();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(world(input), "---");
    input.releasePointer(pan);
    input.latch();
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    EXPECT_EQ(world(input), "---") << "the release belongs to the press";
    input.latch();
    EXPECT_FALSE(input.pressBelongsToUi());
    EXPECT_EQ(asked, (std::vector<Vec2>{button})) << "asked once, where the press began";

    // Down on the pan and dragged over the button: the world's press all the way.
    input.pressPointer(pan);
    input.latch();
    EXPECT_EQ(world(input), "PH-");
    input.movePointer(button);
    input.latch();
    EXPECT_EQ(world(input), "-H-");
    input.releasePointer(button);
    input.latch();
    EXPECT_EQ(world(input), "--R");

    // A tap within one frame on the button, then one on the pan.
    input.pressPointer(button);
    input.releasePointer(button);
    input.latch();
    EXPECT_EQ(world(input), "---");
    input.pressPointer(pan);
    input.releasePointer(pan);
    input.latch();
    EXPECT_EQ(world(input), "P-R");
}

TEST(InputPointer, WithoutAUiEveryPressIsTheWorlds) {
    Input input;
    input.pressPointer({5, 5});
    input.latch();
    EXPECT_EQ(world(input), "PH-");
    EXPECT_FALSE(input.pressBelongsToUi());
}

}  // namespace
}  // namespace engine
