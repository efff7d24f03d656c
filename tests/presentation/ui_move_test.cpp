/*
 * Steps a scene through simulated time and checks where UIMove carries its element: out to a
 * target object in one duration, then back to where it rested in another. The fixture's load
 * builds both objects and has to run before a test touches the pointers, which are null until
 * then. Later tests move, leave out or destroy the target, or switch the element off mid-move.
 */
#include "presentation/ui_move.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct MoveFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* point = nullptr;
    UIMove* move = nullptr;

    void load(bool withPoint) {
        h.load([&](engine::Scene& s) {
            point = &s.createObject("point");
            point->transform().setPosition({10, 0, 0});
            arrow = &s.createObject("hint arrow");
            move = &arrow->addComponent<UIMove>();
            move->duration = 0.5f;
            if (withPoint) {
                move->pos = point;
            }
        });
    }
    engine::Vec3 position() const { return arrow->transform().position(); }
};

TEST_F(MoveFixture, MovesToThePointAndBack) {
    load(true);
    h.stepSeconds(0.5);
    EXPECT_EQ(position(), engine::Vec3(10, 0, 0));
    h.stepSeconds(0.5);
    EXPECT_EQ(position(), engine::Vec3(0));
}

TEST_F(MoveFixture, FollowsThePointWhileItMoves) {
    load(true);
    h.stepSeconds(0.25);
    point->transform().setPosition({10, 4, 0});
    h.stepSeconds(0.25);
    EXPECT_EQ(position(), engine::Vec3(10, 4, 0));
}

TEST_F(MoveFixture, ReenablingMakesTheCurrentPositionTheNewRest) {
    load(true);
    h.stepSeconds(0.25);
    const engine::Vec3 partial = position();
    // Halfway through the 0.5 s leg the element is well away from 0, so the last check can tell
    // the new rest from the old one.
    ASSERT_GT(partial.x, 4.0f);
    arrow->setActive(false);
    arrow->setActive(true);
    // One second is a full trip, 0.5 s out and 0.5 s back.
    h.stepSeconds(1.0);
    EXPECT_NEAR(position().x, partial.x, 1e-4);
}

TEST_F(MoveFixture, WithoutAPointWarnsAndStaysPut) {
    load(false);
    h.stepSeconds(0.5);
    EXPECT_EQ(position(), engine::Vec3(0));
    EXPECT_TRUE(h.log().contains("UIMove on 'hint arrow' has no pos: set it in the scene"));
}

TEST_F(MoveFixture, APointDestroyedMidMoveEndsTheLoopWhereTheElementIs) {
    load(true);
    h.stepSeconds(0.25);
    point->destroy();
    // Gives the loop one frame to notice that its target is gone before the position is recorded.
    h.step();
    const engine::Vec3 left = position();
    h.stepSeconds(0.5);
    EXPECT_EQ(position(), left);
}

}  // namespace
}  // namespace game
