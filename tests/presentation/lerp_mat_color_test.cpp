/*
 * Checks that a renderer's material fades from transparent black to white on a copy of its own, so
 * that another renderer sharing the material keeps its colour. Without a MeshRenderer the
 * component logs a warning.
 */
#include "presentation/lerp_mat_color.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/mesh_renderer.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

TEST(LerpMatColorTest, FadesItsOwnMaterialCopyFromTransparentBlackToWhiteLeavingTheSharedOne) {
    SceneHarness h;
    auto shared = std::make_shared<engine::Material>();
    // Red differs from both ends of the fade, so any write to the shared material would show.
    shared->color = engine::Color::red;
    engine::MeshRenderer* fading = nullptr;
    engine::MeshRenderer* neighbour = nullptr;
    h.load([&](engine::Scene& s) {
        auto& a = s.createObject("ghost plate");
        fading = &a.addComponent<engine::MeshRenderer>(nullptr, shared);
        a.addComponent<LerpMatColor>();
        neighbour = &s.createObject("plate").addComponent<engine::MeshRenderer>(nullptr, shared);
    });
    // About half of the fade, so alpha and green are both near 0.5; at 0.45 s in all it is over.
    h.stepSeconds(0.2);
    EXPECT_NEAR(fading->drawnMaterial()->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(fading->drawnMaterial()->color.g, 0.5f, 0.05f);
    h.stepSeconds(0.25);
    EXPECT_EQ(fading->drawnMaterial()->color, engine::Color::white);
    EXPECT_EQ(shared->color, engine::Color::red);
    EXPECT_EQ(neighbour->drawnMaterial()->color, engine::Color::red);
}

TEST(LerpMatColorTest, WithoutAMeshRendererWarns) {
    SceneHarness h;
    h.load([](engine::Scene& s) { s.createObject("empty").addComponent<LerpMatColor>(); });
    EXPECT_TRUE(h.log().contains("LerpMatColor on 'empty' needs a MeshRenderer on its object"));
}

}  // namespace
}  // namespace game
