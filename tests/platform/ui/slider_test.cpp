/*
 * Drives a Slider through its setters and through simulated pointer input, then checks its value,
 * what its listener heard and where its fill and handle end up. Each test builds a fresh
 * SliderScene, whose listener records into heard, so announced values can be compared with the
 * stored one. Pointer tests give the harness a press, move or release and step it before reading
 * the slider.
 */
#include "platform/ui/slider.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/ui_image.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiFixture;

// A slider 400 units wide (200 px, screen x 170..370) with a background, a fill and a handle that stretch
// over the full track.
struct SliderScene {
    UiFixture f;
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> heard;

    SliderScene() {
        RectTransform& root = f.box("Slider", {0, 0}, {400, 40});
        root.gameObject().addComponent<UiImage>();
        slider = &root.gameObject().addComponent<Slider>();
        fill = &f.element("Fill", &root.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill->gameObject().addComponent<UiImage>();
        handle = &f.element("Handle", &root.transform(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
        handle->gameObject().addComponent<UiImage>();
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
        // The lambda holds this, so a SliderScene must stay where it was built; a copy or move
        // would leave the listener writing to the old object.
        slider->addListener([this](float v) { heard.push_back(v); });
    }
};

TEST(Slider, ValuesClampToTheRangeAndListenersHearOnlyChanges) {
    SliderScene s;
    // The starting value 0 lies below the new range, so setRange itself lifts it to 10 and
    // notifies.
    s.slider->setRange(10, 20);
    EXPECT_EQ(s.slider->value(), 10);
    EXPECT_EQ(s.heard, (std::vector<float>{10}));
    struct Case {
        float set, value;
    };
    // 25 is stored as 20 and -5 as 10, and both are heard; the repeated 15 and the closing 10
    // equal the stored value and stay silent.
    for (const Case c : {Case{15, 15}, Case{15, 15}, Case{25, 20}, Case{-5, 10}, Case{10, 10}}) {
        s.slider->setValue(c.set);
        EXPECT_EQ(s.slider->value(), c.value) << c.set;
    }
    EXPECT_EQ(s.heard, (std::vector<float>{10, 15, 20, 10}));

    s.slider->setValueWithoutNotify(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25.
    EXPECT_EQ(s.slider->normalizedValue(), 0.25f);
    s.slider->setNormalizedValue(2);
    EXPECT_EQ(s.slider->value(), 20);
    EXPECT_EQ(s.heard.back(), 20);
}

TEST(Slider, BadRangesAndValuesAreRefused) {
    SliderScene s;
    s.slider->setValue(0.5f);
    s.slider->setRange(3, 1);
    EXPECT_EQ(s.slider->minValue(), 0);
    EXPECT_EQ(s.slider->maxValue(), 1);
    EXPECT_TRUE(s.f.harness.log().contains("Slider 'Slider' range needs min <= max; keeping 0..1"));
    // NaN compares false with both bounds, so clamping alone could let it through; the old value
    // must stay.
    s.slider->setValue(std::nanf(""));
    EXPECT_EQ(s.slider->value(), 0.5f);
    // An empty range pins the value and reads as 0 along it.
    s.slider->setRange(4, 4);
    EXPECT_EQ(s.slider->value(), 4);
    EXPECT_EQ(s.slider->normalizedValue(), 0);
}

TEST(Slider, FillAndHandleFollowTheValue) {
    SliderScene s;
    s.slider->setValue(0.75f);
    EXPECT_EQ(s.fill->anchorMin(), Vec2(0, 0));
    EXPECT_EQ(s.fill->anchorMax(), Vec2(0.75f, 1));
    EXPECT_EQ(s.handle->anchorMin(), Vec2(0.75f, 0));
    EXPECT_EQ(s.handle->anchorMax(), Vec2(0.75f, 1));
    // 0.75 of the 200 px track is 150 px, which puts the handle's centre at 170 + 150 = 320.
    const Rect fill = s.fill->screenRect();
    EXPECT_NEAR(fill.min.x, 170, 1e-3);
    EXPECT_NEAR(fill.size.x, 150, 1e-3);
    EXPECT_NEAR(s.handle->screenRect().center().x, 320, 1e-3);
}

TEST(Slider, PressAndDragSetTheValueAlongTheTrack) {
    SliderScene s;
    auto& h = s.f.harness;
    // (220 - 170) / 200 = 0.25; the move to 320 gives 0.75 the same way.
    h.press({220, 480});
    h.step();
    EXPECT_NEAR(s.slider->value(), 0.25f, 1e-5);
    h.move({320, 480});
    h.step();
    EXPECT_NEAR(s.slider->value(), 0.75f, 1e-5);
    // Past the end while the press goes on: pinned at the maximum.
    h.move({500, 900});
    h.step();
    EXPECT_EQ(s.slider->value(), 1);
    h.release({500, 900});
    h.step();
    // With the press over, pointing at the start of the track must not drag the value back to 0.
    h.move({170, 480});
    h.step();
    EXPECT_EQ(s.slider->value(), 1);
    EXPECT_EQ(s.heard.size(), 3u);
}

TEST(Slider, NotInteractableIgnoresThePointer) {
    SliderScene s;
    s.slider->setInteractable(false);
    s.f.harness.press({220, 480});
    s.f.harness.step();
    s.f.harness.release({220, 480});
    s.f.harness.step();
    EXPECT_EQ(s.slider->value(), 0);
    EXPECT_TRUE(s.heard.empty());
}

}  // namespace
}  // namespace engine
