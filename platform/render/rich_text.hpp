#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/text_style.hpp"

namespace engine {

// A stretch of text that shares one style.
struct TextRun {
    std::string text;
    TextStyle style;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich-text markup into styled runs, starting from `base`. Tags, nestable, names in any case:
//   <b>...</b>                      bold
//   <color=#RRGGBB>...</color>      colour, or #RRGGBBAA with alpha
//   <size=N>...</size>              pixel size N, kMinTextPixelSize..kMaxTextPixelSize
// A closing tag ends the innermost open tag of its own kind, so crossed tags still end where they say.
// Anything else that looks like a tag (unknown names, bad values, a closing tag with nothing open, a lone
// "<") is kept as plain text; tags left open run to the end. Neighbouring runs of one style are merged
// and empty runs dropped.
std::vector<TextRun> parseRichText(std::string_view markup, const TextStyle& base);

}  // namespace engine
