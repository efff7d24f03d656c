/*
 * Checks a camera that keeps its offset from a target, taking over x at once and easing y and z,
 * and checks the smoothDamp function by itself. The fixture loads a car and a camera, with the
 * target wired or left empty.
 */
#include "presentation/camera_follow.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct FollowFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* camera = nullptr;
    engine::GameObject* car = nullptr;
    CameraFollow* follow = nullptr;

    // The camera starts at an offset of (0, 5, -10) from the car. When wired is false the target
    // stays empty until a test calls SetTarget.
    void load(bool wired) {
        h.load([&](engine::Scene& s) {
            car = &s.createObject("car");
            car->transform().setPosition({1, 0, 0});
            camera = &s.createObject("camera");
            camera->transform().setPosition({1, 5, -10});
            follow = &camera->addComponent<CameraFollow>();
            if (wired) {
                follow->target = car;
            }
        });
    }
    engine::Vec3 cameraAt() const { return camera->transform().position(); }
};

TEST_F(FollowFixture, CopiesXAtOnceAndLagsOnYAndZ) {
    load(true);
    h.step();
    // With the offset added, the camera's goal is now (4, 7, -7).
    car->transform().setPosition({4, 2, 3});
    h.step(2);  // at least one physics step
    EXPECT_EQ(cameraAt().x, 4);
    EXPECT_GT(cameraAt().y, 5);
    EXPECT_LT(cameraAt().y, 7);
    EXPECT_GT(cameraAt().z, -10);
    EXPECT_LT(cameraAt().z, -7);

    h.stepSeconds(2);
    EXPECT_NEAR(cameraAt().y, 7, 1e-3);
    EXPECT_NEAR(cameraAt().z, -7, 1e-3);
}

TEST_F(FollowFixture, WithoutATargetStaysPutUntilSetTarget) {
    load(false);
    h.stepSeconds(0.5);
    EXPECT_EQ(cameraAt(), engine::Vec3(1, 5, -10));

    follow->SetTarget(*car);  // the offset is taken now: (0, 5, -10)
    car->transform().setPosition({2, 0, 0});
    h.stepSeconds(2);
    EXPECT_NEAR(glm::length(cameraAt() - engine::Vec3(2, 5, -10)), 0, 1e-3);
}

TEST_F(FollowFixture, ATargetDestroyedLeavesTheCameraWhereItIs) {
    load(true);
    car->destroy();
    h.step(3);
    EXPECT_EQ(cameraAt(), engine::Vec3(1, 5, -10));
}

TEST(SmoothDampTest, ApproachesWithoutOvershootAndIgnoresAZeroStep) {
    float velocity = 0;
    float value = 0;
    float previous = 0;
    for (int i = 0; i < 100; ++i) {
        // The velocity is carried from call to call. 100 calls of 0.02 s make 2 s, twenty times
        // the smoothing time of 0.1 s.
        value = smoothDamp(value, 1, velocity, 0.1f, 0.02f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 1);
        previous = value;
    }
    EXPECT_NEAR(value, 1, 1e-4);
    EXPECT_EQ(smoothDamp(0.5f, 1, velocity, 0.1f, 0), 0.5f);
}

}  // namespace
}  // namespace game
