#include <gtest/gtest.h>

#include "platform/core/math.hpp"

namespace engine {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Euler, KnownRotationsOfTheAxesInALeftHandedWorld) {
    struct Case {
        Vec3 euler;
        Vec3 axis;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},  // yaw right turns forward to +x
        {{0, 90, 0}, kRight, -kForward},
        {{90, 0, 0}, kForward, -kUp},   // pitch down turns forward to -y
        {{0, 0, 90}, kRight, kUp},      // roll turns right to up
        {{90, 90, 0}, kForward, -kUp},  // yaw after pitch: still straight down
        {{0, 90, 90}, kRight, kUp},     // z first, then y leaves up alone
        {{30, 0, 90}, kRight, Vec3(0, std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(eulerToQuat(c.euler) * c.axis, c.expected);
    }
}

TEST(Euler, ReadingBackGivesAnglesInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 370, 0}, {45, 180, 270}, {350, 1, 359}};
    for (const Vec3& e : cases) {
        const Vec3 back = quatToEuler(eulerToQuat(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0);
            EXPECT_LT(back[i], 360);
        }
        // Same rotation, whatever the representation.
        const Quat a = eulerToQuat(e);
        const Quat b = eulerToQuat(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1, 1e-4);
    }
    expectNear(quatToEuler(eulerToQuat({-10, -20, -30})), {350, 340, 330}, 1e-3f);
}

TEST(Euler, LookRotationPointsForwardAtTheTarget) {
    expectNear(lookRotation({1, 0, 0}) * kForward, kRight);
    expectNear(lookRotation({0, -1, 0}) * kForward, -kUp);
    EXPECT_NEAR(deltaAngle(350, 10), 20, 1e-4);
    EXPECT_NEAR(deltaAngle(10, 350), -20, 1e-4);
}

}  // namespace
}  // namespace engine
