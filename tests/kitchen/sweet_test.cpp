/*
 * Drops a physics piece carrying Sweet onto floors with different tags and checks which contact
 * freezes it. Each case gets its own harness and physics world, so no body or contact carries over
 * to the next one.
 */
#include "kitchen/sweet.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::RigidbodyConstraints;
using engine::Vec3;

struct LandingCase {
    std::string floorTag;
    bool frozen;
};

// A piece dropped from 0.3 m onto a box with the tag, whose top is at y = 0.
TEST(Sweet, APieceFreezesWhereItTouchesThePancakeAndNowhereElse) {
    // OnPancake contains the word Pancake, so this case shows that the whole tag must match.
    for (const LandingCase& c :
         std::vector<LandingCase>{{"Pancake", true}, {"OnPancake", false}, {"Plate", false}}) {
        engine::testing::SceneHarness harness;
        harness.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::Rigidbody* body = nullptr;
        harness.load([&](engine::Scene& scene) {
            engine::GameObject& floor = scene.createObject("Floor");
            floor.setTag(c.floorTag);
            // The box is 0.1 thick, so a centre at y = -0.05 puts its top at y = 0.
            floor.transform().setPosition({0.0f, -0.05f, 0.0f});
            floor.addComponent<engine::BoxCollider>(Vec3(2.0f, 0.1f, 2.0f));
            engine::GameObject& piece = scene.createObject("Piece");
            piece.transform().setPosition({0.0f, 0.3f, 0.0f});
            piece.addComponent<engine::SphereCollider>(0.02f);
            body = &piece.addComponent<engine::Rigidbody>();
            piece.addComponent<Sweet>();
        });
        harness.stepSeconds(1.0);
        EXPECT_EQ(body->constraints() == RigidbodyConstraints::FreezeAll, c.frozen) << c.floorTag;
        // A sphere of radius 0.02 at rest on y = 0 has its centre at 0.02; the check holds for
        // frozen and free pieces alike.
        EXPECT_NEAR(body->transform().position().y, 0.02f, 0.01f) << c.floorTag << ": it lies on the box";
    }
}

}  // namespace
}  // namespace game
