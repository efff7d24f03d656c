/*
 * Runs small scenes through the physics world and checks how a Rigidbody and its transform drive
 * each other. Dynamic bodies turn pushes and velocities into motion, while kinematic or fully
 * frozen ones follow their transform and still act on others. Scenes are built inside load; after
 * that a test either steps whole frames through the harness, which also runs components such as
 * Mover, or calls world().step with a fixed length where the arithmetic of a single step matters.
 * Positions that result from motion are compared with a tolerance, and bodies that must not move
 * at all are mostly compared exactly.
 */
#include "platform/physics/rigidbody.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::linesContaining;
using testing::makeBall;
using testing::makeFloor;
using testing::Mover;
using testing::PhysicsHarness;

TEST(Rigidbody, VelocityChangeOfFiveUpRisesAboutVSquaredOverTwoG) {
    PhysicsHarness h;
    h.load([&](Scene& s) { makeBall(s, "pancake", {0, 0, 0}); });
    GameObject& pancake = *h.scene().find("pancake");
    pancake.getComponent<Rigidbody>()->addForce({0, 5, 0}, ForceMode::VelocityChange);
    // The ball falls back within the loop, so the peak has to be tracked frame by frame. It comes
    // after about 5 / 9.81 = 0.51 s, at 25 / 19.62 = 1.27.
    float highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        h.step();
        highest = std::max(highest, pancake.transform().position().y);
    }
    EXPECT_NEAR(highest, 5.0f * 5.0f / (2 * 9.81f), 0.05f);
}

// Each mode after one step of 0.02 s, without gravity, on a 2 kg body.
TEST(Rigidbody, ForceModesChangeTheVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        float expectedVelocityX;
    };
    // Expected speeds are 1, 2, 5 and 10. Force and Impulse are divided by the mass of 2, the
    // other two ignore it; Force and Acceleration are also multiplied by the step length.
    const Case cases[] = {
        {ForceMode::Force, {100, 0, 0}, 100 / 2.0f * 0.02f},
        {ForceMode::Acceleration, {100, 0, 0}, 100 * 0.02f},
        {ForceMode::Impulse, {10, 0, 0}, 10 / 2.0f},
        {ForceMode::VelocityChange, {10, 0, 0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A fresh world for each mode, so no velocity carries over from the case before.
        PhysicsHarness h;
        h.load([&](Scene& s) {
            auto& rb = *makeBall(s, "body", {0, 0, 0}).getComponent<Rigidbody>();
            rb.setMass(2);
            rb.setUseGravity(false);
        });
        h.time().setFixedDeltaTime(0.02f);
        Rigidbody& rb = *h.scene().find("body")->getComponent<Rigidbody>();
        rb.addForce(c.push, c.mode);
        // Pushes act at the next step, not at once.
        EXPECT_EQ(rb.velocity(), Vec3(0));
        h.world().step(0.02f);
        EXPECT_NEAR(rb.velocity().x, c.expectedVelocityX, 1e-4f);
        // Force and acceleration last one step only.
        h.world().step(0.02f);
        EXPECT_NEAR(rb.velocity().x, c.expectedVelocityX, 1e-4f);
    }
}

TEST(Rigidbody, FullyFrozenBodyCarriedByItsParentFollowsIt) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& plate = s.createObject("plate");
        plate.addComponent<Mover>(Vec3(0.05f, 0, 0));
        // The body sits on a child object, so its world position changes through the parent even
        // though every axis is frozen.
        GameObject& pancake = s.createObject("pancake", &plate.transform());
        pancake.transform().setLocalPosition({0, 1, 0});
        pancake.addComponent<BoxCollider>(Vec3(0.5f, 0.1f, 0.5f));
        pancake.addComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeAll);
    });
    h.step(60);
    GameObject& plate = *h.scene().find("plate");
    GameObject& pancake = *h.scene().find("pancake");
    // Read from the plate instead of computed, so the check does not depend on how far Mover has
    // taken it.
    const Vec3 expected = plate.transform().position() + Vec3(0, 1, 0);
    EXPECT_NEAR(pancake.transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(pancake.transform().position().y, 1.0f, 1e-5f);
    // The simulation moved it too: a ray finds it where the plate took it, and not where it started.
    EXPECT_FALSE(h.world().raycast({{0, 5, 0}, {0, -1, 0}}, 10));
    const auto hit = h.world().raycast({{expected.x, 5, 0}, {0, -1, 0}}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &pancake);
    // The top face: centre at height 1 plus half of the 0.1 thickness.
    EXPECT_NEAR(hit->point.y, 1.05f, 1e-3f);
}

