/*
 * Checks how a Camera maps between world, viewport and screen, on an 800 by 600 screen with its
 * origin at the bottom left. Screen points carry the distance along the camera's forward axis in
 * z. Simple poses are compared with points worked out by hand, while a tilted pose is checked by
 * making the conversions, the rays and the OpenGL matrices agree with each other. Later tests
 * cover the viewport rectangle, refused settings, the fallback screen size and the choice of main
 * camera.
 */
#include "platform/render/camera.hpp"

#include <gtest/gtest.h>

#include "platform/render/render_settings.hpp"
#include "tests/support/log_text.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

// The tolerance applies to each component separately, not to the distance between the points. The
// text names the failing comparison, since many share these lines.
void expectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.load([this](Scene& s) {
            auto& object = s.createObject("Camera");
            object.setTag("MainCamera");
            camera_ = &object.addComponent<Camera>();
        });
        // Set after the camera was created, so the camera must look the size up when asked. Its
        // halves are the 400 and 300 in the expected values below.
        RenderSettings::of(h_.runtime()).setScreenSize({800, 600});
    }

    // Camera at a pose that is not axis-aligned, so sign slips in the maths show.
    void pose() {
        camera_->transform().setPosition({1, 2, -5});
        camera_->transform().setEulerAngles({20, 30, 5});
    }

    SceneHarness h_;
    Camera* camera_ = nullptr;
};

TEST_F(CameraTest, PerspectiveScreenCentreIsForwardAndEdgesFollowTheFieldOfView) {
    camera_->setFieldOfView(90);
    const Vec3 centre = camera_->worldToScreenPoint({0, 0, 10});
    expectNear(centre, {400, 300, 10}, 1e-3f, "centre");
    // 90 degrees vertical: at distance 10 the top edge is 10 up; the right edge 10 * 800/600 across.
    expectNear(camera_->worldToScreenPoint({0, 10, 10}), {400, 600, 10}, 1e-2f, "top");
    expectNear(camera_->worldToScreenPoint({10.0f * 800 / 600, 0, 10}), {800, 300, 10}, 1e-2f, "right");
    // Bottom-left origin: a point below and left of the axis lands in the lower-left quarter.
    const Vec3 lowLeft = camera_->worldToScreenPoint({-1, -1, 10});
    EXPECT_LT(lowLeft.x, 400);
    EXPECT_LT(lowLeft.y, 300);
}

TEST_F(CameraTest, WorldScreenRoundTripInBothProjections) {
    pose();
    // Pixel x and y, then depth. The points include a corner and a pixel next to the opposite
    // edge, where errors in the field of view or aspect are largest.
    const Vec3 screenPoints[] = {{0, 0, 1}, {400, 300, 7}, {799, 1, 30}, {123, 456, 0.5f}};
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        camera_->setProjection(projection);
        camera_->setOrthographicSize(3);
        for (const Vec3& s : screenPoints) {
            const Vec3 world = camera_->screenToWorldPoint(s);
            expectNear(camera_->worldToScreenPoint(world), s, 2e-3f, "screen -> world -> screen");
            const Vec3 viewport = camera_->worldToViewportPoint(world);
            // Viewport points are fractions of the screen with the depth unchanged: (400, 300, 7)
            // becomes (0.5, 0.5, 7).
            expectNear(viewport, {s.x / 800, s.y / 600, s.z}, 1e-5f, "viewport");
        }
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeightAndDepthDoesNotShrink) {
    camera_->setProjection(Projection::Orthographic);
    camera_->setOrthographicSize(2);
    expectNear(camera_->worldToScreenPoint({0, 2, 1}), {400, 600, 1}, 1e-3f, "top near");
    expectNear(camera_->worldToScreenPoint({0, 2, 50}), {400, 600, 50}, 1e-3f, "top far");
    // Half the height is 2, so half the width is 2 x 800 / 600 = 2.67, and this point falls on
    // pixel (0, 0).
    expectNear(camera_->worldToScreenPoint({-2.0f * 800 / 600, -2, 3}), {0, 0, 3}, 1e-3f, "bottom left");
}

TEST_F(CameraTest, ScreenPointRaysPassThroughTheWorldPointsOfThatPixel) {
    pose();
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        camera_->setProjection(projection);
        const Vec2 pixel(610, 140);
        const Ray ray = camera_->screenPointToRay(pixel);
        // Unit length makes pointAt's argument a distance in world units.
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Rays start on the near plane at that pixel, not at the camera's position.
        expectNear(ray.origin, camera_->screenToWorldPoint({pixel, camera_->nearClipPlane()}), 1e-4f,
                   "origin");
        for (float distance : {1.0f, 25.0f}) {
            const Vec3 onRay = ray.pointAt(distance);
            const Vec3 back = camera_->worldToScreenPoint(onRay);
            // Only x and y are compared: depth is measured from the camera along its forward axis,
            // while the ray's distance starts at the near plane and may run at a slant.
            EXPECT_NEAR(back.x, pixel.x, 1e-2f);
            EXPECT_NEAR(back.y, pixel.y, 1e-2f);
        }
    }
    camera_->setProjection(Projection::Orthographic);
    // Orthographic rays are all parallel, so even a pixel near the corner looks straight along
    // forward.
    expectNear(camera_->screenPointToRay({5, 5}).direction, camera_->transform().forward(), 1e-6f,
               "ortho dir");
}

