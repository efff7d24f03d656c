/*
 * Renders real text with the DejaVu fonts and checks the images by size, amount of ink and ink
 * position rather than against stored pictures. The fixture shares one rasterizer among its tests
 * and stops each test early if the fonts did not load. Rendering, measuring, wrapping and rich
 * text are checked against one another, so their sizes have to agree. The last tests make their
 * own rasterizers to cover a missing font and the order of destruction.
 */
#include "platform/render/text_rasterizer.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// Counts each pixel with any alpha at all, so soft glyph edges count as much as solid ink.
int coveredPixels(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y).a > 0;
        }
    }
    return count;
}

// Mean x of the ink, to tell where a line was aligned.
double inkCentreX(const Image& image) {
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            double a = image.pixel(x, y).a;
            sum += a * x;
            weight += a;
        }
    }
    // An image without ink gives -1, which cannot be a real mean because x starts at 0.
    return weight > 0 ? sum / weight : -1;
}

class TextRasterizerTest : public ::testing::Test {
protected:
    // Made once for the whole suite, so the tests must not rely on it being fresh.
    static void SetUpTestSuite() { text_ = new TextRasterizer(); }
    static void TearDownTestSuite() {
        delete text_;
        text_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so missing fonts show up as
        // this message and not as odd sizes.
        ASSERT_TRUE(text_->ready()) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    }

    static TextRasterizer* text_;
    TextStyle style_{24, FontWeight::Regular, Color::white};
};

TextRasterizer* TextRasterizerTest::text_ = nullptr;

}  // namespace

TEST_F(TextRasterizerTest, RendersInkAndLongerTextIsWider) {
    Image shortText = text_->render("Pan", style_);
    Image longText = text_->render("Pancakes", style_);
    ASSERT_FALSE(shortText.empty());
    EXPECT_GT(coveredPixels(shortText), 0);
    EXPECT_GT(longText.width(), shortText.width());
    EXPECT_EQ(longText.height(), shortText.height());
    // Layout code can rely on measure only if it gives exactly the size that render produces.
    glm::ivec2 size = text_->measure("Pancakes", style_);
    EXPECT_EQ(size.x, longText.width());
    EXPECT_EQ(size.y, longText.height());
}

TEST_F(TextRasterizerTest, BiggerSizesGiveTallerImages) {
    TextStyle big = style_;
    big.pixelSize = 48;
    // The size doubles from 24 to 48, but the check asks only for more than one and a half times
    // the height.
    EXPECT_GT(text_->render("Aa", big).height(), text_->render("Aa", style_).height() * 3 / 2);
}

TEST_F(TextRasterizerTest, BoldDiffersFromRegular) {
    TextStyle bold = style_;
    bold.weight = FontWeight::Bold;
    Image regular = text_->render("Syrup", style_);
    Image heavy = text_->render("Syrup", bold);
    EXPECT_GT(heavy.width(), regular.width());
    EXPECT_GT(coveredPixels(heavy), coveredPixels(regular));
}

TEST_F(TextRasterizerTest, InkTakesTheStyleColourAndAlpha) {
    TextStyle tinted = style_;
    tinted.color = Color(1.0f, 0.5f, 0.0f, 0.5f);
    Image image = text_->render("I", tinted);
    // Looks for the most opaque pixel, because glyph edges are only partly covered and have a
    // lower alpha than the style asks for.
    int strongest = 0;
    Rgba8 ink{};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y).a > strongest) {
                strongest = image.pixel(x, y).a;
                ink = image.pixel(x, y);
            }
        }
    }
    // 0.5 * 255 is 127.5, rounded up to 128, for both green and alpha. Red stays 255, so the
    // colour is not multiplied by alpha.
    EXPECT_EQ(ink, (Rgba8{255, 128, 0, 128}));
}

TEST_F(TextRasterizerTest, EmptyTextGivesAnEmptyImage) {
    EXPECT_TRUE(text_->render("", style_).empty());
    EXPECT_TRUE(text_->render("\n", style_).empty());
}

