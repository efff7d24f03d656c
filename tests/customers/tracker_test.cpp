/*
 * Checks a component that makes the Rigidbody on its own object kinematic one second after it
 * starts. The fixture hangs it on a falling ball, so the change shows both in the body's flag and
 * in the height. The tests step to either side of the second and switch the object off before or
 * after it.
 */
#include "customers/tracker.hpp"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Rigidbody;

class TrackerTest : public ::testing::Test {
protected:
    GameObject& load() {
        GameObject* made = nullptr;
        harness.load([&](engine::Scene& scene) {
            made = &engine::testing::makeBall(scene, "ball", {0, 5, 0});
            made->addComponent<Tracker>();
        });
        return *made;
    }

    engine::testing::PhysicsHarness harness;
};

TEST_F(TrackerTest, BodyTurnsKinematicOneSecondAfterStartAndStopsFalling) {
    GameObject& ball = load();
    auto* body = ball.getComponent<Rigidbody>();

    harness.stepSeconds(0.9);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_LT(ball.transform().position().y, 5.0f) << "physics moves it until then";

    // Brings the total to 1.05 s, just past the second.
    harness.stepSeconds(0.15);
    EXPECT_TRUE(body->isKinematic());
    const float stoppedAt = ball.transform().position().y;
    harness.stepSeconds(0.5);
    EXPECT_EQ(ball.transform().position().y, stoppedAt);
}

TEST_F(TrackerTest, HappensOnceInTheComponentsLife) {
    GameObject& ball = load();
    auto* body = ball.getComponent<Rigidbody>();
    harness.stepSeconds(1.1);
    ASSERT_TRUE(body->isKinematic());

    // Undoes the change, so that a second run of the timer would show as the flag turning true
    // again.
    body->setKinematic(false);
    ball.setActive(false);
    harness.step();
    ball.setActive(true);
    harness.stepSeconds(2);
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(TrackerTest, SwitchedOffWithinTheSecondItNeverStops) {
    GameObject& ball = load();
    harness.stepSeconds(0.5);
    ball.setActive(false);
    // Lets a frame pass while the object is off. The 2 s afterwards would be enough even for a
    // countdown that began anew.
    harness.step();
    ball.setActive(true);
    harness.stepSeconds(2);
    EXPECT_FALSE(ball.getComponent<Rigidbody>()->isKinematic());
}

TEST_F(TrackerTest, WithoutABodyItWarnsOnce) {
    harness.load([](engine::Scene& scene) { scene.createObject("plain").addComponent<Tracker>(); });
    // Three seconds leave time for a repeated warning to show up in the count.
    harness.stepSeconds(3);
    EXPECT_EQ(
        harness.log().count("Tracker on 'plain' found no Rigidbody to stop; add one to the same object"), 1);
}

}  // namespace
}  // namespace game
