/*
 * Checks that a path lookup returns the same transform as a search by name, and that a path with a
 * missing part stops a debug build.
 */
#include "scenes/scene_kit.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

TEST(SceneKitDeathTest, APartThatIsNotWhereTheNextPartLooksStopsADebugBuild) {
    engine::testing::SceneHarness harness;
    engine::Scene& scene = harness.load([](engine::Scene& s) {
        engine::GameObject& canvas = s.createObject("Canvas");
        s.createObject("Panel", &canvas.transform());
    });
    engine::Transform& canvas = scene.find("Canvas")->transform();
    EXPECT_EQ(&kit::MustFind(canvas, "Panel"), &scene.find("Panel")->transform());
    // The browser build's test library has no death tests (no fork).
#if GTEST_HAS_DEATH_TEST
    EXPECT_DEBUG_DEATH(kit::MustFind(canvas, "Panel/Button"), "scene part");
#endif
}

}  // namespace
}  // namespace game
