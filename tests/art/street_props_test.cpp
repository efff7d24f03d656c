/*
 * Builds car prefabs by kind number, instantiates them in an otherwise empty scene and inspects
 * the renderers found below each car. Size and ground contact are judged on the union of the
 * renderers' world bounds, so the parts are measured as one car. Further tests check that copies
 * share their assets and that an out-of-range kind falls back to the first.
 */
#include "art/street_props.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/render/mesh_renderer.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::GameObject;

TEST(StreetPropsTest, EveryKindIsADrawnCarAboutFourMetresLongStandingOnTheGround) {
    engine::testing::SceneHarness harness;
    harness.load([](engine::Scene&) {});
    std::set<std::string> bodyMaterials;
    for (int kind = 0; kind < kCarKinds; ++kind) {
        const engine::Prefab prefab = CarPrefab(kind);
        EXPECT_EQ(prefab.name, "car" + std::to_string(kind));
        GameObject& car = harness.scene().instantiate(prefab);
        const auto renderers = car.getComponentsInChildren<engine::MeshRenderer>();
        ASSERT_GE(renderers.size(), 4u) << kind;
        // The union starts from a real part; starting from an empty box at the origin could
        // stretch it to a point no part touches.
        engine::Bounds all = renderers[0]->worldBounds();
        for (const auto* renderer : renderers) {
            ASSERT_TRUE(renderer->mesh() && !renderer->mesh()->empty()) << kind;
            ASSERT_NE(renderer->drawnMaterial(), nullptr) << kind;
            all.encapsulate(renderer->worldBounds().min());
            all.encapsulate(renderer->worldBounds().max());
        }
        EXPECT_NEAR(all.min().y, 0, 1e-4f) << kind;
        const engine::Vec3 size = all.size();
        EXPECT_GT(size.z, 3.4f) << kind;
        EXPECT_LT(size.z, 4.6f) << kind;
        EXPECT_GT(size.z, size.x) << "kind " << kind << " faces +z";
        // The first renderer stands for the body, so the paint must stay on the first part. The
        // set drops equal names, and two kinds sharing a paint would leave fewer than 3.
        bodyMaterials.insert(renderers[0]->drawnMaterial()->name);
    }
    EXPECT_EQ(bodyMaterials.size(), 3u) << "each kind has a paint of its own";
}

TEST(StreetPropsTest, CopiesOfOnePrefabShareTheirMeshesAndMaterials) {
    engine::testing::SceneHarness harness;
    harness.load([](engine::Scene&) {});
    const engine::Prefab prefab = CarPrefab(1);
    GameObject& a = harness.scene().instantiate(prefab);
    GameObject& b = harness.scene().instantiate(prefab);
    const auto first = a.getComponentsInChildren<engine::MeshRenderer>();
    const auto second = b.getComponentsInChildren<engine::MeshRenderer>();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->mesh(), second[i]->mesh());
        EXPECT_EQ(first[i]->sharedMaterial(), second[i]->sharedMaterial());
    }
}

TEST(StreetPropsTest, UnknownKindWarnsAndMakesTheFirstKind) {
    // The capture has to exist before the call whose warning it counts.
    engine::LogCapture log;
    EXPECT_EQ(CarPrefab(7).name, "car0");
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace game
