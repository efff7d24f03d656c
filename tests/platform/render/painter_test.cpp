/*
 * Draws each shape on a small clear image and samples single pixels that lie clearly inside,
 * clearly outside or on the soft edge. Pixel (x, y) has its centre at (x + 0.5, y + 0.5) and y
 * grows downwards, which is what the sample points are chosen by. Gradients are also checked
 * without an image, by asking the paint for its colour at a position. The last tests cover refused
 * input and shapes far outside the picture.
 */
#include "platform/render/painter.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/render/polygon_shapes.hpp"

namespace engine {
namespace {

// Opaque paint on a clear image leaves its coverage in the alpha channel, so alpha alone tells
// whether a pixel was hit.
int alphaAt(const Image& image, int x, int y) {
    return image.pixel(x, y).a;
}

// Both ends are excluded: 0 is untouched, 255 is fully covered, and anything between is a softened
// edge.
bool partial(int alpha) {
    return alpha > 0 && alpha < 255;
}

}  // namespace

TEST(Painter, FilledCircleIsOpaqueInsideClearOutsideAndSoftAtTheEdge) {
    Image image(32, 32);
    // The centre 16.5 is the middle of pixel 16, so distances along the row are whole numbers:
    // pixel 25 is 9 away and pixel 27 is 11.
    fillCircle(image, {16.5f, 16.5f}, 10, Color::red);
    EXPECT_EQ(image.pixel(16, 16), Color::red.toRgba8());
    EXPECT_EQ(alphaAt(image, 0, 0), 0);
    EXPECT_EQ(alphaAt(image, 31, 31), 0);
    // Pixel 26's centre lies exactly on the circle, so it is half covered; the edge fades over a pixel.
    EXPECT_NEAR(alphaAt(image, 26, 16), 128, 1);
    // On the diagonal the distance is 7 * 1.414 = 9.9, just inside the radius of 10 and within the
    // fading pixel.
    EXPECT_TRUE(partial(alphaAt(image, 23, 23)));
    EXPECT_EQ(alphaAt(image, 25, 16), 255);
    EXPECT_EQ(alphaAt(image, 27, 16), 0);
}

TEST(Painter, RingLeavesItsMiddleClear) {
    Image image(40, 40);
    fillRing(image, {20, 20}, 15, 10, Color::white);
    EXPECT_EQ(alphaAt(image, 20, 20), 0);
    // This pixel's centre is about 12.5 from the middle, between the inner radius of 10 and the
    // outer one of 15.
    EXPECT_EQ(alphaAt(image, 20 + 12, 20), 255);
    EXPECT_EQ(alphaAt(image, 20 + 17, 20), 0);
}

TEST(Painter, EllipseReachesEachRadiusOnItsAxis) {
    Image image(60, 30);
    fillEllipse(image, {30, 15}, {25, 8}, Color::white);
    // The centre of this pixel is 23.5 along the long radius of 25. On the short radius of 8, the
    // samples below lie at 6.5 and 9.5.
    EXPECT_EQ(alphaAt(image, 30 + 23, 15), 255);
    EXPECT_EQ(alphaAt(image, 30 + 26, 15), 0);
    EXPECT_EQ(alphaAt(image, 30, 15 - 7), 255);
    EXPECT_EQ(alphaAt(image, 30, 15 - 10), 0);
}

TEST(Painter, RoundedRectCutsItsCornersAndOutlineStaysInside) {
    Image filled(40, 30);
    fillRoundedRect(filled, {0, 0}, {40, 30}, 10, Color::white);
    // The pixel's centre is 13.4 from the corner circle's centre at (10, 10), well beyond its
    // radius of 10.
    EXPECT_EQ(alphaAt(filled, 0, 0), 0);  // the corner is rounded away
    EXPECT_EQ(alphaAt(filled, 20, 0), 255);
    EXPECT_EQ(alphaAt(filled, 0, 15), 255);

    Image outlined(40, 30);
    strokeRoundedRect(outlined, {0, 0}, {40, 30}, 10, 3, Color::white);
    // The band is 3 wide and lies inside the rectangle, so row 1 is fully covered.
    EXPECT_EQ(alphaAt(outlined, 20, 1), 255);
    EXPECT_EQ(alphaAt(outlined, 20, 15), 0);
    EXPECT_EQ(alphaAt(outlined, 0, 0), 0);
}

TEST(Painter, CapsuleAndLineHaveRoundEnds) {
    Image image(40, 20);
    fillCapsule(image, {10, 10}, {30, 10}, 5, Color::white);
    EXPECT_EQ(alphaAt(image, 20, 10), 255);
    EXPECT_EQ(alphaAt(image, 6, 10), 255);  // inside the round end, beyond the segment
    // The pixel centre (6.5, 5.5) is 5.7 from the end point (10, 10), more than the radius of 5
    // plus half a pixel of softness.
    EXPECT_EQ(alphaAt(image, 6, 5), 0);     // outside it, where a square end would cover

    Image line(40, 20);
    strokeLine(line, {10, 10}, {30, 10}, 4, Color::white);
    EXPECT_EQ(alphaAt(line, 20, 10), 255);
    // The width of 4 is the whole line, 2 to each side; this pixel's centre is 4.5 away.
    EXPECT_EQ(alphaAt(line, 20, 14), 0);
}

TEST(Painter, SmileArcCoversTheLowerSideOnly) {
    Image image(40, 40);
    strokeArc(image, {20, 20}, 12, 30, 150, 3, Color::white);
    EXPECT_EQ(alphaAt(image, 20, 32), 255);  // straight below the centre (90 degrees)
    EXPECT_EQ(alphaAt(image, 20, 8), 0);     // above it
    EXPECT_EQ(alphaAt(image, 32, 20), 0);    // 0 degrees lies outside 30..150
    Image reversed(40, 40);
    // Swapped angles give the same arc, not the remaining 240 degrees of the circle.
    strokeArc(reversed, {20, 20}, 12, 150, 30, 3, Color::white);
    EXPECT_EQ(reversed.bytes(), image.bytes());
}

TEST(Painter, StarPolygonIsFilledAtItsCoreAndEmptyBetweenTips) {
    Image image(64, 64);
    // The tips lie 30 from the centre and the notches 12. With five tips and one pointing up, a
    // notch points straight down.
    std::vector<glm::vec2> star = starPolygon({32, 32}, 30, 12, 5);
    fillPolygon(image, star, Color::white);
    EXPECT_EQ(alphaAt(image, 32, 32), 255);
    EXPECT_EQ(alphaAt(image, 32, 8), 255);  // the top tip
    // Straight down lies between the two lower tips, beyond the inner radius: a concave notch.
    EXPECT_EQ(alphaAt(image, 32, 32 + 20), 0);
}

TEST(Painter, HeartHasANotchOnTopAndATipBelow) {
    Image image(64, 64);
    std::vector<glm::vec2> heart = heartPolygon({32, 32}, 56);
    fillPolygon(image, heart, Color::red);
    EXPECT_EQ(alphaAt(image, 32, 32), 255);
    EXPECT_EQ(alphaAt(image, 32, 8), 0);     // the dip between the lobes
    EXPECT_EQ(alphaAt(image, 18, 14), 255);  // a lobe
    EXPECT_EQ(alphaAt(image, 32, 52), 255);  // near the tip
    // The same row is filled in the middle but clear here, so the sides do narrow towards the tip.
    EXPECT_EQ(alphaAt(image, 12, 52), 0);
}

TEST(Painter, StrokePolygonDrawsOnlyTheEdges) {
    Image image(40, 40);
    std::vector<glm::vec2> square{{5, 5}, {35, 5}, {35, 35}, {5, 35}};
    strokePolygon(image, square, 2, Color::white);
    EXPECT_EQ(alphaAt(image, 20, 5), 255);
    // The middle is 15 away from the nearest edge, so it would be covered only if the polygon were
    // filled.
    EXPECT_EQ(alphaAt(image, 20, 20), 0);
}

TEST(Painter, LinearGradientHitsBothEndColoursAndClampsBeyond) {
    Paint paint = Paint::linear({10, 0}, {30, 0}, Color::red, Color::blue);
    EXPECT_EQ(paint.at({10, 5}).toRgba8(), Color::red.toRgba8());
    EXPECT_EQ(paint.at({30, 5}).toRgba8(), Color::blue.toRgba8());
    EXPECT_EQ(paint.at({-50, 0}).toRgba8(), Color::red.toRgba8());
    EXPECT_EQ(paint.at({90, 0}).toRgba8(), Color::blue.toRgba8());
    // Only the position along the gradient's axis matters: x = 20 is halfway from 10 to 30, and y
    // = 99 changes nothing.
    EXPECT_EQ(paint.at({20, 99}).toRgba8(), (Rgba8{128, 0, 128, 255}));

    Image image(40, 4);
    fillRoundedRect(image, {0, 0}, {40, 4}, 0, paint);
    // The paint uses image positions, not positions within the shape, so columns 2 and 37 lie
    // beyond the ends at 10 and 30.
    EXPECT_EQ(image.pixel(2, 2), Color::red.toRgba8());
    EXPECT_EQ(image.pixel(37, 2), Color::blue.toRgba8());
}

TEST(Painter, RadialGradientRunsFromCentreToRadius) {
    Paint paint = Paint::radial({0, 0}, 10, Color::white, Color::black);
    EXPECT_EQ(paint.at({0, 0}).toRgba8(), Color::white.toRgba8());
    EXPECT_EQ(paint.at({0, 10}).toRgba8(), Color::black.toRgba8());
    EXPECT_EQ(paint.at({30, 30}).toRgba8(), Color::black.toRgba8());
}

TEST(Painter, GradientToTransparentKeepsItsColour) {
    // Straight-alpha mixing would drag the colour halfway to black; premultiplied mixing keeps it red.
    Paint paint = Paint::linear({0, 0}, {10, 0}, Color::red, Color::clear);
    // Halfway the premultiplied mix is red 0.5 with alpha 0.5, and dividing by alpha brings red
    // back to full.
    Rgba8 middle = paint.at({5, 0}).toRgba8();
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.a, 128);
}

