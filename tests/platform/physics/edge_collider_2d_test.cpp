/*
 * Checks that an edge collider keeps its points when a replacement too short to form a segment is
 * refused, and that it puts no body into the physics world.
 */
#include "platform/physics/edge_collider_2d.hpp"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

TEST(EdgeCollider2D, KeepsItsPointsAndRefusesFewerThanTwo) {
    testing::PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& edge = s.createObject("lowerEdge");
        edge.addComponent<EdgeCollider2D>(std::vector<Vec2>{{-3, -2}, {3, -2}}, true);
    });
    EdgeCollider2D& edge = *h.scene().find("lowerEdge")->getComponent<EdgeCollider2D>();
    EXPECT_TRUE(edge.isTrigger());
    // One point is refused with a single log line.
    edge.setPoints({{1, 1}});
    EXPECT_EQ(edge.points(), (std::vector<Vec2>{{-3, -2}, {3, -2}}));
    EXPECT_EQ(testing::linesContaining(h.log(), "needs at least two"), 1);
    // A record only: nothing in the 3D world.
    EXPECT_EQ(h.world().bodyCount(), 0);
}

}  // namespace
}  // namespace engine
