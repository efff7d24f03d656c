/*
 * Moves a tagged trigger onto a coverage point and away again, and checks when the point's flag is
 * set. The flag is a latch: entering sets it, leaving keeps it, and only outside code clears it.
 */
#include "kitchen/filler_collision_point.hpp"

#include <gtest/gtest.h>

#include "kitchen/filler.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

// A coverage point, and a kinematic probe that sweeps over it.
class FillerCollisionPointTest : public ::testing::Test {
protected:
    // The probe starts at x = 1, clear of the point at the origin, so nothing overlaps until
    // sweep() moves it. Both colliders are triggers, so they report the overlap without pushing
    // each other.
    void load(const char* probeTag) {
        harness_.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        harness_.load([&](engine::Scene& scene) {
            scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            engine::GameObject& point = scene.createObject("Point");
            point.addComponent<engine::SphereCollider>(0.05f).setTrigger(true);
            point_ = &point.addComponent<FillerCollisionPoint>();
            probe_ = &scene.createObject("Probe");
            probe_->setTag(probeTag);
            probe_->transform().setPosition({1.0f, 0.0f, 0.0f});
            probe_->addComponent<engine::Rigidbody>().setKinematic(true);
            probe_->addComponent<engine::BoxCollider>(engine::Vec3(0.05f, 0.5f, 0.05f)).setTrigger(true);
        });
    }
    void sweep() {
        probe_->transform().setPosition({0.0f, 0.0f, 0.0f});
        // Overlaps are found by physics steps, so the probe rests a few frames at each end; moved
        // there and back within one frame, it would not be noticed.
        harness_.step(3);
        probe_->transform().setPosition({1.0f, 0.0f, 0.0f});
        harness_.step(3);
    }

    testing::GameHarness harness_;
    FillerCollisionPoint* point_ = nullptr;
    engine::GameObject* probe_ = nullptr;
};

TEST_F(FillerCollisionPointTest, TheDispenserLatchesTheFlagAndLeavingDoesNotClearIt) {
    load(std::string(Filler::kFillerTag).c_str());
    harness_.step(2);
    EXPECT_FALSE(point_->IsCollidedWithFiller);
    sweep();
    EXPECT_TRUE(point_->IsCollidedWithFiller);
    // The probe is already away again here, so the second sweep is a new entry.
    point_->IsCollidedWithFiller = false;
    sweep();
    EXPECT_TRUE(point_->IsCollidedWithFiller) << "cleared for the next filling, latched again";
}

TEST_F(FillerCollisionPointTest, OtherObjectsAreIgnored) {
    load("liquids");
    sweep();
    EXPECT_FALSE(point_->IsCollidedWithFiller);
}

}  // namespace
}  // namespace game
