/*
 * Lets a tagged body fall through a trigger that carries SyrupPoints and checks whether its flag
 * is set afterwards. latchedBy runs one complete scene per tag, so no result depends on an earlier
 * one.
 */
#include "kitchen/syrup_points.hpp"

#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

// A trigger point at the origin, and a body with the tag that falls through it and on.
bool latchedBy(const char* tag) {
    engine::testing::SceneHarness harness;
    harness.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
    SyrupPoints* point = nullptr;
    harness.load([&](engine::Scene& scene) {
        engine::GameObject& trigger = scene.createObject("SyrupPoint");
        // A trigger does not stop the body: with radii 0.1 and 0.05 they overlap while its centre
        // is between y = 0.15 and -0.15.
        trigger.addComponent<engine::SphereCollider>(0.1f).setTrigger(true);
        point = &trigger.addComponent<SyrupPoints>();
        engine::GameObject& falling = scene.createObject("Falling");
        falling.setTag(tag);
        falling.transform().setPosition({0.0f, 0.5f, 0.0f});
        falling.addComponent<engine::SphereCollider>(0.05f);
        falling.addComponent<engine::Rigidbody>();
    });
    harness.stepSeconds(1.0);
    // The flag is copied out before the harness, and point with it, goes away.
    return point->IsCollidedWithFiller;
}

TEST(SyrupPoints, LatchesOnAColliderTaggedSyrupAndStaysLatched) {
    EXPECT_TRUE(latchedBy("Syrup")) << "stays true after the body has passed";
    EXPECT_FALSE(latchedBy("liquids"));
}

}  // namespace
}  // namespace game
