/*
 * Checks that the depth texture mode set on the component reaches a camera: the one wired as
 * mainCamera, or else the one on the same object. With neither, a warning names the object. The
 * results are read straight after the load, without a step.
 */
#include "presentation/camera_depth_enable.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

TEST(CameraDepthEnableTest, AppliesTheModeToTheWiredCameraOrElseTheOneOnItsObject) {
    SceneHarness h;
    engine::Camera* wired = nullptr;
    engine::Camera* own = nullptr;
    h.load([&](engine::Scene& s) {
        wired = &s.createObject("Water Camera").addComponent<engine::Camera>();
        // This object has no camera of its own, so the mode can reach one only through mainCamera.
        auto& a = s.createObject("wired");
        auto& enableWired = a.addComponent<CameraDepthEnable>();
        enableWired.mainCamera = wired;
        enableWired.depthTextureMode = engine::DepthTextureMode::Depth;
        auto& b = s.createObject("Main Camera");
        own = &b.addComponent<engine::Camera>();
        b.addComponent<CameraDepthEnable>().depthTextureMode =
            engine::DepthTextureMode::Depth | engine::DepthTextureMode::MotionVectors;
    });
    EXPECT_EQ(wired->depthTextureMode(), engine::DepthTextureMode::Depth);
    EXPECT_TRUE(engine::hasDepthTextures(own->depthTextureMode(), engine::DepthTextureMode::MotionVectors));
    EXPECT_TRUE(engine::hasDepthTextures(own->depthTextureMode(), engine::DepthTextureMode::Depth));
    // This flag was not asked for, so a component that simply switched on every mode would fail
    // here.
    EXPECT_FALSE(engine::hasDepthTextures(own->depthTextureMode(), engine::DepthTextureMode::DepthNormals));
}

TEST(CameraDepthEnableTest, WithoutACameraWarns) {
    SceneHarness h;
    h.load([](engine::Scene& s) { s.createObject("lonely").addComponent<CameraDepthEnable>(); });
    EXPECT_TRUE(h.log().contains("CameraDepthEnable on 'lonely' has no mainCamera: set it in the scene"));
}

}  // namespace
}  // namespace game
