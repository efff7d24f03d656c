/*
 * Converts colours between hex text, floats and bytes: parseHex turns each character into four
 * bits through hexDigit and hands the packed number to hex or hexRgba, and toRgba8 squeezes each
 * float channel through toByte.
 */
#include "platform/render/color.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::uint8_t toByte(float v) {
    // NaN compares false everywhere, so it lands on 0 instead of in an undefined cast.
    if (!(v > 0.0f)) {
        return 0;
    }
    // lround takes halves away from zero, so 0.5 becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

}  // namespace

bool Color::parseHex(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    std::uint32_t value = 0;
    for (char c : text.substr(1)) {
        int digit = hexDigit(c);
        if (digit < 0) {
            return false;
        }
        // Eight digits fill the 32 bits exactly, so nothing is shifted out.
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    out = text.size() == 7 ? hex(value) : hexRgba(value);
    return true;
}

Rgba8 Color::toRgba8() const {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

}  // namespace engine
