/*
 * Checks the layout of UI elements from anchors, pivot, anchored position and size to rectangles
 * in screen pixels. The canvas turns the window size into a scale factor, and layout values are in
 * canvas units, so most expected numbers are units times that factor, 0.5 in the default window.
 * The link to Transform runs both ways: layout sets its position in pixels, and moving it directly
 * is converted back into an anchored position. Tweens on either side are tested at the end.
 */
#include "platform/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiFixture;

// The expected vector holds the lower left corner in x and y, and width and height in z and w. The
// label tells the table rows apart on failure.
void expectRect(const Rect& actual, const Vec4& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.x, 1e-3) << label;
    EXPECT_NEAR(actual.min.y, expected.y, 1e-3) << label;
    EXPECT_NEAR(actual.size.x, expected.z, 1e-3) << label;
    EXPECT_NEAR(actual.size.y, expected.w, 1e-3) << label;
}

// Position and size are in canvas units. The size is added to the span between the anchors, so it
// is the full size when both anchors coincide and a negative margin when they are stretched.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    // Screen rectangles (x, y, w, h) in pixels from the bottom left, at 540 x 960 and at 1080 x 1080.
    Vec4 portrait, square;
};

// For the margins row at 540 x 960 the canvas is 1080 x 1920. Subtracting (100, 200) leaves 980 x
// 1720 units, or 490 x 860 pixels, centred at an offset of (25, 50). For the top left row the
// upper edge is (1920 - 30) * 0.5 = 945, and 50 pixels of height put the bottom at 895.
const LayoutCase kLayouts[] = {
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}, {0, 0, 1080, 1080}},
    {"stretch with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -200},
     {25, 50, 490, 860},
     {37.5f, 75, 1005, 930}},
    {"top left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {200, 100},
     {10, 895, 100, 50},
     {15, 982.5f, 150, 75}},
    {"bottom right corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {100, 50},
     {485, 5, 50, 25},
     {997.5f, 7.5f, 75, 37.5f}},
    {"pivot centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {300, 200},
     {195, 430, 150, 100},
     {427.5f, 465, 225, 150}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 885, 540, 75}, {0, 967.5f, 1080, 112.5f}},
};

// The canvas blends width and height in log space at 0.5: 540 x 960 is the reference at half scale,
// 1080 x 1080 gets sqrt(1 * 0.5625) = 0.75 and a 1440 x 1440 canvas.
TEST(RectTransform, AnchorLayoutsAtTwoWindowSizes) {
    UiFixture f;
    // Filled in table order. The corner element below takes entry 1, the stretched row with
    // margins, as its parent, so moving that row changes what its expected values mean.
    std::vector<RectTransform*> rects;
    for (const auto& c : kLayouts) {
        rects.push_back(&f.element(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));
    }
    // A child in the top-right corner of the inset panel follows its parent.
    RectTransform& corner =
        f.element("corner", &rects[1]->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});

    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 0.5f);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        expectRect(rects[i]->screenRect(), kLayouts[i].portrait, std::string(kLayouts[i].name) + " portrait");
    }
    // The parent ends at (25 + 490, 50 + 860) = (515, 910), and 100 units are 50 pixels, which
    // gives (465, 860).
    expectRect(corner.screenRect(), {465, 860, 50, 50}, "corner portrait");

    // No frame is stepped after the resize, so the reads below must already give the new layout.
    f.ui->setWindowSize({1080, 1080});
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 0.75f);
    // The canvas is the window divided by the scale: 1080 / 0.75 = 1440.
    EXPECT_NEAR(f.canvas->rect().size.x, 1440, 1e-3);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        expectRect(rects[i]->screenRect(), kLayouts[i].square, std::string(kLayouts[i].name) + " square");
        // Anchored positions stay what the layout said; the elements moved with their anchors.
        EXPECT_NEAR(rects[i]->anchoredPosition().x, kLayouts[i].position.x, 1e-4) << kLayouts[i].name;
        EXPECT_NEAR(rects[i]->anchoredPosition().y, kLayouts[i].position.y, 1e-4) << kLayouts[i].name;
    }
    expectRect(corner.screenRect(), {967.5f, 930, 75, 75}, "corner square");
}

TEST(RectTransform, MatchWidthAndMatchHeightScaleByOneSide) {
    UiFixture f({1080, 1080});
    // At 0 only the width counts, 1080 / 1080 = 1; at 1 only the height, 1080 / 1920 = 0.5625.
    f.canvas->setMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 1.0f);
    f.canvas->setMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 0.5625f);
    // Values outside 0 to 1 are clamped, so 7 is read back as 1.
    f.canvas->setMatchWidthOrHeight(7);
    EXPECT_FLOAT_EQ(f.canvas->matchWidthOrHeight(), 1.0f);
}

