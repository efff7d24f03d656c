#include "presentation/float_boat.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

// A duck of 1 kg on the default water level of 1, floatHeight 0.5.
struct Pond {
    SceneHarness h;
    engine::Rigidbody* body = nullptr;
    FloatBoat* boat = nullptr;

    void load(float y) {
        h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        h.load([&](engine::Scene& s) {
            auto& duck = s.createObject("duck");
            duck.transform().setPosition({0, y, 0});
            duck.addComponent<engine::SphereCollider>(0.2f);
            body = &duck.addComponent<engine::Rigidbody>();
            boat = &duck.addComponent<FloatBoat>();
            boat->rg = body;
        });
    }
    // Exactly one physics step of 0.02 s.
    void onePhysicsStep() { h.runtime().frame(0.02); }
};

struct FloatFixture : ::testing::Test, Pond {};

TEST(FloatBoatTest, PushesUpByGravityTimesHowDeepTheBodySitsInTheBand) {
    // Net vertical acceleration of a 1 kg body is g * (f - 1); one step of 0.02 s gives that as speed.
    const struct {
        float y;
        float factor;
        float speedAfterStep;
    } cases[] = {
        {1.5f, 0.0f, -9.81f * 0.02f},        // at the top of the band: no push, it falls
        {2.0f, -1.0f, -9.81f * 0.02f},       // above it: none either
        {1.0f, 1.0f, 0.0f},                  // at the surface: exactly cancels gravity
        {0.75f, 1.5f, 0.5f * 9.81f * 0.02f}  // half the band deep: 1.5 g up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        Pond fresh;
        fresh.load(c.y);
        fresh.onePhysicsStep();
        EXPECT_NEAR(fresh.boat->ForceFactor(), c.factor, 1e-5);
        EXPECT_NEAR(fresh.body->velocity().y, c.speedAfterStep, 1e-4);
    }
}

TEST_F(FloatFixture, TheVerticalSpeedDampsThePush) {
    load(1.0f);
    body->setVelocity({0, -2, 0});
    onePhysicsStep();
    // f = 1 + 2 * 0.05: the push beats gravity by a tenth while the body sinks.
    EXPECT_NEAR(body->velocity().y, -2 + 0.1f * 9.81f * 0.02f, 1e-3);
}

TEST_F(FloatFixture, ComesToRestNearTheSurface) {
    load(3.0f);
    h.stepSeconds(20);
    EXPECT_NEAR(body->transform().position().y, 1.0f, 0.1f);
}

TEST_F(FloatFixture, ABandOfNoHeightWarnsOnceAndPushesNothing) {
    load(0.5f);
    boat->floatHeight = 0;
    onePhysicsStep();
    onePhysicsStep();
    EXPECT_LT(body->velocity().y, 0);
    EXPECT_EQ(h.log().count(
                  "FloatBoat on 'duck' has a floatHeight of 0 or less; set a positive height in the scene"),
              1);
}

}  // namespace
}  // namespace game
