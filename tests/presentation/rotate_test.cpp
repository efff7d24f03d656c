/*
 * Checks how far Rotate turns an object by comparing its rotation before and after stepped frames.
 * The turn must follow game time and the object's own axis, so one test tips the object over first
 * and the other stops the clock.
 */
#include "presentation/rotate.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

// The inverse of a times b is the turn that leads from a to b; its angle is returned in degrees.
float angleBetween(const engine::Quat& a, const engine::Quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

TEST(RotateTest, TurnsTenDegreesASecondAboutItsOwnUpByDefault) {
    SceneHarness h;
    engine::GameObject* sign = nullptr;
    h.load([&](engine::Scene& s) {
        sign = &s.createObject("sign");
        sign->transform().setEulerAngles({90, 0, 0});  // its own up now lies along world z
        sign->addComponent<Rotate>();
    });
    const engine::Quat start = sign->transform().rotation();
    h.step();
    EXPECT_NEAR(angleBetween(start, sign->transform().rotation()), 10.0f / 60, 1e-3);
    h.step(59);
    // Multiplying on the right turns about the sign's own up. The 1 + 59 steps of 1/60 s make one
    // second, hence 10 degrees.
    const engine::Quat expected = start * engine::angleAxis(10, engine::kUp);
    EXPECT_NEAR(angleBetween(expected, sign->transform().rotation()), 0, 1e-2);
    // A turn about world up would have swung this direction away from z.
    EXPECT_NEAR(glm::dot(sign->transform().up(), engine::Vec3(0, 0, 1)), 1, 1e-5);  // own up kept
}

TEST(RotateTest, AZeroAxisOrAPausedGameTurnsNothing) {
    SceneHarness h;
    engine::GameObject* still = nullptr;
    engine::GameObject* paused = nullptr;
    h.load([&](engine::Scene& s) {
        still = &s.createObject("still");
        still->addComponent<Rotate>().axis = engine::Vec3(0);
        paused = &s.createObject("paused");
        paused->addComponent<Rotate>();
    });
    h.time().setTimeScale(0);
    h.step(10);
    EXPECT_EQ(still->transform().rotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_EQ(paused->transform().rotation(), engine::Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace game
