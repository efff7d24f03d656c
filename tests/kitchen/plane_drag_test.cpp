/*
 * Checks the rule for dragging a tool across a horizontal plane: pointer travel since the last
 * position, times a sensitivity, is subtracted from x and z. A move is accepted or refused as a
 * whole, depending on whether the resulting point lies within the bounds. The last pointer
 * position advances either way, so callers pass the same variable on from frame to frame.
 */
#include "kitchen/plane_drag.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/render/render_settings.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// The range reaches 1 to each side of x = 35 and z = 0, so at a sensitivity of 0.01 a travel of
// 100 pixels from the middle lands exactly on a bound.
constexpr PlaneDragBounds kBounds{.MinPosX = 34.0f, .MaxPosX = 36.0f, .MinPosZ = -1.0f, .MaxPosZ = 1.0f};

TEST(PlaneDrag, FollowsThePointerWithinTheBounds) {
    struct Case {
        const char* name;
        Vec3 from;
        Vec2 last;
        Vec2 pointer;
        Vec3 to;
        bool accepted;
    };
    // Moving right from 100 to 150 gives 50 * 0.01 = 0.5, so x goes from 35 to 34.5. Moving to 250
    // would give 33.5, below the minimum of 34, and the tool stays, even when z alone would have
    // fitted.
    const Case cases[] = {
        {"right moves to smaller x", {35, 1, 0}, {100, 100}, {150, 100}, {34.5f, 1, 0}, true},
        {"up moves to smaller z", {35, 1, 0}, {100, 100}, {100, 140}, {35, 1, -0.4f}, true},
        {"both axes at once", {35, 1, 0}, {100, 100}, {80, 70}, {35.2f, 1, 0.3f}, true},
        {"still pointer is accepted in place", {35, 1, 0}, {100, 100}, {100, 100}, {35, 1, 0}, true},
        {"x on its upper bound is inside", {35, 1, 0}, {100, 100}, {0, 100}, {36, 1, 0}, true},
        {"z on its lower bound is inside", {35, 1, 0}, {100, 100}, {100, 200}, {35, 1, -1}, true},
        {"x out of bounds stays", {35, 1, 0}, {100, 100}, {250, 100}, {35, 1, 0}, false},
        {"x out of bounds blocks an in-bound z too", {35, 1, 0}, {100, 100}, {250, 130}, {35, 1, 0}, false},
        {"z out of bounds stays", {35, 1, 0}, {100, 100}, {110, 250}, {35, 1, 0}, false},
        {"a tool held on a bound stays while pushed outward",
         {36, 1, 0},
         {100, 100},
         {90, 100},
         {36, 1, 0},
         false},
        {"and moves again as soon as the push turns inward",
         {36, 1, 0},
         {100, 100},
         {110, 100},
         {35.9f, 1, 0},
         true},
    };
    for (const Case& c : cases) {
        engine::testing::SceneHarness harness;
        engine::Transform* tool = nullptr;
        harness.load([&](engine::Scene& scene) { tool = &scene.createObject("Tool").transform(); });
        tool->setPosition(c.from);
        Vec3 last(c.last, 0.0f);
        EXPECT_EQ(PlaneDrag(*tool, c.pointer, 0.01f, kBounds, last), c.accepted) << c.name;
        EXPECT_NEAR(tool->position().x, c.to.x, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(tool->position().y, c.to.y) << c.name << ": the height never changes";
        EXPECT_NEAR(tool->position().z, c.to.z, 1e-4f) << c.name;
        EXPECT_EQ(Vec2(last), c.pointer) << c.name << ": lastMousePos advances in every case";
    }
}

// The first move asks for x = 33 and is refused. The second counts from 300, so 10 pixels back
// give 35.1. Counted from the old 100 it would ask for 33.1 and be refused too.
TEST(PlaneDrag, AfterABlockedFrameTheNextStartsFromTheNewPointerPosition) {
    engine::testing::SceneHarness harness;
    engine::Transform* tool = nullptr;
    harness.load([&](engine::Scene& scene) { tool = &scene.createObject("Tool").transform(); });
    tool->setPosition({35, 1, 0});
    Vec3 last(100, 100, 0);
    EXPECT_FALSE(PlaneDrag(*tool, {300, 100}, 0.01f, kBounds, last));
    EXPECT_TRUE(PlaneDrag(*tool, {290, 100}, 0.01f, kBounds, last));
    EXPECT_NEAR(tool->position().x, 35.1f, 1e-4f);
}

TEST(PlaneDrag, ANonNumberPositionCountsAsOutOfBounds) {
    engine::testing::SceneHarness harness;
    engine::Transform* tool = nullptr;
    harness.load([&](engine::Scene& scene) { tool = &scene.createObject("Tool").transform(); });
    tool->setPosition({35, 1, 0});
    Vec3 last(100, 100, 0);
    // The pointer rests, yet zero times NaN is still NaN. Comparisons with NaN are false, so the
    // bounds test has to ask whether the point is inside, not whether it is outside.
    EXPECT_FALSE(PlaneDrag(*tool, {100, 100}, std::numeric_limits<float>::quiet_NaN(), kBounds, last));
    EXPECT_EQ(tool->position(), Vec3(35, 1, 0));
}

TEST(PlaneDrag, AToolFollowsTheFingerAlikeOnScreenInAnyWindow) {
    // The same move of the finger across a tenth of the screen's height, in a tall and in a wide window:
    // the tool moves alike in the world, so alike on the screen, whose height the view fixes.
    Vec3 moved[2];
    const Vec2 windows[2] = {{540, 960}, {1280, 720}};
    for (int i = 0; i < 2; ++i) {
        engine::testing::SceneHarness harness;
        engine::RenderSettings::of(harness.runtime()).setScreenSize(windows[i]);
        engine::Transform* tool = nullptr;
        harness.load([&](engine::Scene& scene) { tool = &scene.createObject("Tool").transform(); });
        tool->setPosition({35, 1, 0});
        harness.press({100, windows[i].y * 0.5f});
        // The press and the move are each followed by a step before DragPointer() is read, so the
        // pointer state is taken in first.
        harness.step();
        Vec3 last(DragPointer(harness.runtime()), 0.0f);
        harness.move({100, windows[i].y * 0.6f});
        harness.step();
        ASSERT_TRUE(PlaneDrag(*tool, DragPointer(harness.runtime()), 0.005f, kBounds, last));
        moved[i] = tool->position();
    }
    // A tenth of the height is 96 pixels in the tall window and 72 in the wide one. Scaled to the
    // reference height both become 96, and 96 * 0.005 moves z by -0.48, inside the bounds.
    EXPECT_NEAR(moved[0].z, 1.0f * -0.1f * kDragReferenceHeight * 0.005f, 1e-4f) << "96 reference pixels";
    EXPECT_NEAR(moved[0].z, moved[1].z, 1e-4f);
}

}  // namespace
}  // namespace game