TEST(Rigidbody, FrozenBodyStillStopsFallingPieces) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& pancake = s.createObject("pancake");
        pancake.setTag("Pancake");
        pancake.addComponent<BoxCollider>(Vec3(1, 0.1f, 1));
        pancake.addComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeAll);
        makeBall(s, "piece", {0, 0.5f, 0}, 0.02f);
    });
    h.stepSeconds(2);
    // Exact on purpose: neither gravity nor the ball landing on it may shift a fully frozen body.
    EXPECT_EQ(h.scene().find("pancake")->transform().position(), Vec3(0));
    // Half the slab's thickness, 0.05, plus the ball's radius, 0.02.
    EXPECT_NEAR(h.scene().find("piece")->transform().position().y, 0.07f, 0.005f);
}

TEST(Rigidbody, PartialFreezesHoldTheirAxesOnly) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        auto& rb = *makeBall(s, "ball", {0, 1, 0}).getComponent<Rigidbody>();
        // The flags combine with |. X and z stay free, so the ball still drifts 1 unit along x in
        // a second.
        rb.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
        // The upward 3 is on a frozen axis: it must read back as 0 and leave the height at 1, with
        // gravity held off as well.
        rb.setVelocity({1, 3, 0});
        rb.setAngularVelocity({0, 90, 0});
    });
    h.stepSeconds(1);
    GameObject& ball = *h.scene().find("ball");
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.03f);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 1.0f);
    EXPECT_EQ(ball.transform().rotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(ball.getComponent<Rigidbody>()->velocity().y, 0.0f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        GameObject& paddle = s.createObject("paddle");
        // Centre 0.2 with a height of 0.4 puts the paddle's lower edge on the floor, so the ball
        // cannot slip under it.
        paddle.transform().setPosition({-1, 0.2f, 0});
        paddle.addComponent<BoxCollider>(Vec3(0.1f, 0.4f, 1));
        paddle.addComponent<Rigidbody>().setKinematic(true);
        paddle.addComponent<Mover>(Vec3(0.02f, 0, 0));
        makeBall(s, "ball", {0, 0.1f, 0});
    });
    h.stepSeconds(1.5);
    const float paddleX = h.scene().find("paddle")->transform().position().x;
    // Gravity does not pull a kinematic body down; its height stays where the transform put it.
    EXPECT_NEAR(h.scene().find("paddle")->transform().position().y, 0.2f, 1e-5f);
    // The ball was shoved ahead of the paddle rather than passed through.
    EXPECT_GT(h.scene().find("ball")->transform().position().x, paddleX);
}

TEST(Rigidbody, KinematicBodiesIgnoreVelocityAndForces) {
    PhysicsHarness h;
    h.load([&](Scene& s) { makeBall(s, "ball", {0, 1, 0}).getComponent<Rigidbody>()->setKinematic(true); });
    Rigidbody& rb = *h.scene().find("ball")->getComponent<Rigidbody>();
    // Both calls are made while the body is kinematic. Neither may move it, and the velocity must
    // read back as zero.
    rb.setVelocity({5, 0, 0});
    rb.addForce({0, 100, 0}, ForceMode::Impulse);
    h.stepSeconds(1);
    EXPECT_EQ(h.scene().find("ball")->transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(rb.velocity(), Vec3(0));
}

TEST(Rigidbody, SwitchingKinematicOffLetsItFallAgain) {
    PhysicsHarness h;
    h.load([&](Scene& s) { makeBall(s, "ball", {0, 1, 0}).getComponent<Rigidbody>()->setKinematic(true); });
    h.stepSeconds(0.5);
    h.scene().find("ball")->getComponent<Rigidbody>()->setKinematic(false);
    h.stepSeconds(0.5);
    // Half a second of free fall covers about 0.5 x 9.81 x 0.25 = 1.23, which takes the ball from
    // 1 to below 0.
    EXPECT_LT(h.scene().find("ball")->transform().position().y, 0.0f);
}

TEST(Rigidbody, DragScalesTheVelocityEachStep) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        auto& rb = *makeBall(s, "ball", {0, 0, 0}).getComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setDrag(1);
        rb.setVelocity({10, 0, 0});
    });
    Rigidbody& rb = *h.scene().find("ball")->getComponent<Rigidbody>();
    // Stepping the world directly makes it exactly 50 steps of 0.02 s, which the expected value
    // relies on.
    for (int i = 0; i < 50; ++i) {
        h.world().step(0.02f);
    }
    // Each step divides the velocity by 1 + drag x step = 1.02, leaving about 3.72. Multiplying by
    // 0.98 each step would leave about 3.64, well outside the tolerance.
    EXPECT_NEAR(rb.velocity().x, 10 / std::pow(1.02f, 50.0f), 0.01f);
}

