/*
 * Checks how text labels turn their content into a picture and place it on screen. Collecting the
 * quads is what rasterises a label, so the tests change a label, call draw and then look at the
 * quad, the rendered image and its version number. The version stands for the picture's content:
 * it must move when the pixels would differ and hold still otherwise.
 */
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiFixture;

// Draws the UI and returns its quads.
std::vector<ScreenQuad> draw(UiFixture& f) {
    std::vector<ScreenQuad> quads;
    f.ui->collectQuads(quads);
    return quads;
}

TEST(TextLabel, RichTextIsRasterisedAgainOnlyWhenItChanges) {
    UiFixture f;
    RectTransform& rect = f.box("Coins", {0, 0}, {600, 100});
    auto& label = rect.gameObject().addComponent<RichText>();
    label.setText("<b>Coins</b> <color=#ffd700>100</color>");
    // Setting the text does no rasterising; the version stays 0 until the first draw.
    EXPECT_EQ(label.imageVersion(), 0u);

    auto quads = draw(f);
    ASSERT_EQ(quads.size(), 1u);
    const std::uint64_t first = label.imageVersion();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(quads[0].image.get(), label.renderedImage());
    EXPECT_EQ(quads[0].imageVersion, first);

    // Nothing that shows changed: the same picture.
    draw(f);
    label.setText("<b>Coins</b> <color=#ffd700>100</color>");
    // Alpha travels in the quad's colour instead of the pixels, so fading a label needs no new
    // picture. Position and local scale likewise only move the quad's corners.
    label.setColor(label.color().withAlpha(0.5f));
    rect.setAnchoredPosition({30, 40});
    rect.transform().setLocalScale({1.2f, 1.2f, 1});
    quads = draw(f);
    EXPECT_EQ(label.imageVersion(), first);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes pile up on one label, so each is compared with the version left by the one
    // before. The colour entry keeps alpha at 0.5, so only its red, green and blue differ.
    const std::vector<Change> changes = {
        {"text", [&] { label.setText("<b>Coins</b> 150"); }},
        {"colour",
         [&] {
             label.setColor({1, 0, 0, 0.5f});
         }},
        {"size", [&] { label.setFontSize(60); }},
        {"bold", [&] { label.setBold(true); }},
        {"width",
         [&] {
             rect.setSizeDelta({500, 100});
         }},
        {"window",
         [&] {
             f.ui->setWindowSize({1080, 1920});
         }},
    };
    std::uint64_t last = first;
    for (const auto& change : changes) {
        change.apply();
        draw(f);
        EXPECT_NE(label.imageVersion(), last) << change.name;
        last = label.imageVersion();
        // A second draw with nothing changed must reuse the picture made by the first.
        draw(f);
        EXPECT_EQ(label.imageVersion(), last) << change.name;
    }
}

TEST(TextLabel, SizeTagsAreInCanvasUnitsLikeTheFontSize) {
    UiFixture f;
    auto& rich = f.box("Rich", {0, 0}, {0, 0}).gameObject().addComponent<RichText>();
    rich.setText("<size=80>A</size>");
    auto& plain = f.box("Plain", {0, 0}, {0, 0}).gameObject().addComponent<Text>();
    plain.setText("A");
    plain.setFontSize(80);
    draw(f);
    ASSERT_NE(rich.renderedImage(), nullptr);
    ASSERT_NE(plain.renderedImage(), nullptr);
    // The canvas runs at half scale, so a tag read as screen pixels would make the rich text about
    // twice as tall as the plain one.
    EXPECT_EQ(rich.renderedImage()->height(), plain.renderedImage()->height());
    EXPECT_EQ(rich.visibleText(), "A");
}

TEST(TextLabel, ColourIsBakedAndAlignmentPlacesTheText) {
    UiFixture f;
    RectTransform& rect = f.box("Label", {0, 0}, {400, 200});
    auto& label = rect.gameObject().addComponent<Text>();
    label.setText("Hi");
    label.setColor({1, 0, 0, 1});
    label.setAlignment(TextAnchor::UpperLeft);
    auto quads = draw(f);
    ASSERT_EQ(quads.size(), 1u);
    // The red is already in the pixels; a red quad colour would tint them a second time.
    EXPECT_EQ(quads[0].color, Vec4(1, 1, 1, 1));
    // The rectangle spans 170..370 x 430..530 on screen.
    EXPECT_NEAR(quads[0].corners[3].x, 170, 1e-3);
    EXPECT_NEAR(quads[0].corners[3].y, 530, 1e-3);
    const Image& picture = *label.renderedImage();
    // Guards against a blank picture, for which the pixel checks in the loop would pass without
    // running.
    bool inked = false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba8 p = picture.pixel(x, y);
            // Glyph edges can be partly transparent, so only fully opaque pixels are held to the
            // exact colour.
            if (p.a == 255) {
                inked = true;
                EXPECT_EQ(p.r, 255);
                EXPECT_EQ(p.g, 0);
            }
        }
    }
    EXPECT_TRUE(inked);

    label.setAlignment(TextAnchor::LowerRight);
    quads = draw(f);
    // Corner 1 is the bottom right and corner 3 the top left, so each alignment is checked at the
    // corner it pins.
    EXPECT_NEAR(quads[0].corners[1].x, 370, 1e-3);
    EXPECT_NEAR(quads[0].corners[1].y, 430, 1e-3);

    label.setText("");
    EXPECT_TRUE(draw(f).empty());
    label.setFontSize(-1);
    EXPECT_EQ(label.fontSize(), 40);
    EXPECT_TRUE(f.harness.log().contains("Font size of 'Label' must be positive; keeping 40"));
}

}  // namespace
}  // namespace engine
