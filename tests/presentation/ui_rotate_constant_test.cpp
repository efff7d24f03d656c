/*
 * Checks that the component turns the rectangle it is given, which belongs to another object, by
 * speed degrees per second about z, stands still while the time scale is 0, and logs one warning
 * when it has no rectangle.
 */
#include "presentation/ui_rotate_constant.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

TEST(UIRotateConstantTest, SpinsTheRectangleAboutItsOwnZOnGameTime) {
    UiFixture f;
    engine::RectTransform& rays = f.box("sun rays", {0, 0}, {200, 200});
    rays.transform().setLocalEulerAngles({0, 0, 5});
    auto& spin = f.box("spinner", {0, 0}, {10, 10}).gameObject().addComponent<UIRotateConstant>();
    spin.targetRect = &rays;
    spin.speed = 30;
    f.harness.stepSeconds(1);
    // The spin adds to the starting angle: 5 + 30 * 1 s = 35.
    EXPECT_NEAR(rays.transform().localEulerAngles().z, 35, 1e-2);

    f.harness.time().setTimeScale(0);
    f.harness.stepSeconds(1);
    EXPECT_NEAR(rays.transform().localEulerAngles().z, 35, 1e-2);
}

TEST(UIRotateConstantTest, WithoutARectangleWarnsOnce) {
    UiFixture f;
    f.box("spinner", {0, 0}, {10, 10}).gameObject().addComponent<UIRotateConstant>();
    // Three frames show that the warning does not repeat.
    f.harness.step(3);
    EXPECT_EQ(f.harness.log().count("UIRotateConstant on 'spinner' has no targetRect: set it in the scene"),
              1);
}

}  // namespace
}  // namespace game