TEST_F(TextRasterizerTest, AccentsMissingGlyphsAndBrokenUtf8StillDraw) {
    EXPECT_GT(coveredPixels(text_->render("Crêpe brûlée", style_)), 0);
    EXPECT_GT(coveredPixels(text_->render("\xF0\x9F\x8E\x82", style_)), 0);  // not in the font: a box
    // 0xC3 opens a two-byte UTF-8 sequence whose second byte never comes, so decoding must stop at
    // the end of the string.
    EXPECT_FALSE(text_->render("ab\xC3", style_).empty());
    // The length is passed because a plain C string would end at the zero byte and test only "a".
    EXPECT_FALSE(text_->render(std::string("a\0b", 3), style_).empty());
}

TEST_F(TextRasterizerTest, WrapsBetweenWordsAndBreaksLongWords) {
    int wordWidth = text_->measure("butter", style_).x;
    // This is the exact width of two words, so a line that just fits must stay whole and only the
    // third word moves down.
    int spaceAndWord = text_->measure("butter butter", style_).x;
    std::vector<std::string> lines = text_->wrap("butter butter butter", style_, spaceAndWord);
    EXPECT_EQ(lines, (std::vector<std::string>{"butter butter", "butter"}));
    // Room for one word and no second. The run of spaces at the break belongs to neither line.
    EXPECT_EQ(text_->wrap("butter   butter", style_, wordWidth + 2),
              (std::vector<std::string>{"butter", "butter"}));
    // A width of 0 means no limit: only the newline splits the text, and leading spaces are kept.
    EXPECT_EQ(text_->wrap("a\nb", style_, 0), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(text_->wrap("  indented", style_, 0), (std::vector<std::string>{"  indented"}));

    // Twelve or more letters in a space for "butter": the word has to be cut. Each piece must fit,
    // and joining the pieces must give back every letter.
    std::vector<std::string> pieces = text_->wrap("pancakepancake", style_, wordWidth);
    ASSERT_GE(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_LE(text_->measure(piece, style_).x, wordWidth);
        joined += piece;
    }
    EXPECT_EQ(joined, "pancakepancake");
    // Even a line narrower than one letter shows every letter, one per line.
    EXPECT_EQ(text_->wrap("ab", style_, 1), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextRasterizerTest, WrappedImageIsTheBoxWidthWithLinesAligned) {
    int box = 300;
    Image left = text_->renderWrapped("Hi", style_, box, TextAlign::Left);
    Image centre = text_->renderWrapped("Hi", style_, box, TextAlign::Center);
    Image right = text_->renderWrapped("Hi", style_, box, TextAlign::Right);
    ASSERT_EQ(left.width(), box);
    // With a box of 300, the ink's mean x must be below 75 for left, within 4 of 150 for centre
    // and above 225 for right.
    EXPECT_LT(inkCentreX(left), box / 4.0);
    EXPECT_NEAR(inkCentreX(centre), box / 2.0, 4.0);
    EXPECT_GT(inkCentreX(right), box * 3 / 4.0);
    Image twoLines = text_->renderWrapped("Hi\nthere", style_, box, TextAlign::Left);
    EXPECT_EQ(twoLines.height(), left.height() * 2);
}

TEST_F(TextRasterizerTest, RichTextMixesStylesOnOneBaseline) {
    Image plain = text_->render("Coins 25", style_);
    Image rich = text_->renderRich("Coins <b>25</b>", style_, TextAlign::Left);
    // Bold at the same size makes the line wider but not taller; the size tag below does make it
    // taller.
    EXPECT_EQ(rich.height(), plain.height());
    EXPECT_GT(rich.width(), plain.width());
    Image big = text_->renderRich("Coins <size=48>25</size>", style_, TextAlign::Left);
    EXPECT_GT(big.height(), plain.height());
    EXPECT_EQ(text_->measureRich("Coins <size=48>25</size>", style_), glm::ivec2(big.width(), big.height()));

    Image red = text_->renderRich("<color=#FF0000>I</color>", style_, TextAlign::Left);
    // One fully opaque, pure red pixel is enough, as edge pixels have a lower alpha.
    bool sawRed = false;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            Rgba8 p = red.pixel(x, y);
            sawRed = sawRed || (p.a == 255 && p.r == 255 && p.g == 0);
        }
    }
    EXPECT_TRUE(sawRed);
}

