/*
 * Samples the angle of a spun object at quarter points of its ten-second swing, and checks the
 * warning given when there is nothing to spin.
 */
#include "presentation/spin_animation.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

TEST(SpinAnimationTest, SwingsToHalfATurnAboutZAndBackLinearlyForEver) {
    SceneHarness h;
    engine::GameObject* coin = nullptr;
    h.load([&](engine::Scene& s) {
        coin = &s.createObject("coin");
        // The component sits on another object and turns the coin through its reference.
        s.createObject("spinner").addComponent<SpinAnimation>().ItemToSpin = coin;
    });
    auto z = [&] { return coin->transform().eulerAngles().z; };
    h.stepSeconds(2.5);
    // Half a turn takes 5 s, or 36 degrees a second, so 2.5 s gives 90.
    EXPECT_NEAR(z(), 90, 0.5);  // linear: half way at half time
    h.stepSeconds(2.5);
    EXPECT_NEAR(z(), 180, 0.5);
    h.stepSeconds(5);
    // Near zero the angle may read as 359.9, which deltaAngle treats as -0.1.
    EXPECT_NEAR(engine::deltaAngle(0, z()), 0, 0.5);  // back again
    h.stepSeconds(2.5);
    EXPECT_NEAR(z(), 90, 0.5);  // and on
}

TEST(SpinAnimationTest, WithoutAnItemWarns) {
    SceneHarness h;
    h.load([](engine::Scene& s) { s.createObject("spinner").addComponent<SpinAnimation>(); });
    EXPECT_TRUE(h.log().contains("SpinAnimation on 'spinner' has no ItemToSpin: set it in the scene"));
}

}  // namespace
}  // namespace game
