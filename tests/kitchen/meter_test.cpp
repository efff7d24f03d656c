/*
 * Swings an arrow along a path over a trigger area and checks both halves of the meter: the motion
 * started by MoveArrow() and ended by StopArrow(), and the controller's IsArrowInsideGreenArea
 * flag. The flag follows physics contacts, not the swing, so one test moves the arrow by hand and
 * never starts the motion.
 */
#include "kitchen/meter.hpp"

#include <gtest/gtest.h>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/log_text.hpp"

namespace game {
namespace {

using engine::Vec3;

constexpr Vec3 kLeft{-1.0f, 0.0f, 0.0f};
constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// A green area in the middle of a track from kLeft to kRight, and the arrow at the left end.
class MeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        harness_.load([this](engine::Scene& scene) {
            level_ = &scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            arrow_ = &scene.createObject("Arrow");
            arrow_->setTag(std::string(Meter::kArrowTag));
            arrow_->transform().setPosition(kLeft);
            // Kinematic, so that gravity and contacts leave the arrow's position to the code that
            // moves it.
            arrow_->addComponent<engine::Rigidbody>().setKinematic(true);
            arrow_->addComponent<engine::BoxCollider>(Vec3(0.02f, 0.3f, 0.3f)).setTrigger(true);
            engine::GameObject& area = scene.createObject("GreenArea");
            area.addComponent<engine::BoxCollider>(Vec3(0.2f, 0.2f, 0.2f)).setTrigger(true);
            meter_ = &area.addComponent<Meter>();
            meter_->Arrow = *arrow_;
            // At this pace one pass from end to end takes one second, which the times in the tests
            // build on.
            meter_->Speed = 1.0f;
            meter_->Path = {kLeft, kRight};
        });
    }

    float arrowX() const { return arrow_->transform().position().x; }

    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    engine::GameObject* arrow_ = nullptr;
    Meter* meter_ = nullptr;
};

TEST_F(MeterTest, TheArrowSwingsAlongThePathAndBackWithoutEnd) {
    meter_->MoveArrow();
    harness_.stepSeconds(0.5);
    // Three quarters of a track of length 2 from -1 is 0.5; an even pace would be at 0 by now.
    EXPECT_NEAR(arrowX(), 0.5f, 0.02f) << "eased out: three quarters of the way at half time";
    harness_.stepSeconds(0.5);
    EXPECT_NEAR(arrowX(), kRight.x, 1e-4f);
    harness_.stepSeconds(1.0);
    EXPECT_NEAR(arrowX(), kLeft.x, 1e-4f);
    harness_.stepSeconds(5.0);
    // Seven seconds have passed in all. Odd passes end at the right, even ones at the left.
    EXPECT_NEAR(arrowX(), kRight.x, 1e-4f) << "seven passes later it is at the far end again";
}

TEST_F(MeterTest, TheArrowInsideTheGreenAreaSetsTheFlagAndLeavingClearsIt) {
    // Contacts are reported by the physics steps, so each move is given a few frames.
    const std::pair<float, bool> moves[] = {{-0.5f, false}, {0.0f, true}, {0.05f, true}, {0.5f, false}};
    for (const auto& [x, inside] : moves) {
        arrow_->transform().setPosition({x, 0.0f, 0.0f});
        harness_.step(3);
        EXPECT_EQ(level_->IsArrowInsideGreenArea, inside) << x;
    }
}

TEST_F(MeterTest, ObjectsNotTaggedArrowLeaveTheFlagAlone) {
    arrow_->setTag("Untagged");
    meter_->MoveArrow();
    // Two seconds take the arrow there and back, so it crosses the area twice without setting the
    // flag.
    harness_.stepSeconds(2.0);
    EXPECT_FALSE(level_->IsArrowInsideGreenArea);
}

TEST_F(MeterTest, StopArrowLeavesItWhereItIs) {
    meter_->MoveArrow();
    harness_.stepSeconds(0.3);
    meter_->StopArrow();
    const float at = arrowX();
    harness_.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(arrowX(), at);
}

TEST_F(MeterTest, AMeterWithoutPathOrPaceSwingsNothingAndSaysWhy) {
    meter_->Speed = 0.0f;
    meter_->MoveArrow();
    // Each call lacks just one of the two settings, first the pace and then the path, so both
    // conditions are checked and each logs its own line.
    meter_->Speed = 1.0f;
    meter_->Path.clear();
    meter_->MoveArrow();
    harness_.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(arrowX(), kLeft.x);
    EXPECT_EQ(engine::testing::countLinesContaining(harness_.log(), "a Path and a Speed above 0"), 2);
}

}  // namespace
}  // namespace game
