/*
 * Lets a drop with SyrupDrop fall onto a box and checks how its child picture ends up: widened and
 * lowered on a floor tagged Pancake, unchanged on a Plate. Each case builds its own harness and
 * physics world, so the cases share no contacts.
 */
#include "kitchen/syrup_drop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::Vec3;

struct SpreadCase {
    std::string floorTag;
    bool spreads;
};

// A drop with its picture falls from 0.2 m onto a box with the tag.
TEST(SyrupDrop, ThePictureSpreadsAndSettlesOnlyOnThePancake) {
    for (const SpreadCase& c : std::vector<SpreadCase>{{"Pancake", true}, {"Plate", false}}) {
        engine::testing::SceneHarness harness;
        harness.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::Transform* picture = nullptr;
        harness.load([&](engine::Scene& scene) {
            engine::GameObject& floor = scene.createObject("Floor");
            floor.setTag(c.floorTag);
            floor.transform().setPosition({0.0f, -0.05f, 0.0f});
            floor.addComponent<engine::BoxCollider>(Vec3(1.0f, 0.1f, 1.0f));
            engine::GameObject& drop = scene.createObject("Drop");
            drop.transform().setPosition({0.0f, 0.2f, 0.0f});
            drop.addComponent<engine::SphereCollider>(0.02f);
            drop.addComponent<engine::Rigidbody>();
            // The picture is never handed to SyrupDrop; it is only the drop's child, and it is
            // made before the component is added.
            picture = &scene.createObject("Look", &drop.transform()).transform();
            picture->setLocalScale(Vec3(0.05f));
            auto& look = drop.addComponent<SyrupDrop>();
            look.Settle = 0.015f;
        });
        harness.stepSeconds(1.0);
        // The x scale grows from 0.05 to 0.09 while y keeps 0.05, so the picture gets wider but no
        // thicker.
        EXPECT_NEAR(picture->localScale().x, c.spreads ? 0.09f : 0.05f, 1e-4f) << c.floorTag;
        EXPECT_NEAR(picture->localScale().y, 0.05f, 1e-4f) << c.floorTag;
        // On the pancake the picture sinks by Settle, 0.015, from the drop's centre.
        EXPECT_NEAR(picture->localPosition().y, c.spreads ? -0.015f : 0.0f, 1e-4f) << c.floorTag;
    }
}

}  // namespace
}  // namespace game