TEST_F(TextRasterizerTest, MalformedTagsAreDrawnAsText) {
    Image withTag = text_->renderRich("a<unknown>b", style_, TextAlign::Left);
    // An unknown tag takes as much room as the same characters drawn by render, which reads no
    // tags.
    EXPECT_EQ(withTag.width(), text_->render("a<unknown>b", style_).width());
    EXPECT_GT(withTag.width(), text_->render("ab", style_).width());
}

TEST_F(TextRasterizerTest, BadPixelSizeWarnsAndDrawsNothing) {
    LogCapture capture;
    TextStyle tiny = style_;
    tiny.pixelSize = 0;
    EXPECT_TRUE(text_->render("x", tiny).empty());
    // The other end of the range, with the bad size in a run while the base style is fine. Each of
    // the two calls logs one line.
    std::vector<TextRun> runs{{"x", {100000, FontWeight::Regular, Color::white}}};
    EXPECT_TRUE(text_->renderRuns(runs, style_, TextAlign::Left, 0).empty());
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
}

TEST_F(TextRasterizerTest, LeavesOutOnlyTheCharactersTheFaceCannotDraw) {
    // Only the two characters written with \U go. The space before them stays, and so do the heart
    // with its variation selector, the newline and the broken UTF-8 bytes.
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"Customers are waiting! \U0001F4AD\U0001F95E", "Customers are waiting! "},
        {"We miss you! \U0001F95E\u2764\uFE0F", "We miss you! \u2764\uFE0F"},
        {"Cr\u00E8me br\u00FBl\u00E9e\n20 \u20AC", "Cr\u00E8me br\u00FBl\u00E9e\n20 \u20AC"},
        {"broken \xF0\x9F tail", "broken \xF0\x9F tail"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Both faces must give the same result, or a text would change its characters when turned
        // bold.
        for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
            EXPECT_EQ(text_->withoutMissingGlyphs(c.text, weight), c.kept) << c.text;
        }
    }
}

TEST(TextRasterizerFonts, MissingFontNamesThePackageAndGivesEmptyImages) {
    LogCapture capture;
    // Only the regular font is missing; the bold path is the usual one. That alone must leave the
    // rasterizer not ready.
    TextRasterizer text("/nonexistent/DejaVuSans.ttf", TextRasterizer::kBoldFontPath);
    EXPECT_FALSE(text.ready());
    bool named = false;
    // More than one line may be logged, so this looks for a single error that names both the
    // package and the path.
    for (const LogLine& line : capture.lines()) {
        named = named ||
                (line.level == LogLevel::Error && line.text.find("fonts-dejavu-core") != std::string::npos &&
                 line.text.find("/nonexistent/DejaVuSans.ttf") != std::string::npos);
    }
    EXPECT_TRUE(named);
    TextStyle style;
    EXPECT_TRUE(text.render("hello", style).empty());
    EXPECT_TRUE(text.renderRich("<b>hello</b>", style, TextAlign::Center).empty());
    EXPECT_EQ(text.measure("hello", style), glm::ivec2(0, 0));
    // Without fonts, wrap gives no lines at all, not one unbroken line.
    EXPECT_TRUE(text.wrap("hello", style, 10).empty());
    // With no font to ask, no character can be called missing, so the text comes back whole.
    EXPECT_EQ(text.withoutMissingGlyphs("hello \U0001F95E", FontWeight::Regular), "hello \U0001F95E");
}

TEST(TextRasterizerFonts, SeveralRasterizersCanLiveAndDieInAnyOrder) {
    auto first = std::make_unique<TextRasterizer>();
    TextRasterizer second;
    // Destroying one rasterizer must not tear down anything that the other still needs to draw.
    first.reset();
    EXPECT_GT(coveredPixels(second.render("still here", TextStyle{})), 0);
}

}  // namespace engine
