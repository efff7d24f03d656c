/*
 * Lets real physics drive the pancake and checks how it answers contacts and the flip. SetUp()
 * builds the scene, drop() places a tagged body above the pancake, and stepping time lets it fall
 * until the contact decides its fate by tag. The flip tests the same body over time, from the toss
 * through the turn to the moment the controller's stage ends, which shows in the arrow being
 * hidden.
 */
#include "kitchen/pancake.hpp"

#include <gtest/gtest.h>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "services/sfx_manager.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

using engine::Vec3;

bool sameRotation(const engine::Quat& a, const Vec3& euler) {
    return std::abs(glm::dot(a, engine::eulerToQuat(euler))) > 0.9999f;
}

// A pancake floating above a floor, with its cooked and batter children, and the controller whose
// flipping stage it ends.
class PancakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The physics system has to be registered for contacts and falling to happen at all. It is
        // added before the scene, so it is there when the bodies are created.
        harness_.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        harness_.load([this](engine::Scene& scene) {
            level_ = &scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            arrow_ = &scene.createObject("Arrow");
            level_->Arrow = *arrow_;
            engine::GameObject& floor = scene.createObject("Floor");
            // With a height of 1 and its centre at -0.5, the floor's top is at y = 0. The pancake
            // is 0.02 thick and centred at 0.01, so its underside starts at the same height.
            floor.transform().setPosition({0.0f, -0.5f, 0.0f});
            floor.addComponent<engine::BoxCollider>(Vec3(4.0f, 1.0f, 4.0f));

            engine::GameObject& object = scene.createObject("Pancake");
            object.setTag(std::string(Pancake::kPancakeTag));
            object.transform().setPosition({0.0f, 0.01f, 0.0f});
            body_ = &object.addComponent<engine::Rigidbody>();
            const engine::Mesh disc = engine::cylinderMesh(0.2f, 0.02f, 16);
            object.addComponent<engine::MeshCollider>(
                std::make_shared<const engine::MeshData>(engine::MeshData{disc.positions(), disc.indices()}));
            pancake_ = &object.addComponent<Pancake>();
            pancake_->PancakeRB = *body_;
            cooked_ = &scene.createObject("Cooked", &object.transform());
            cooked_->setActive(false);
            batter_ = &scene.createObject("Batter", &object.transform()).addComponent<engine::Animator>();
            // A speed other than zero lets the flip test prove that the batter animation was
            // stopped.
            batter_->setFloat("Speed", 0.45f);
            level_->pancake = *pancake_;
        });
    }

    // The tilt of 30 and 10 degrees makes lying flat a visible change. At y = 0.08 with a radius
    // of 0.01, the sphere has about 0.05 to fall before it meets the pancake's top at 0.02.
    engine::GameObject& drop(const char* tag, Vec3 at) {
        engine::GameObject& d = harness_.scene().createObject("Drop");
        d.setTag(tag);
        d.transform().setPosition(at);
        d.transform().setEulerAngles({30.0f, 10.0f, 0.0f});
        d.addComponent<engine::SphereCollider>(0.01f);
        d.addComponent<engine::Rigidbody>();
        return d;
    }

    // Owns the scene and everything in it. The pointers below are plain views into that scene,
    // filled by SetUp() for each test.
    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    Pancake* pancake_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    engine::GameObject* cooked_ = nullptr;
    engine::GameObject* arrow_ = nullptr;
    engine::Animator* batter_ = nullptr;
};

TEST_F(PancakeTest, ADropLandingOnThePancakeLiesFlatAndStays) {
    harness_.step(10);
    engine::GameObject& d = drop("liquids", {0.05f, 0.08f, 0.0f});
    harness_.stepSeconds(0.5);
    auto* dropBody = d.getComponent<engine::Rigidbody>();
    EXPECT_TRUE(dropBody->isKinematic());
    EXPECT_EQ(d.transform().localScale(), Pancake::kFlatDropScale);
    EXPECT_TRUE(sameRotation(d.transform().rotation(), {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(d.getComponent<engine::SphereCollider>()->isTrigger());
    // The position is compared exactly after another half second, which holds because a kinematic
    // body is not moved by gravity or contacts.
    const Vec3 at = d.transform().position();
    harness_.stepSeconds(0.5);
    EXPECT_EQ(d.transform().position(), at);
}

TEST_F(PancakeTest, AToppingLandingOnThePancakeFreezesBoth) {
    harness_.step(10);
    engine::GameObject& piece = drop("OnPancake", {0.05f, 0.08f, 0.0f});
    harness_.stepSeconds(0.5);
    EXPECT_TRUE(piece.getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(body_->constraints(), engine::RigidbodyConstraints::FreezeAll);
    // Unlike a liquid drop, a topping stays solid after landing, so later pieces can rest on it.
    EXPECT_FALSE(piece.getComponent<engine::SphereCollider>()->isTrigger());
}

// Uses the same fall as the two tests above, so the tag alone makes the difference.
TEST_F(PancakeTest, OtherObjectsAreLeftAlone) {
    harness_.step(10);
    engine::GameObject& other = drop("Untagged", {0.05f, 0.08f, 0.0f});
    harness_.stepSeconds(0.5);
    EXPECT_FALSE(other.getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(body_->constraints(), engine::RigidbodyConstraints::None);
}

TEST_F(PancakeTest, TheFlipTossesTurnsOverAndEndsTheStageAfterOnePointOneSeconds) {
    harness_.step(10);
    const double start = harness_.time().time();
    pancake_->Flip();
    harness_.stepSeconds(0.2);
    // With gravity near 9.8 m/s², a toss at 5 m/s leaves about 3 m/s after 0.2 s and a height of
    // about 0.8, well clear of both limits.
    EXPECT_GT(body_->velocity().y, 2.0f) << "tossed straight up at 5 m/s";
    EXPECT_GT(pancake_->transform().position().y, 0.5f);
    EXPECT_FALSE(cooked_->activeSelf());

    harness_.stepSeconds(0.4 - (harness_.time().time() - start));
    EXPECT_TRUE(cooked_->activeSelf()) << "the cooked pancake shows at the turn";
    EXPECT_FLOAT_EQ(batter_->getFloat("Speed"), 0.0f);
    // This brings the clock to about 0.9 s: the turn is complete, yet the arrow must still show
    // because the stage ends at 1.1 s.
    harness_.stepSeconds(0.5);
    EXPECT_TRUE(sameRotation(pancake_->transform().rotation(), Pancake::kTurnedOver));
    EXPECT_TRUE(arrow_->activeSelf());

    harness_.stepSeconds(1.12 - (harness_.time().time() - start));
    EXPECT_FALSE(arrow_->activeSelf()) << "the controller ended the flipping stage";
    EXPECT_EQ(body_->constraints(), engine::RigidbodyConstraints::FreezeAll);
}

TEST_F(PancakeTest, FreezeAndFreeSetAllSixAxes) {
    pancake_->FreezePancake();
    EXPECT_EQ(body_->constraints(), engine::RigidbodyConstraints::FreezeAll);
    pancake_->FreePancakeConstrains();
    EXPECT_EQ(body_->constraints(), engine::RigidbodyConstraints::None);
}

}  // namespace
}  // namespace game
