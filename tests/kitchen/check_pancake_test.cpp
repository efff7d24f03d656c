/*
 * Lets a small sphere carrying CheckPancake fall onto ground with a given tag, then looks the
 * sphere up by name to learn whether the contact destroyed it.
 */
#include "kitchen/check_pancake.hpp"

#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

TEST(CheckPancake, DestroysItsObjectOnAnythingButThePancakeItsToppingsAndDrops) {
    const std::pair<const char*, bool> cases[] = {
        {"Pancake", false}, {"OnPancake", false}, {"liquids", false}, {"Untagged", true}, {"Plate", true},
    };
    for (const auto& [tag, destroyed] : cases) {
        // A new harness for each row keeps the ground and piece of an earlier tag out of the next
        // check.
        testing::GameHarness harness;
        harness.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        harness.load([tag = tag](engine::Scene& scene) {
            engine::GameObject& ground = scene.createObject("Ground");
            ground.setTag(tag);
            ground.transform().setPosition({0.0f, -0.5f, 0.0f});
            ground.addComponent<engine::BoxCollider>(engine::Vec3(4.0f, 1.0f, 4.0f));
            engine::GameObject& piece = scene.createObject("Piece");
            piece.transform().setPosition({0.0f, 0.2f, 0.0f});
            piece.addComponent<engine::SphereCollider>(0.05f);
            piece.addComponent<engine::Rigidbody>();
            piece.addComponent<CheckPancake>();
        });
        // A free fall of 0.2 under ordinary gravity takes about 0.2 s, so half a second leaves
        // time for the contact and for the removal after it.
        harness.stepSeconds(0.5);
        EXPECT_EQ(harness.scene().find("Piece") == nullptr, destroyed) << tag;
    }
}

}  // namespace
}  // namespace game
