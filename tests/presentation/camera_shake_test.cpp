/*
 * Checks that the normal, continuous, end and frame-task shakes move the camera and then put it
 * back exactly at kHome. The fixture seeds the random numbers and loads one camera with a shaker
 * on it. The tests start a shake, advance the harness and compare the position with kHome, using
 * exact equality because small leftovers would add up over many shakes.
 */
#include "presentation/camera_shake.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

const engine::Vec3 kHome{1, 2, -10};

struct ShakeFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* camera = nullptr;
    CameraShake* shake = nullptr;

    // The camera is left unwired: the shaker takes the one on its object.
    void SetUp() override {
        // A fixed seed gives the same steps in each run, so checks that need a large enough random
        // step do not depend on luck.
        engine::Random::seed(11);
        h.load([&](engine::Scene& s) {
            camera = &s.createObject("Main Camera");
            camera->transform().setPosition(kHome);
            camera->addComponent<engine::Camera>();
            shake = &camera->addComponent<CameraShake>();
        });
        h.step();
    }
    engine::Vec3 at() const { return camera->transform().position(); }
};

TEST_F(ShakeFixture, ANormalShakeWandersAndLeavesTheCameraExactlyWhereItWas) {
    EXPECT_EQ(CameraShake::instance.get(), shake);
    EXPECT_EQ(shake->mainCamera.get(), camera->getComponent<engine::Camera>());
    shake->ShakeIt();
    bool moved = false;
    // At 60 frames a second 0.5 s is 30 frames; the loop stops one short, and the step after it
    // brings the camera home.
    for (int frame = 0; frame < 29; ++frame) {
        const engine::Vec3 before = at();
        h.step();
        moved = moved || at() != kHome;
        // One step a frame at most, each within the magnitude on x and y; z never changes.
        EXPECT_LE(std::abs(at().x - before.x), 0.05f + 1e-6f);
        EXPECT_LE(std::abs(at().y - before.y), 0.05f + 1e-6f);
        EXPECT_EQ(at().z, kHome.z);
    }
    EXPECT_TRUE(moved);
    h.step();  // 0.5 s after the call
    EXPECT_EQ(at(), kHome);
    h.stepSeconds(0.5);
    EXPECT_EQ(at(), kHome);
}

TEST_F(ShakeFixture, AContinuousShakeEndsPointOneSecondsAfterStopShaking) {
    shake->StartShaking();
    h.stepSeconds(2);
    shake->StopShaking();
    // 5 frames are about 0.083 s, just under the 0.1 s.
    h.step(5);
    EXPECT_NE(at(), kHome);  // still shaking
    h.step();                // 0.1 s after the stop call
    EXPECT_EQ(at(), kHome);
    h.stepSeconds(0.5);
    EXPECT_EQ(at(), kHome);
}

TEST_F(ShakeFixture, TheEndShakeUsesItsOwnLengthAndMagnitude) {
    shake->endshakeTime = 1;
    shake->endshakeMagnetude = 0.2f;
    shake->ShakeItDeath();
    float largestStep = 0;
    for (int frame = 0; frame < 59; ++frame) {
        const engine::Vec3 before = at();
        h.step();
        largestStep = std::max(largestStep, std::abs(at().x - before.x));
    }
    // A step above 0.05, the limit of a normal shake, shows that endshakeMagnetude is in use.
    EXPECT_GT(largestStep, 0.05f);
    EXPECT_LE(largestStep, 0.2f + 1e-6f);
    EXPECT_NE(at(), kHome);
    h.step();
    EXPECT_EQ(at(), kHome);
}

TEST_F(ShakeFixture, TheFrameTaskShakeStepsEveryFrameForTheShakeTime) {
    shake->ShakeItIEnumerator();
    EXPECT_NE(at(), kHome);  // the first step runs at once
    h.stepSeconds(0.45);
    EXPECT_NE(at(), kHome);
    h.stepSeconds(0.1);
    EXPECT_EQ(at(), kHome);
}

TEST_F(ShakeFixture, AShakeStartedDuringAnotherStillBringsTheCameraHome) {
    shake->ShakeIt();
    h.stepSeconds(0.3);
    ASSERT_NE(at(), kHome);
    // This shake starts while the camera is away from kHome, so taking the current position as
    // home would return it to the wrong place.
    shake->ShakeItIEnumerator();
    h.stepSeconds(1);
    EXPECT_EQ(at(), kHome);
}

TEST_F(ShakeFixture, ASecondShakerDestroysItsWholeObject) {
    engine::GameObject& other = h.scene().createObject("Second Camera");
    other.addComponent<CameraShake>();
    h.step();
    EXPECT_EQ(CameraShake::instance.get(), shake);
    EXPECT_EQ(h.scene().find("Second Camera"), nullptr);
}

TEST_F(ShakeFixture, StandsStillWhileTheGameIsPaused) {
    shake->ShakeIt();
    h.stepSeconds(0.2);
    h.time().setTimeScale(0);
    const engine::Vec3 paused = at();
    h.stepSeconds(1);
    EXPECT_EQ(at(), paused);
    h.time().setTimeScale(1);
    // 0.2 s ran before the pause, so 0.35 s more passes the 0.5 s of the shake; the paused second
    // does not count.
    h.stepSeconds(0.35);
    EXPECT_EQ(at(), kHome);
}

}  // namespace
}  // namespace game
