#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/image.hpp"
#include "platform/render/rich_text.hpp"
#include "platform/render/text_style.hpp"

namespace engine {

// Turns UTF-8 text into images with the DejaVu Sans faces (regular and bold). Lines break at '\n' and,
// when a maximum width is given, between words (a word wider than the line is broken between
// characters); spaces at a wrap are dropped. Glyphs missing from the font show as a box.
// Images are white-on-clear tinted by the style colour, straight alpha, top row first.
// Use on the main thread. Fonts stay open for the rasteriser's lifetime.
class TextRasterizer {
public:
    static constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Opens both faces. If one cannot be opened it logs an error naming the package that provides it
    // (fonts-dejavu-core), ready() is false and every call returns an empty image / zero size.
    TextRasterizer();
    TextRasterizer(std::string regularFontPath, std::string boldFontPath);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool ready() const;

    // Text on one line per '\n', sized to fit. Empty text gives an empty image. A pixel size outside
    // kMinTextPixelSize..kMaxTextPixelSize logs a warning and gives an empty image.
    Image render(std::string_view text, const TextStyle& style);
    // Width of the widest line and height of all lines, as renderWrapped would lay them out (maxWidth 0:
    // no wrap). Empty text measures as one empty line: 0 wide, one line tall.
    glm::ivec2 measure(std::string_view text, const TextStyle& style, int maxWidth = 0);
    // The lines render would make at this width (maxWidth 0: break only at '\n').
    std::vector<std::string> wrap(std::string_view text, const TextStyle& style, int maxWidth);
    // Wrapped to maxWidth and aligned in an image at least maxWidth wide (maxWidth 0: as wide as the
    // widest line). A negative maxWidth counts as 0.
    Image renderWrapped(std::string_view text, const TextStyle& style, int maxWidth, TextAlign align);

    // Rich text (see parseRichText for the tags), laid out as renderWrapped lays out plain text.
    Image renderRich(std::string_view markup, const TextStyle& base, TextAlign align, int maxWidth = 0);
    glm::ivec2 measureRich(std::string_view markup, const TextStyle& base, int maxWidth = 0);

    // The text without the characters the face of `weight` has no glyph for, which would show as boxes
    // (the faces have no emoji, for one). Broken UTF-8 is kept as it is. Unchanged when not ready.
    std::string withoutMissingGlyphs(std::string_view text, FontWeight weight);

    // Styled runs laid out and drawn; what the calls above come down to.
    Image renderRuns(const std::vector<TextRun>& runs, const TextStyle& base, TextAlign align, int maxWidth);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
