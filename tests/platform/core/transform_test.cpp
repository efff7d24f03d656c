#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// World values are kept between reads: every change above a transform must reach them.
TEST(Transform, WorldValuesFollowEveryChangeOfTheChainAbove) {
    SceneHarness h;
    Transform* top = nullptr;
    Transform* middle = nullptr;
    Transform* leaf = nullptr;
    h.load([&](Scene& s) {
        top = &s.createObject("top").transform();
        middle = &s.createObject("middle", top).transform();
        leaf = &s.createObject("leaf", middle).transform();
    });
    leaf->setLocalPosition({1, 0, 0});
    expectNear(leaf->position(), {1, 0, 0});

    top->setLocalScale({2, 2, 2});
    expectNear(leaf->position(), {2, 0, 0});
    expectNear(leaf->lossyScale(), {2, 2, 2});

    middle->setLocalPosition({0, 3, 0});
    expectNear(leaf->position(), {2, 6, 0});

    top->setLocalEulerAngles({0, 0, 90});
    expectNear(leaf->position(), {-6, 2, 0});
    expectNear(leaf->up(), {-1, 0, 0});
    expectNear(leaf->inverseTransformPoint({-6, 2, 0}), {0, 0, 0});

    // Moved under another parent: the world pose stays, and later changes of the old chain do not reach it.
    Transform* other = &h.scene().createObject("other").transform();
    other->setPosition({10, 0, 0});
    leaf->setParent(other);
    expectNear(leaf->position(), {-6, 2, 0});
    top->setLocalPosition({100, 0, 0});
    expectNear(leaf->position(), {-6, 2, 0});
    other->setPosition({20, 0, 0});
    expectNear(leaf->position(), {4, 2, 0});
}

// The physics sync moves a body only when this number is new, so a change it misses leaves the body
// behind and one it reports needlessly wakes the body's neighbours.
TEST(Transform, WorldVersionIsNewAfterEveryChangeOfTheChainAboveAndOnlyThen) {
    SceneHarness h;
    Transform* top = nullptr;
    Transform* middle = nullptr;
    Transform* leaf = nullptr;
    Transform* other = nullptr;
    h.load([&](Scene& s) {
        top = &s.createObject("top").transform();
        middle = &s.createObject("middle", top).transform();
        leaf = &s.createObject("leaf", middle).transform();
        other = &s.createObject("other").transform();
    });
    struct Case {
        const char* what;
        std::function<void()> change;
        bool isNew;
    };
    const std::vector<Case> cases{
        {"nothing", [] {}, false},
        {"its own position",
         [&] {
             leaf->setLocalPosition({1, 0, 0});
         },
         true},
        {"a read of its world values", [&] { (void)leaf->position(); }, false},
        {"its parent's scale",
         [&] {
             middle->setLocalScale({2, 2, 2});
         },
         true},
        {"the top's rotation",
         [&] {
             top->setLocalEulerAngles({0, 90, 0});
         },
         true},
        // Only the leaf's number was read in between: the second change must still reach it.
        {"its parent, a second time",
         [&] {
             middle->setLocalPosition({0, 1, 0});
         },
         true},
        {"an unrelated object",
         [&] {
             other->setLocalPosition({5, 0, 0});
         },
         false},
        {"a new parent", [&] { leaf->setParent(other); }, true},
        {"its old chain",
         [&] {
             top->setLocalPosition({9, 0, 0});
         },
         false},
        {"its new parent",
         [&] {
             other->setLocalPosition({6, 0, 0});
         },
         true},
    };
    std::uint64_t last = leaf->worldVersion();
    for (const Case& c : cases) {
        c.change();
        const std::uint64_t now = leaf->worldVersion();
        EXPECT_EQ(now != last, c.isNew) << c.what;
        EXPECT_EQ(leaf->worldVersion(), now) << c.what << ": asking again";
        last = now;
    }
}

}  // namespace
}  // namespace engine