TEST(Painter, DropShadowFallsUnderAndBesideTheContent) {
    Image image(40, 40);
    fillRoundedRect(image, {10, 10}, {12, 12}, 0, Color::red);
    // The shadow is made from what is already drawn, so the content must come first. The square
    // from 10 to 22 casts its shadow from 16 to 28.
    addDropShadow(image, {6, 6}, 4, Color::black);
    EXPECT_EQ(image.pixel(15, 15), Color::red.toRgba8());  // content stays on top
    Rgba8 shadow = image.pixel(25, 25);                    // beside the content, inside the shadow
    EXPECT_GT(shadow.a, 100);
    EXPECT_EQ(shadow.r, 0);
    EXPECT_EQ(alphaAt(image, 5, 5), 0);            // opposite the offset there is none
    // The pixel's centre is 2.5 beyond the shadow's edge at 28, within the blur of 4.
    EXPECT_TRUE(partial(alphaAt(image, 30, 20)));  // the blurred edge is soft
}

TEST(Painter, MisuseLogsAndDrawsNothing) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    Image image(8, 8);
    LogCapture capture;
    fillCircle(image, {4, 4}, -1, Color::white);
    fillCircle(image, {nan, 4}, 2, Color::white);
    std::vector<glm::vec2> two{{0, 0}, {5, 5}};
    fillPolygon(image, two, Color::white);
    // The hole is larger than the ring itself. With the negative radius, the NaN centre and the
    // two-point polygon this makes four refusals of one line each.
    fillRing(image, {4, 4}, 2, 3, Color::white);
    EXPECT_EQ(capture.lines().size(), 4u);
    fillCircle(image, {4, 4}, 0, Color::white);  // zero size is not misuse, just nothing
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_EQ(image.bytes(), Image(8, 8).bytes());
}

TEST(Painter, ShapesFarOffTheImageAreClipped) {
    Image image(8, 8);
    // These coordinates do not fit an int, and converting such a float is undefined in C++, so
    // clipping has to come before the conversion to pixels.
    fillCircle(image, {1e30f, -1e30f}, 1e29f, Color::white);
    // The second pair is a size, so the rectangle ends at -100 + 104 = 4 and covers pixel 2 but
    // not pixel 6.
    fillRoundedRect(image, {-100, -100}, {104, 104}, 0, Color::white);
    EXPECT_EQ(alphaAt(image, 2, 2), 255);
    EXPECT_EQ(alphaAt(image, 6, 6), 0);
}

}  // namespace engine
