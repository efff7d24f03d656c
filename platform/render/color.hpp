#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// One pixel as stored in images and textures: 8 bits per channel, straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

// A colour as four floats, nominally in [0, 1] with straight alpha. Values outside the range are kept
// (a tween may overshoot) and clamped only when converted to bytes.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // 0xRRGGBB, e.g. Color::hex(0xF4A340). Bits above the low 24 are ignored.
    static constexpr Color hex(std::uint32_t rrggbb, float alpha = 1.0f) {
        return {channel(rrggbb >> 16), channel(rrggbb >> 8), channel(rrggbb), alpha};
    }
    // 0xRRGGBBAA.
    static constexpr Color hexRgba(std::uint32_t rrggbbaa) {
        return {channel(rrggbbaa >> 24), channel(rrggbbaa >> 16), channel(rrggbbaa >> 8), channel(rrggbbaa)};
    }
    // Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case). Returns false and leaves out untouched
    // on anything else.
    static bool parseHex(std::string_view text, Color& out);

    static constexpr Color fromRgba8(Rgba8 p) {
        return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
    }
    // Clamps each channel to [0, 1] and rounds to the nearest byte.
    Rgba8 toRgba8() const;

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // The colour in linear light, as the renderer adds light up (a gamma of 2); alpha is kept.
    constexpr Color linear() const { return {r * r, g * g, b * b, a}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static const Color white;
    static const Color black;
    static const Color clear;  // transparent black
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color gray;

private:
    static constexpr float channel(std::uint32_t bits) { return static_cast<float>(bits & 0xFFu) / 255.0f; }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};

// Component-wise blend, t = 0 gives a, t = 1 gives b; t is not clamped.
constexpr Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