TEST(RectTransform, ExpandFitsTheWholeReferenceInAnyWindow) {
    struct Case {
        Vec2 window;
        float scale;
    };
    // Expand takes the smaller of the two ratios. For 1280 x 720 these are about 1.185 and 0.375,
    // so the canvas is about 3413 x 1920 and the reference fits with room at the sides.
    for (const Case c : {Case{{540, 960}, 0.5f}, Case{{1280, 720}, 0.375f}, Case{{540, 1400}, 0.5f}}) {
        UiFixture f(c.window);
        f.canvas->setScaleMode(Canvas::ScaleMode::Expand);
        EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), c.scale) << c.window.x << "x" << c.window.y;
        const Rect rect = f.canvas->rect();
        EXPECT_GE(rect.size.x, 1080 - 1e-3) << c.window.x << "x" << c.window.y;
        EXPECT_GE(rect.size.y, 1920 - 1e-3) << c.window.x << "x" << c.window.y;
    }
}

TEST(RectTransform, WorldPositionsOfUiElementsAreScreenPixels) {
    UiFixture f;
    RectTransform& r = f.box("r", {100, -40}, {50, 50});
    const Vec3 world = r.transform().position();
    // The window centre is (270, 480), and offsets of 100 and -40 units are halved to 50 and -20
    // pixels.
    EXPECT_NEAR(world.x, 270 + 50, 1e-4);
    EXPECT_NEAR(world.y, 480 - 20, 1e-4);
}

