#include "platform/input/input.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
