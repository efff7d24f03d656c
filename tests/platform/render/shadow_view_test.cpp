/*
 * Checks how the shadow map's view is fitted to what the camera sees, and the frustum and bounds
 * helpers. The fixture sets up one camera looking down at an angle and one slanted sun; the tests
 * push world points through the resulting matrix and look at where they land. Points inside the
 * map have x, y and z from 0 to 1.
 */
#include "platform/render/shadow_view.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/render_settings.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

// Side of the shadow map in texels, also used to turn map coordinates into texels.
constexpr int kMap = 1024;

class ShadowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.load([this](Scene& s) {
            auto& c = s.createObject("Camera");
            c.setTag("MainCamera");
            camera_ = &c.addComponent<Camera>();
            camera_->setClipPlanes(0.1f, 100.0f);
        });
        RenderSettings::of(h_.runtime()).setScreenSize({540, 960});
        camera_->transform().setPosition({0.8f, 1.0f, 1.7f});
        camera_->transform().setEulerAngles({31, 180, 0});
    }

    // Drops w without dividing by it, so it is right only while toMap is affine, as with a
    // parallel projection.
    static Vec3 onMap(const ShadowView& view, const Vec3& world) {
        return Vec3(view.toMap * Vec4(world, 1.0f));
    }

    testing::SceneHarness h_;
    Camera* camera_ = nullptr;
    // Points the way the light travels, so subtracting it moves towards the sun. Unit length makes
    // the 5.0f used below a true distance.
    const Vec3 sun_ = glm::normalize(Vec3(-0.4f, -0.7f, -0.6f));
};

TEST_F(ShadowViewTest, TheMapHoldsWhatTheCameraSeesUpToTheDistanceAndCastersTowardsTheLight) {
    const ShadowView view = fitShadowView(*camera_, sun_, 9.0f, kMap);
    // Depths run from the near plane, 0.1, to the shadow distance, 9. At each, nine points cover
    // the corners, edges and middle of the view.
    for (float depth : {0.1f, 1.0f, 4.0f, 9.0f}) {
        for (float x : {0.0f, 0.5f, 1.0f}) {
            for (float y : {0.0f, 0.5f, 1.0f}) {
                const Vec3 world = camera_->viewportToWorldPoint({x, y, depth});
                const Vec3 p = onMap(view, world);
                EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= 0 && p.z <= 1)
                    << x << "," << y << " at " << depth;
                // Something a few metres up towards the sun still lands in front of the far end.
                const Vec3 caster = onMap(view, world - sun_ * 5.0f);
                // Smaller z is nearer the light. The caster must come before the point it shades,
                // but not fall below 0, where the map's depth range starts.
                EXPECT_GE(caster.z, 0.0f);
                EXPECT_LT(caster.z, p.z);
            }
        }
    }
    // Depth 30 is past the fitted distance of 9, though still inside the camera's far plane of
    // 100.
    const Vec3 beyond = onMap(view, camera_->viewportToWorldPoint({0.5f, 0.5f, 30.0f}));
    EXPECT_FALSE(beyond.x >= 0 && beyond.x <= 1 && beyond.y >= 0 && beyond.y <= 1 && beyond.z <= 1);
    EXPECT_NEAR(view.texel, 0.0117f, 0.003f) << "about a centimetre a texel for the counter view";
}

TEST_F(ShadowViewTest, ACameraThatMovesALittleKeepsTheTexelGrid) {
    const ShadowView before = fitShadowView(*camera_, sun_, 9.0f, kMap);
    // Each part of this move is smaller than a texel, about 0.012, so a view that simply followed
    // the camera would shift by a fraction of one.
    camera_->transform().setPosition(camera_->transform().position() + Vec3(0.0013f, -0.0007f, 0.002f));
    const ShadowView after = fitShadowView(*camera_, sun_, 9.0f, kMap);
    // Shifts can be compared only if both maps have the same scale.
    ASSERT_FLOAT_EQ(before.texel, after.texel);
    const Vec3 world{0.3f, -1.1f, -2.0f};
    // The same world point seen through both views, with the difference in texels. It must be a
    // whole number, zero included, or shadow edges would crawl as the camera moves.
    const Vec2 shift = (Vec2(onMap(after, world)) - Vec2(onMap(before, world))) * static_cast<float>(kMap);
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f);
}

TEST_F(ShadowViewTest, ALightWithNoDirectionShinesStraightDown) {
    // A zero vector cannot be normalised without dividing by zero, which would fill the matrix
    // with NaN.
    const ShadowView down = fitShadowView(*camera_, Vec3(0.0f), 9.0f, kMap);
    const ShadowView reference = fitShadowView(*camera_, {0, -1, 0}, 9.0f, kMap);
    EXPECT_EQ(down.toMap, reference.toMap);
    EXPECT_FALSE(std::isnan(down.toMap[0][0]));
}

TEST(Frustum, BoxesOverlapUnlessWhollyOutsideOnePlane) {
    const Mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 10.0f);
    const Frustum f(projection);
    // OpenGL's eye space looks down -z.
    EXPECT_TRUE(f.overlaps({{0, 0, -5}, Vec3(0.1f)}));
    // The centre is past the far plane at 10, but the half size of 0.1 brings the near face to
    // 9.95.
    EXPECT_TRUE(f.overlaps({{0, 0, -10.05f}, Vec3(0.1f)})) << "straddling the far plane";
    EXPECT_FALSE(f.overlaps({{0, 0, 5}, Vec3(1.0f)})) << "behind";
    // At depth 5 the view reaches 5 * tan(30°), about 2.9, to each side, while this box starts at
    // x 19.
    EXPECT_FALSE(f.overlaps({{20, 0, -5}, Vec3(1.0f)})) << "far to the side";
    EXPECT_FALSE(f.overlaps({{0, 0, -12}, Vec3(1.0f)})) << "beyond the far plane";
}

TEST(Frustum, TransformedBoundsHoldTheTurnedBox) {
    const Mat4 turn =
        glm::rotate(glm::translate(Mat4(1.0f), Vec3(1, 2, 3)), glm::radians(45.0f), Vec3(0, 1, 0));
    const Bounds b = transformBounds({Vec3(0.0f), Vec3(1.0f, 0.5f, 1.0f)}, turn);
    EXPECT_NEAR(glm::length(b.center - Vec3(1, 2, 3)), 0.0f, 1e-5f);
    // After a turn of 45 degrees the half width is cos 45 + sin 45, or the root of 2. The turn is
    // about y, so the height stays 0.5.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