TEST(RectTransform, MovingTheTransformIsTakenUpAsAnchoredPosition) {
    UiFixture f;
    RectTransform& r = f.element("r", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    r.transform().setPosition({300, 200, 0});
    // (300, 200) px at half scale is (600, 400) units from the bottom-left anchor.
    EXPECT_NEAR(r.anchoredPosition().x, 600, 1e-3);
    EXPECT_NEAR(r.anchoredPosition().y, 400, 1e-3);
    // And the new place survives a change of window: the element stays on its anchor.
    f.ui->setWindowSize({1080, 1920});
    // This window has a scale of 1, so 600 units are now 600 pixels. Had the element kept its
    // pixel position, it would still be at 300.
    EXPECT_NEAR(r.transform().position().x, 600, 1e-3);
    EXPECT_NEAR(r.transform().position().y, 400, 1e-3);
}

TEST(RectTransform, ReparentingKeepsTheScreenPlaceAndMeasuresFromTheNewParent) {
    UiFixture f;
    // With its pivot at the lower left, the panel starts at 100 pixels and is 200 wide, so its
    // centre is at 200 on both axes.
    RectTransform& panel = f.element("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {400, 400});
    RectTransform& r = f.box("r", {300, 0}, {50, 50});
    r.transform().setParent(&panel.transform());
    // Centre stays at screen (420, 480); the panel's centre anchor is at screen (200, 200).
    EXPECT_NEAR(r.transform().position().x, 420, 1e-3);
    EXPECT_NEAR(r.anchoredPosition().x, (420 - 200) * 2, 1e-3);
    EXPECT_NEAR(r.anchoredPosition().y, (480 - 200) * 2, 1e-3);
    // A full layout recomputes the position from the anchored values; if reparenting had not
    // converted them, the element would jump here.
    f.ui->layout();
    EXPECT_NEAR(r.transform().position().x, 420, 1e-3);
    EXPECT_NEAR(r.transform().position().y, 480, 1e-3);
}

TEST(RectTransform, PivotChangeKeepsTheAnchoredPositionAndMovesTheRectangle) {
    UiFixture f;
    RectTransform& r = f.box("r", {0, 0}, {200, 100});
    // The anchor point at (270, 480) stays put and the rectangle moves around it, from starting at
    // (220, 455) to starting at the anchor itself.
    r.setPivot({0, 0});
    EXPECT_EQ(r.anchoredPosition(), Vec2(0, 0));
    expectRect(r.screenRect(), {270, 480, 100, 50}, "pivot lower left");
}

TEST(RectTransform, ScaleAndRotationOfTheTransformApplyAboutThePivot) {
    UiFixture f;
    RectTransform& r = f.box("r", {0, 0}, {200, 100});
    r.transform().setLocalScale({2, 2, 1});
    // 100 x 50 pixels doubled about the centre (270, 480) reach 100 to each side and 50 up and
    // down.
    expectRect(r.screenRect(), {170, 430, 200, 100}, "scaled");

    r.transform().setLocalScale({1, 1, 1});
    r.transform().setLocalEulerAngles({0, 0, 90});
    // A quarter turn counter-clockwise: the bottom-left corner goes to the bottom right.
    const auto corners = r.screenCorners();
    // The corner lies (-50, -25) from the pivot. A quarter turn makes that (25, -50), which is
    // (295, 430) on screen.
    EXPECT_NEAR(corners[0].x, 295, 1e-3);
    EXPECT_NEAR(corners[0].y, 430, 1e-3);
    expectRect(r.screenRect(), {245, 430, 50, 100}, "turned");
    // This point is inside only after the turn, since the unturned top is at 505. The next one is
    // inside only before it, so testing against the unrotated rectangle fails both.
    EXPECT_TRUE(r.containsScreenPoint({270, 520}));
    EXPECT_FALSE(r.containsScreenPoint({310, 480}));

    r.transform().setLocalScale({0, 0, 0});
    // A scale of zero leaves no area and cannot be inverted, so the hit test has to answer false
    // even at the pivot.
    EXPECT_FALSE(r.containsScreenPoint({270, 480}));
}

TEST(RectTransform, ParentScaleAppliesToChildren) {
    UiFixture f;
    RectTransform& parent = f.box("parent", {0, 0}, {400, 400});
    RectTransform& child = f.box("child", {100, 0}, {100, 100}, &parent.transform());
    parent.transform().setLocalScale({0.5f, 0.5f, 1});
    // Parent and canvas scale multiply to 0.25. The offset of 100 units becomes 25 pixels and so
    // does the size, which puts the centre at 295 and the left edge at 282.5.
    expectRect(child.screenRect(), {282.5f, 467.5f, 25, 25}, "child of scaled parent");
}

TEST(RectTransform, ElementUnderAPlainObjectHasAnEmptyParentRectangle) {
    UiFixture f;
    // This object gets no RectTransform, so the stretched child finds no rectangle to fill. It
    // must not reach past it to the canvas.
    GameObject& plain = f.scene().createObject("plain", &f.canvas->transform());
    GameObject& object = f.scene().createObject("stretched", &plain.transform());
    auto& r = object.addComponent<RectTransform>();
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    EXPECT_EQ(r.size(), Vec2(0, 0));
}

TEST(RectTransform, SizeAndAnchoredPositionTweensEndExactlyAndDieWithTheElement) {
    UiFixture f;
    Tweens& tweens = f.harness.runtime().tweens();
    RectTransform& r = f.box("r", {0, 0}, {100, 100});
    bool sized = false;
    tweenSize(tweens, r, {300, 50}, 1.0f).onComplete([&] { sized = true; });
    tweenAnchoredPosition(tweens, r, {-200, 400}, 0.5f).setEase(Ease::Linear);

    f.harness.stepSeconds(0.25);
    // Half of the 0.5 s tween has passed, so the linear move is at half of -200.
    EXPECT_NEAR(r.anchoredPosition().x, -100, 1.0);
    // Ease-out quadratic: at a quarter of the time 1 - 0.75^2 = 0.4375 of the way.
    EXPECT_NEAR(r.sizeDelta().x, 100 + 200 * 0.4375f, 3.0);

    // The total is now 1.25 s, past the end of both tweens, so the values are compared exactly.
    f.harness.stepSeconds(1.0);
    EXPECT_EQ(r.sizeDelta(), Vec2(300, 50));
    EXPECT_EQ(r.anchoredPosition(), Vec2(-200, 400));
    EXPECT_TRUE(sized);
    expectRect(r.screenRect(), {270 - 100 - 75, 480 + 200 - 12.5f, 150, 25}, "after tweens");

    tweenSize(tweens, r, {10, 10}, 1.0f);
    f.harness.step();
    // Tweens on layout values are registered under the element's Transform, so a kill through it
    // finds them. The two earlier tweens have ended, which leaves one.
    EXPECT_EQ(tweens.kill(r.transform()), 1);
    const Vec2 stopped = r.sizeDelta();
    f.harness.stepSeconds(1.0);
    EXPECT_EQ(r.sizeDelta(), stopped);

    tweenAnchoredPosition(tweens, r, {0, 0}, 1.0f);
    // Destroyed before the tween has had a frame. The reference is dead from here on, and only the
    // tween count is checked.
    r.gameObject().destroy();
    f.harness.stepSeconds(1.1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(RectTransform, MoveTweenOfTheTransformReachesAnotherElement) {
    UiFixture f;
    Tweens& tweens = f.harness.runtime().tweens();
    RectTransform& mover = f.element("mover", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    RectTransform& target =
        f.element("target", nullptr, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {50, 50});
    // The target position is in screen pixels, (490, 910) from the top right anchor. The mover
    // hangs on the bottom left, so it must end with an anchored position of its own, (980, 1820),
    // not a copy of the target's (-100, -100).
    tweens.move(mover.transform(), target.transform().position(), 0.5f);
    f.harness.stepSeconds(0.6);
    expectRect(mover.screenRect(), {477.5f, 897.5f, 25, 25}, "moved onto target");
    EXPECT_NEAR(mover.anchoredPosition().x, 1080 - 100, 1e-2);
    EXPECT_NEAR(mover.anchoredPosition().y, 1920 - 100, 1e-2);
}

}  // namespace
}  // namespace engine
