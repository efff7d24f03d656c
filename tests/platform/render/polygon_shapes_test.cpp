/*
 * Checks the point lists made for stars, hearts and drops by measuring them: distances from the
 * centre, or the box around all points. Bad arguments must give an empty list and one log line
 * each.
 */
#include "platform/render/polygon_shapes.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// Starts from the first point, so no artificial limits are needed. at() throws on an empty list
// instead of reading past its end.
void bounds(const std::vector<glm::vec2>& points, glm::vec2& lo, glm::vec2& hi) {
    lo = hi = points.at(0);
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

}  // namespace

TEST(PolygonShapes, StarAlternatesTipsAndInnerCornersFromTheTop) {
    std::vector<glm::vec2> star = starPolygon({50, 50}, 40, 15, 5);
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, 50, 1e-3);
    EXPECT_NEAR(star[0].y, 10, 1e-3);  // y grows downwards, so up is smaller y
    for (std::size_t i = 0; i < star.size(); ++i) {
        EXPECT_NEAR(glm::length(star[i] - glm::vec2(50, 50)), i % 2 == 0 ? 40.0f : 15.0f, 1e-3);
    }
}

TEST(PolygonShapes, HeartAndDropFitTheirBoxes) {
    glm::vec2 lo, hi;
    bounds(heartPolygon({100, 100}, 60), lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 60, 1e-3);
    EXPECT_NEAR((lo.y + hi.y) / 2, 100, 1e-3);
    EXPECT_LT(hi.y - lo.y, 60);

    std::vector<glm::vec2> drop = dropPolygon({50, 50}, 10, 40);
    bounds(drop, lo, hi);
    // Height 40 around y 50 runs from 30 to 70, and radius 10 makes the drop 20 wide.
    EXPECT_NEAR(lo.y, 30, 1e-3);  // the point
    EXPECT_NEAR(hi.y, 70, 1e-2);
    EXPECT_NEAR(hi.x - lo.x, 20, 0.1);
}

TEST(PolygonShapes, ShortDropIsACircle) {
    // A height of 20 is just twice the radius, which leaves no room for a point.
    std::vector<glm::vec2> drop = dropPolygon({0, 0}, 10, 20);
    ASSERT_FALSE(drop.empty());
    for (glm::vec2 p : drop) {
        EXPECT_NEAR(glm::length(p), 10, 1e-3);
    }
}

TEST(PolygonShapes, BadArgumentsLogAndGiveNoPoints) {
    LogCapture capture;
    // Each call has one bad argument: a single tip, a negative radius, a zero size, and 2 as the
    // last argument.
    EXPECT_TRUE(starPolygon({0, 0}, 10, 5, 1).empty());
    EXPECT_TRUE(starPolygon({0, 0}, -10, 5, 5).empty());
    EXPECT_TRUE(heartPolygon({0, 0}, 0).empty());
    EXPECT_TRUE(dropPolygon({0, 0}, 5, 20, 2).empty());
    EXPECT_EQ(capture.lines().size(), 4u);
}

}  // namespace engine
