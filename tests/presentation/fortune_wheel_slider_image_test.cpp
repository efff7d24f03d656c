/*
 * Checks how a slider value from 0 to 1 is turned into the x position of a marker. Values outside
 * that range are pinned to the ends, y is kept, and a value that is not a number moves nothing and
 * logs one warning.
 */
#include "presentation/fortune_wheel_slider_image.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

TEST(FortuneWheelSliderImageTest, PlacesTheMarkerAcrossTheRangeAndPinsItAtTheEnds) {
    UiFixture f;
    engine::RectTransform& marker = f.box("marker", {30, 40}, {20, 20});
    auto& slider =
        f.box("wheel slider", {0, 0}, {350, 20}).gameObject().addComponent<FortuneWheelSliderImage>();
    slider.targetRect = &marker;
    const struct {
        float value;
        // Expected x is (value - 0.5) * 350: 0.25 gives -0.25 * 350 = -87.5, while -1 and 2 end at
        // -175 and 175.
        float x;
    } cases[] = {{0.5f, 0}, {0, -175}, {1, 175}, {0.25f, -87.5f}, {-1, -175}, {2, 175}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider.OnWheelSliderValueChanged(c.value);
        EXPECT_FLOAT_EQ(marker.anchoredPosition().x, c.x);
        EXPECT_FLOAT_EQ(marker.anchoredPosition().y, 40);
    }
}

TEST(FortuneWheelSliderImageTest, ANotANumberValueWarnsAndLeavesTheMarker) {
    UiFixture f;
    engine::RectTransform& marker = f.box("marker", {30, 40}, {20, 20});
    auto& slider =
        f.box("wheel slider", {0, 0}, {350, 20}).gameObject().addComponent<FortuneWheelSliderImage>();
    slider.targetRect = &marker;
    // NaN compares false with every number, so limits on the range cannot be relied on to catch
    // it.
    slider.OnWheelSliderValueChanged(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(marker.anchoredPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(
        f.harness.log().count("FortuneWheelSliderImage on 'wheel slider' got a slider value that is not a "
                              "number; the marker stays where it is"),
        1);
}

}  // namespace
}  // namespace game
