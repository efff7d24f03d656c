/*
 * Pins down which material a mesh renderer draws with: the shared one until material() is first
 * called, then a private copy, until a new shared material replaces it. It also checks how world
 * bounds follow the transform and what makes a material transparent. Components are created inside
 * the harness's load callback and used afterwards through raw pointers, so the harness has to stay
 * in scope.
 */
#include "platform/render/mesh_renderer.hpp"

#include <gtest/gtest.h>

#include "platform/render/mesh_shapes.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

TEST(MeshRenderer, OwnMaterialIsACopyThatLeavesTheSharedOneAndOtherRenderersAlone) {
    SceneHarness h;
    auto shared = std::make_shared<Material>();
    shared->color = Color::red;
    auto mesh = std::make_shared<const Mesh>(boxMesh());
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    h.load([&](Scene& s) {
        a = &s.createObject("a").addComponent<MeshRenderer>(mesh, shared);
        b = &s.createObject("b").addComponent<MeshRenderer>(mesh, shared);
    });
    // Pointers are compared, not colours, because an equal-looking copy would also pass a colour
    // check.
    EXPECT_EQ(a->drawnMaterial(), shared.get());

    Material& own = a->material();
    EXPECT_EQ(own.color, Color::red);
    own.color = Color::blue;
    EXPECT_EQ(&a->material(), &own) << "the copy is made once";
    EXPECT_EQ(shared->color, Color::red);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_EQ(a->drawnMaterial(), &own);
    EXPECT_EQ(b->drawnMaterial(), shared.get());

    // Changing the shared material reaches the renderers that still use it.
    shared->color = Color::green;
    EXPECT_EQ(b->drawnMaterial()->color, Color::green);
    EXPECT_EQ(a->drawnMaterial()->color, Color::blue);

    // Giving a shared material again drops the own copy.
    auto burnt = std::make_shared<Material>();
    // The reference own must not be used after this call, since the copy it refers to is dropped.
    a->setSharedMaterial(burnt);
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->drawnMaterial(), burnt.get());
}

TEST(MeshRenderer, WithoutASharedMaterialTheOwnOneIsDefaultWhite) {
    SceneHarness h;
    MeshRenderer* r = nullptr;
    h.load([&](Scene& s) { r = &s.createObject("r").addComponent<MeshRenderer>(); });
    // With neither a shared nor an own material there is nothing to draw with; the call to
    // material() below creates one.
    EXPECT_EQ(r->drawnMaterial(), nullptr);
    EXPECT_EQ(r->material().color, Color::white);
    EXPECT_FALSE(r->material().isTransparent());
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    SceneHarness h;
    MeshRenderer* r = nullptr;
    h.load([&](Scene& s) {
        auto& o = s.createObject("r");
        r = &o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(boxMesh({2, 1, 1})), nullptr);
        o.transform().setPosition({1, 2, 3});
        o.transform().setEulerAngles({0, 90, 0});
        o.transform().setLocalScale({1, 3, 1});
    });
    // The scale turns the 2, 1, 1 box into 2, 3, 1, and the quarter turn about y then swaps x and
    // z, which gives 1, 3, 2.
    const Bounds b = r->worldBounds();
    EXPECT_NEAR(glm::distance(b.center, Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-5f);
}

TEST(Material, AlphaBelowOneOrTheFlagMakesItTransparent) {
    Material m;
    EXPECT_FALSE(m.isTransparent());
    m.color.a = 0.5f;
    EXPECT_TRUE(m.isTransparent());
    // Alpha goes back to one so that the flag alone has to make the material transparent.
    m.color.a = 1.0f;
    m.transparent = true;
    EXPECT_TRUE(m.isTransparent());
}

}  // namespace
}  // namespace engine
