#pragma once

#include "platform/render/color.hpp"

namespace engine {

enum class FontWeight { Regular, Bold };
enum class TextAlign { Left, Center, Right };

// How a run of text looks. pixelSize is the font's em size in pixels (a line is about 1.17 of it tall).
struct TextStyle {
    int pixelSize = 24;
    FontWeight weight = FontWeight::Regular;
    Color color = Color::white;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Sizes outside this range are refused, by the rasteriser and by the size tag alike.
inline constexpr int kMinTextPixelSize = 1;
inline constexpr int kMaxTextPixelSize = 512;

}  // namespace engine
