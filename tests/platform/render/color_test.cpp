/*
 * Checks how colours are built from hex numbers, hex text and floats, and how two of them blend.
 * Results are compared as 8-bit channels, where 0.5 becomes 128 because 127.5 rounds up; blending
 * is checked on the floats themselves.
 */
#include "platform/render/color.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {

TEST(Color, HexConstructorsReadChannelsInOrder) {
    EXPECT_EQ(Color::hex(0xFF8000).toRgba8(), (Rgba8{255, 128, 0, 255}));
    EXPECT_EQ(Color::hex(0x00FF00, 0.5f).toRgba8(), (Rgba8{0, 255, 0, 128}));
    EXPECT_EQ(Color::hexRgba(0x11223344).toRgba8(), (Rgba8{0x11, 0x22, 0x33, 0x44}));
    static_assert(Color::hex(0xFFFFFF) == Color::white);
}

TEST(Color, ParseHexAcceptsOnlyHashAndSixOrEightDigits) {
    struct Case {
        const char* text;
        bool ok;
        Rgba8 expected;
    };
    const Case cases[] = {
        {"#FF0000", true, {255, 0, 0, 255}},
        {"#00ff0080", true, {0, 255, 0, 128}},
        {"#aBcDeF", true, {0xAB, 0xCD, 0xEF, 255}},
        {"FF0000", false, {}},
        {"#FF00", false, {}},
        {"#FF00000", false, {}},
        {"#GG0000", false, {}},
        {"#FF0000 ", false, {}},
        {"", false, {}},
        {"#", false, {}},
    };
    for (const Case& c : cases) {
        // Starts as blue, which no accepted case expects, so a rejected text that still wrote to
        // it would show.
        Color out = Color::blue;
        EXPECT_EQ(Color::parseHex(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out.toRgba8(), c.ok ? c.expected : Color::blue.toRgba8()) << c.text;
    }
}

TEST(Color, ToBytesClampsAndMapsNanToZero) {
    // NaN compares false with everything, so an ordinary range clamp can let it through.
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Color(1.5f, -0.2f, nan, 0.5f).toRgba8(), (Rgba8{255, 0, 0, 128}));
}

TEST(Color, LerpBlendsEveryChannel) {
    // Alpha runs from 1 to 0, so 0.5 proves it is blended too.
    Color mid = lerp(Color::black, Color(1.0f, 0.5f, 0.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
}

}  // namespace engine
