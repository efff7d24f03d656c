/*
 * Loads an edge-building object with and without a main camera, and compares the collider it makes
 * with the bottom of the camera's view. The edge is built during the load, so the screen size has
 * to be set before it and no frame is stepped afterwards. The camera sits off the origin and the
 * parent object is moved, turned and scaled, so that an edge which ignored either placement would
 * end up in the wrong spot.
 */
#include "presentation/screen_edge_colliders.hpp"

#include <gtest/gtest.h>

#include "platform/physics/edge_collider_2d.hpp"
#include "platform/render/render_settings.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Measures the distance between the points, so one tolerance covers the three axes, and prints the
// actual point on failure.
void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

class ScreenEdgeCollidersTest : public ::testing::Test {
protected:
    engine::Camera& addCamera(engine::Scene& scene) {
        GameObject& object = scene.createObject("Main Camera");
        // The tag is what makes this the main camera; without it the component would report an
        // error, as in the last test.
        object.setTag(std::string(engine::Camera::kMainCameraTag));
        object.transform().setPosition({1, 2, -10});
        auto& camera = object.addComponent<engine::Camera>();
        camera.setProjection(engine::Projection::Orthographic);
        camera.setOrthographicSize(5);
        return camera;
    }

    GameObject& addEdges(engine::Scene& scene) {
        GameObject& object = scene.createObject("Edges");
        object.transform().setPosition({3, 4, 5});
        // The turn and the scale would shift the collider's points if the child simply took on its
        // parent's placement.
        object.transform().setEulerAngles({0, 0, 30});
        object.transform().setLocalScale({2, 2, 2});
        object.addComponent<ScreenEdgeColliders>();
        return object;
    }

    engine::testing::SceneHarness harness;
};

TEST_F(ScreenEdgeCollidersTest, LowerEdgeRunsAlongTheBottomOfAnOrthographicView) {
    engine::RenderSettings::of(harness.runtime()).setScreenSize({1280, 720});
    engine::Camera* camera = nullptr;
    GameObject* edges = nullptr;
    harness.load([&](engine::Scene& scene) {
        camera = &addCamera(scene);
        edges = &addEdges(scene);
    });

    GameObject* lowerEdge = harness.scene().find("lowerEdge");
    ASSERT_NE(lowerEdge, nullptr);
    EXPECT_EQ(lowerEdge->tag(), "end");
    EXPECT_EQ(lowerEdge->transform().parent(), &edges->transform());
    auto* collider = lowerEdge->getComponent<engine::EdgeCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    ASSERT_EQ(collider->points().size(), 2u);

    // The orthographic size is half the height of the view, so half the width is 5 * 1280 / 720,
    // about 8.89. Around the camera at (1, 2) the edge runs from x = -7.89 to 9.89 at y = -3.
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    const Vec2 left = collider->points()[0];
    const Vec2 right = collider->points()[1];
    EXPECT_NEAR(left.x, 1 - halfWidth, 1e-4f);
    EXPECT_NEAR(left.y, 2 - 5, 1e-4f);
    EXPECT_NEAR(right.x, 1 + halfWidth, 1e-4f);
    EXPECT_NEAR(right.y, 2 - 5, 1e-4f);

    // Parented with its world placement kept, the points are still world coordinates.
    expectNear(lowerEdge->transform().transformPoint({left.x, left.y, 0}), {left.x, left.y, 0});
    expectNear(lowerEdge->transform().transformPoint({right.x, right.y, 0}), {right.x, right.y, 0});
    // The camera looks along +z from z = -10, so this is the depth of its near plane. There the
    // two ends must fall on the viewport corners (0, 0) and (1, 0).
    const float nearZ = -10 + camera->nearClipPlane();
    expectNear(camera->worldToViewportPoint({left.x, left.y, nearZ}), {0, 0, camera->nearClipPlane()});
    expectNear(camera->worldToViewportPoint({right.x, right.y, nearZ}), {1, 0, camera->nearClipPlane()});
}

TEST_F(ScreenEdgeCollidersTest, WithoutAMainCameraItReportsAndBuildsNothing) {
    harness.load([&](engine::Scene& scene) { addEdges(scene); });

    EXPECT_EQ(harness.scene().find("lowerEdge", true), nullptr);
    int errors = 0;
    for (const auto& line : harness.log().lines()) {
        // The condition counts as 0 or 1, so the sum is the number of error lines that mention the
        // main camera.
        errors += line.level == engine::LogLevel::Error && line.text.find("main camera") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace game
