/*
 * Runs a scrolling material for a while and compares the offset that is drawn with the one on the
 * shared material, which must stay untouched.
 */
#include "presentation/texture_ofsset_anim.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

TEST(TextureOfssetAnimTest, ScrollsItsOwnMaterialCopyAtTheSpeedOnGameTime) {
    SceneHarness h;
    auto shared = std::make_shared<engine::Material>();
    engine::MeshRenderer* water = nullptr;
    h.load([&](engine::Scene& s) {
        auto& pond = s.createObject("pond");
        water = &pond.addComponent<engine::MeshRenderer>(nullptr, shared);
        auto& scroll = pond.addComponent<TextureOfssetAnim>();
        scroll.speed = {0.5f, -0.25f};
        scroll.meshRenderer = water;
    });
    // Two seconds at (0.5, -0.25) give (1, -0.5); the offset is not wrapped back to 0 on reaching
    // 1.
    h.stepSeconds(2);
    EXPECT_NEAR(water->drawnMaterial()->mainTextureOffset.x, 1.0f, 1e-4);
    EXPECT_NEAR(water->drawnMaterial()->mainTextureOffset.y, -0.5f, 1e-4);
    EXPECT_EQ(shared->mainTextureOffset, engine::Vec2(0, 0));

    // With game time stopped, the offset must keep the value it had.
    h.time().setTimeScale(0);
    h.stepSeconds(1);
    EXPECT_NEAR(water->drawnMaterial()->mainTextureOffset.x, 1.0f, 1e-4);
}

}  // namespace
}  // namespace game
