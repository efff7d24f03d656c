/*
 * Checks two conversions into pixels counted from the bottom-left corner, so both flip y.
 * Fractions scale straight to the target size, while whole window points also move to the middle
 * of their pixel.
 */
#include "app/screen_mapping.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

struct FractionCase {
    engine::Vec2 fraction;
    engine::Vec2 pixels;
};

TEST(ScreenMapping, TopLeftFractionsBecomeBottomLeftPixels) {
    const std::vector<FractionCase> cases{
        {{0, 0}, {0, 960}},  // top-left corner
        {{0, 1}, {0, 0}},    // bottom-left corner
        {{1, 1}, {540, 0}},  // bottom-right corner
        {{0.5f, 0.5f}, {270, 480}}, {{0.25f, 0.1f}, {135, 864}},
    };
    for (const FractionCase& c : cases) {
        const engine::Vec2 p = fractionToPixels(c.fraction, 540, 960);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x) << c.fraction.x << "," << c.fraction.y;
        EXPECT_FLOAT_EQ(p.y, c.pixels.y) << c.fraction.x << "," << c.fraction.y;
    }
}

TEST(ScreenMapping, WindowPointsLandOnTheCentreOfTheirPixel) {
    const engine::Vec2 topLeft = windowPointToPixels(0, 0, 540, 960, 540, 960);
    // Half a pixel in from the left is 0.5, and half a pixel down from the top of 960 rows is 960
    // - 0.5 = 959.5.
    EXPECT_FLOAT_EQ(topLeft.x, 0.5f);
    EXPECT_FLOAT_EQ(topLeft.y, 959.5f);
    const engine::Vec2 bottomRight = windowPointToPixels(539, 959, 540, 960, 540, 960);
    EXPECT_FLOAT_EQ(bottomRight.x, 539.5f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.5f);
}

TEST(ScreenMapping, HighDpiDrawableScalesWindowPoints) {
    // A 2x display: the drawable has twice the window's pixels each way.
    const engine::Vec2 p = windowPointToPixels(100, 200, 540, 960, 1080, 1920);
    // The half is added before scaling: (100 + 0.5) * 2 = 201 and (200 + 0.5) * 2 = 401.
    EXPECT_FLOAT_EQ(p.x, 201.0f);
    EXPECT_FLOAT_EQ(p.y, 1920.0f - 401.0f);
}

TEST(ScreenMapping, EmptyWindowGivesTheOrigin) {
    // A zero-sized window gives no scale to divide by, so the origin is the agreed answer.
    const engine::Vec2 p = windowPointToPixels(10, 10, 0, 0, 100, 100);
    EXPECT_EQ(p, engine::Vec2(0, 0));
}

}  // namespace
}  // namespace app