TEST(Rigidbody, VelocitySetBeforeTheFirstStepIsKept) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        auto& rb = *makeBall(s, "ball", {0, 0, 0}).getComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity({0, 0, 2});
        // Read back before any step has run, so the component must report the value it was just
        // given.
        EXPECT_EQ(rb.velocity(), Vec3(0, 0, 2));
    });
    h.stepSeconds(1);
    EXPECT_NEAR(h.scene().find("ball")->transform().position().z, 2.0f, 0.05f);
}

TEST(Rigidbody, DeactivatedBodyKeepsItsVelocityForWhenItComesBack) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        auto& rb = *makeBall(s, "ball", {0, 0, 0}).getComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity({3, 0, 0});
    });
    h.step(5);
    GameObject& ball = *h.scene().find("ball");
    ball.setActive(false);
    // The velocity must stay readable while the object is inactive.
    EXPECT_NEAR(ball.getComponent<Rigidbody>()->velocity().x, 3, 1e-4f);
    const float x = ball.transform().position().x;
    h.step(30);
    // Thirty frames with a velocity of 3 still stored must not move it at all.
    EXPECT_EQ(ball.transform().position().x, x);
    ball.setActive(true);
    h.stepSeconds(1);
    // Motion resumes from where the ball stopped: one second at 3 units a second, with no catching
    // up for the inactive frames.
    EXPECT_NEAR(ball.transform().position().x, x + 3, 0.1f);
}

TEST(Rigidbody, BadSettingsAreRefusedWithAnError) {
    PhysicsHarness h;
    h.load([&](Scene& s) { makeBall(s, "ball", {0, 0, 0}); });
    Rigidbody& rb = *h.scene().find("ball")->getComponent<Rigidbody>();
    rb.setMass(0);
    rb.setMass(-2);
    rb.setDrag(-1);
    rb.setAngularDrag(-1);
    // Refused values leave the defaults in place: mass 1, drag 0 and angular drag 0.05.
    EXPECT_EQ(rb.mass(), 1.0f);
    EXPECT_EQ(rb.drag(), 0.0f);
    EXPECT_EQ(rb.angularDrag(), 0.05f);
    // One line for each of the four calls above.
    EXPECT_EQ(linesContaining(h.log(), "refused"), 4);
}

TEST(Rigidbody, CollidersOnChildrenMoveWithTheBodyAndReportToBothObjects) {
    PhysicsHarness h;
    std::vector<std::string> contacts;
    h.load([&](Scene& s) {
        makeFloor(s, 0, "Counter");
        GameObject& tray = s.createObject("tray");
        tray.transform().setPosition({0, 1, 0});
        // The tray has the body but no collider of its own; its only shape is the foot's box
        // below.
        tray.addComponent<Rigidbody>();
        tray.addComponent<testing::ContactLog>(contacts);
        GameObject& foot = s.createObject("foot", &tray.transform());
        foot.transform().setLocalPosition({0, -0.2f, 0});
        foot.addComponent<BoxCollider>(Vec3(0.4f, 0.1f, 0.4f));
        foot.addComponent<testing::ContactLog>(contacts);
    });
    h.stepSeconds(2);
    // The foot rests on the counter and holds the tray above it.
    EXPECT_NEAR(h.scene().find("tray")->transform().position().y, 0.25f, 0.01f);
    EXPECT_NEAR(h.scene().find("foot")->transform().position().y, 0.05f, 0.01f);
    EXPECT_EQ(h.scene().find("foot")->getComponent<BoxCollider>()->attachedRigidbody(),
              h.scene().find("tray")->getComponent<Rigidbody>());
    // The order matters: the collider's own object hears of the contact first, then the object
    // with the body. Each logs a single line, although they keep resting on the counter.
    EXPECT_EQ(contacts,
              (std::vector<std::string>{"foot collision floor(Counter)", "tray collision floor(Counter)"}));
}

TEST(Rigidbody, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    PhysicsHarness h;
    h.load([&](Scene& s) { makeBall(s, "ball", {0, 1, 0}); });
    GameObject& ball = *h.scene().find("ball");
    ball.getComponent<Rigidbody>()->destroy();
    h.stepSeconds(1);
    // Without its body the ball no longer falls, so it is still exactly where it was created.
    EXPECT_EQ(ball.transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(ball.getComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    // The collider must remain in the world after the body is gone, so a ray still hits it.
    EXPECT_TRUE(h.world().raycast({{0, 5, 0}, {0, -1, 0}}, 10));
}

}  // namespace
}  // namespace engine
