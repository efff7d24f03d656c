/*
 * Turns markup into styled runs in one pass from left to right. The parser copies text up to each
 * '<', then tries what lies before the next '>' as a tag that changes the markup state. The style
 * of each stretch is worked out from that state and the base style when the stretch is added, and
 * a stretch in the same style as the last run joins it.
 */
#include "platform/render/rich_text.hpp"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Bold has no value to restore, so a depth count is enough; colours and sizes need stacks, so that
// closing a tag brings back the value outside it. In "<b>a<b>b</b>c</b>" the depth goes 1, 2, 1,
// so all three letters are bold.
struct MarkupState {
    int bold = 0;
    std::vector<Color> colors;
    std::vector<int> sizes;

    TextStyle styleOver(const TextStyle& base) const {
        TextStyle style = base;
        if (bold > 0) {
            style.weight = FontWeight::Bold;
        }
        if (!colors.empty()) {
            style.color = colors.back();
        }
        if (!sizes.empty()) {
            style.pixelSize = sizes.back();
        }
        return style;
    }
};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool equalsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && startsWithNoCase(text, word);
}

// Leading zeros count towards the four digits. On failure `out` is left untouched.
bool parseSize(std::string_view digits, int& out) {
    // Four digits already exceed the largest size, so longer numbers cannot overflow on the way.
    if (digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    int value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
    }
    if (value < kMinTextPixelSize || value > kMaxTextPixelSize) {
        return false;
    }
    out = value;
    return true;
}

template <typename T>
bool popIfAny(std::vector<T>& stack) {
    if (stack.empty()) {
        return false;
    }
    stack.pop_back();
    return true;
}

// Applies the tag between '<' and '>' to the state; false when it is not a tag we know, which leaves the
// state as it was.
bool applyTag(std::string_view tag, MarkupState& state) {
    // The whole tag must match, so a stray space, as in "<b >", makes it plain text.
    if (equalsNoCase(tag, "b")) {
        ++state.bold;
        return true;
    }
    if (equalsNoCase(tag, "/b")) {
        if (state.bold == 0) {
            return false;
        }
        --state.bold;
        return true;
    }
    if (startsWithNoCase(tag, "color=")) {
        Color color;
        if (!Color::parseHex(tag.substr(6), color)) {
            return false;
        }
        // Pushed only once the value has parsed, so a bad tag leaves no entry for a later closing
        // tag to pop.
        state.colors.push_back(color);
        return true;
    }
    if (equalsNoCase(tag, "/color")) {
        return popIfAny(state.colors);
    }
    if (startsWithNoCase(tag, "size=")) {
        int size = 0;
        if (!parseSize(tag.substr(5), size)) {
            return false;
        }
        state.sizes.push_back(size);
        return true;
    }
    if (equalsNoCase(tag, "/size")) {
        return popIfAny(state.sizes);
    }
    return false;
}

void append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), style});
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view markup, const TextStyle& base) {
    std::vector<TextRun> runs;
    MarkupState state;
    std::size_t pos = 0;
    while (pos < markup.size()) {
        std::size_t open = markup.find('<', pos);
        if (open == std::string_view::npos) {
            append(runs, markup.substr(pos), state.styleOver(base));
            break;
        }
        append(runs, markup.substr(pos, open - pos), state.styleOver(base));
        std::size_t close = markup.find('>', open + 1);
        // In "a < b <b>c</b>" the first '<' pairs with the '>' of "<b>", and " b <b" is no tag.
        // Only the '<' is then taken as text, so the real "<b>" is still found on the next rounds.
        if (close != std::string_view::npos && applyTag(markup.substr(open + 1, close - open - 1), state)) {
            pos = close + 1;
            continue;
        }
        // Not a tag: the '<' is text, and whatever follows it is read afresh (it may start a real tag).
        append(runs, "<", state.styleOver(base));
        pos = open + 1;
    }
    return runs;
}

}  // namespace engine
