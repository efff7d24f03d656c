/*
 * Feeds markup to parseRichText and compares the resulting list of styled text runs. A table
 * covers nesting, crossed and unclosed tags, and input that only looks like a tag and must come
 * out as plain text. A second test starts from a base style that is already bold.
 */
#include "platform/render/rich_text.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// These values match the defaults of run(), so run("x") means text in the unchanged base style.
// Change both together, or the plain cases stop matching.
const TextStyle kBase{24, FontWeight::Regular, Color::white};

TextRun run(const char* text, bool bold = false, Color color = Color::white, int size = 24) {
    return {text, {size, bold ? FontWeight::Bold : FontWeight::Regular, color}};
}

}  // namespace

TEST(RichText, ParsesTagsIntoStyledRuns) {
    const Color red = Color::hex(0xFF0000);
    const Color blue = Color::hex(0x0000FF);
    struct Case {
        const char* markup;
        std::vector<TextRun> expected;
    };
    // Neighbouring text of equal style is expected as one run. In "<b><b>x</b>y</b>z" the first
    // closer leaves one bold open, so x and y join as "xy". A closing size tag goes back to the
    // size outside it: 10, 20, then 10 again.
    const Case cases[] = {
        {"plain", {run("plain")}},
        {"", {}},
        {"a<b>b</b>c", {run("a"), run("b", true), run("c")}},
        {"<color=#FF0000>r<b>rb<size=40>big</size></b></color>",
         {run("r", false, red), run("rb", true, red), run("big", true, red, 40)}},
        {"<size=10>a<size=20>b</size>c</size>",
         {run("a", false, Color::white, 10), run("b", false, Color::white, 20),
          run("c", false, Color::white, 10)}},
        {"<b><b>x</b>y</b>z", {run("xy", true), run("z")}},
        {"<color=#00FF0080>g</color>", {run("g", false, Color::hexRgba(0x00FF0080))}},
        {"<B>x</B><COLOR=#ff0000>y</Color>", {run("x", true), run("y", false, red)}},
        // Crossed tags: each closer ends its own kind.
        {"<b><color=#0000FF>x</b>y</color>z", {run("x", true, blue), run("y", false, blue), run("z")}},
        // Left open: runs to the end.
        {"<b>x", {run("x", true)}},
        {"<b></b>", {}},
        {"a<b></b>b", {run("ab")}},
        // Not tags: drawn as they are.
        {"<i>x</i>", {run("<i>x</i>")}},
        {"<color=#12>x</color>", {run("<color=#12>x</color>")}},
        {"<color=red>x", {run("<color=red>x")}},
        {"<size=0>x", {run("<size=0>x")}},
        {"<size=9999>x", {run("<size=9999>x")}},
        {"<size=-3>x", {run("<size=-3>x")}},
        {"<size=20px>x", {run("<size=20px>x")}},
        {"<size=99999999999999999999>x", {run("<size=99999999999999999999>x")}},
        {"x</b></size></color>", {run("x</b></size></color>")}},
        {"<b >x", {run("<b >x")}},
        {"<>", {run("<>")}},
        {"a < b", {run("a < b")}},
        {"a<b", {run("a<b")}},
        {"tail<", {run("tail<")}},
        {"<<b>x</b>", {run("<"), run("x", true)}},
        {"<b<b>>x", {run("<b"), run(">x", true)}},
    };
    for (const Case& c : cases) {
        // The markup is printed on failure, since the line number is the same for every row.
        EXPECT_EQ(parseRichText(c.markup, kBase), c.expected) << c.markup;
    }
}

TEST(RichText, StartsFromTheBaseStyle) {
    TextStyle base{18, FontWeight::Bold, Color::yellow};
    std::vector<TextRun> runs = parseRichText("a</b>", base);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "a</b>");  // nothing was opened here, so the base bold cannot be closed
    EXPECT_EQ(runs[0].style, base);
}

}  // namespace engine