TEST_F(CameraTest, GlMatricesAgreeWithTheScreenMapping) {
    pose();
    const Vec3 world(2, 1, 8);
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        camera_->setProjection(projection);
        const Vec4 clip = camera_->viewProjectionMatrix() * Vec4(world, 1);
        const Vec3 ndc = Vec3(clip) / clip.w;
        const Vec3 screen = camera_->worldToScreenPoint(world);
        // Maps -1..1 to 0..800 across, and the next line to 0..600 up: an ndc of 0 is pixel 400 or
        // 300.
        EXPECT_NEAR((ndc.x + 1) * 400, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) * 300, screen.y, 1e-2f);
        // In front of the camera and inside the clip range: OpenGL depth between -1 and 1.
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // Near and far planes land on OpenGL's -1 and 1.
    camera_->setProjection(Projection::Perspective);
    // Back to the origin without rotation, so a point's z is its distance from the camera and can
    // be passed to depth directly.
    camera_->transform().setPosition({0, 0, 0});
    camera_->transform().setRotation(Quat(1, 0, 0, 0));
    const auto depth = [&](float z) {
        const Vec4 clip = camera_->viewProjectionMatrix() * Vec4(0, 0, z, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(camera_->nearClipPlane()), -1.0f, 1e-4f);
    EXPECT_NEAR(depth(camera_->farClipPlane()), 1.0f, 1e-3f);
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPoints) {
    camera_->setRect({0.5f, 0.5f, 0.5f, 0.5f});
    // The rectangle is given as fractions of the screen and comes back in pixels: half of 800 and
    // half of 600 for both corner and size.
    EXPECT_EQ(camera_->pixelRect(), Vec4(400, 300, 400, 300));
    EXPECT_FLOAT_EQ(camera_->aspect(), 400.0f / 300.0f);
    // The rectangle's corner plus half its size: 400 + 200 and 300 + 150.
    expectNear(camera_->worldToScreenPoint({0, 0, 5}), {600, 450, 5}, 1e-3f, "centre of the rect");
    // Viewport (0, 0) is the corner of the camera's rectangle, not of the whole screen.
    expectNear(camera_->viewportToScreenPoint({0, 0, 1}), {400, 300, 1}, 1e-5f, "rect corner");
}

TEST_F(CameraTest, BadSettingsAreRefusedWithAWarning) {
    camera_->setFieldOfView(0);
    camera_->setFieldOfView(180);
    camera_->setOrthographicSize(-1);
    // Refused because the far plane lies nearer than the near plane; the next call is refused for
    // a near plane at 0.
    camera_->setClipPlanes(5, 1);
    camera_->setClipPlanes(0, 10);
    // Starts at the top right corner of the screen, so no part of it would be visible.
    camera_->setRect({1, 1, 0.5f, 0.5f});
    EXPECT_EQ(camera_->fieldOfView(), 60.0f);
    EXPECT_EQ(camera_->orthographicSize(), 5.0f);
    EXPECT_EQ(camera_->nearClipPlane(), 0.3f);
    EXPECT_EQ(camera_->farClipPlane(), 1000.0f);
    EXPECT_EQ(camera_->rect(), Vec4(0, 0, 1, 1));
    // One line for each of the six calls above, and the getters still give the defaults.
    EXPECT_EQ(testing::countLinesContaining(h_.log(), "Camera::"), 6);
}

TEST(CameraScreen, WithoutRenderSettingsTheScreenIsTheDefaultSizeAndNoSystemIsAdded) {
    SceneHarness h;
    Camera* camera = nullptr;
    h.load([&](Scene& s) { camera = &s.createObject("Camera").addComponent<Camera>(); });
    EXPECT_EQ(camera->pixelRect(), Vec4(0, 0, 1280, 720));
    // Reading the size must not add the system as a side effect; only the call to of below brings
    // it in.
    EXPECT_EQ(h.runtime().system<RenderSettings>(), nullptr);
    RenderSettings::of(h.runtime()).setScreenSize({0, -5});
    // Sizes below 1 are raised to 1 in each direction, which keeps the aspect ratio from dividing
    // by zero.
    EXPECT_EQ(camera->pixelRect(), Vec4(0, 0, 1, 1));
}

TEST(CameraMain, PrefersTheTaggedEnabledCameraElseTheFirstEnabled) {
    SceneHarness h;
    Camera* plain = nullptr;
    Camera* tagged = nullptr;
    h.load([&](Scene& s) {
        // Created first, so picking simply the first camera would return this one and fail the
        // first check.
        plain = &s.createObject("plain").addComponent<Camera>();
        auto& main = s.createObject("main");
        main.setTag("MainCamera");
        tagged = &main.addComponent<Camera>();
    });
    EXPECT_EQ(Camera::main(h.runtime()), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(h.runtime()), plain);
    // Enabled again so that the inactive object alone is the reason for passing it over.
    tagged->setEnabled(true);
    tagged->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(h.runtime()), plain);
    plain->gameObject().setActive(false);
    // With both objects inactive there is no camera to return, so callers must expect null.
    EXPECT_EQ(Camera::main(h.runtime()), nullptr);
}

}  // namespace
}  // namespace engine
