/*
 * Replays a seeded physics scene and compares a hash over the exact bits of the final poses, so a
 * difference in the last bit of one float is enough to fail. A replay gets its own harness and
 * reseeds the shared random generator, which leaves the seed as its only input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::PhysicsHarness;

// FNV-1a over the exact bits of every body's pose.
std::uint64_t hashPoses(const std::vector<GameObject*>& objects) {
    std::uint64_t hash = 1469598103934665603ull;
    // Feeds the float in byte by byte, lowest first; memcpy reads its bits without breaking the
    // aliasing rules.
    auto mix = [&hash](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash = (hash ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
        }
    };
    for (GameObject* o : objects) {
        const Vec3 p = o->transform().position();
        const Quat q = o->transform().rotation();
        for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
            mix(v);
        }
    }
    return hash;
}

// A seeded heap of small spheres and boxes falling on a floor, with tweens and tasks beside them.
std::uint64_t replay(std::uint32_t seed) {
    PhysicsHarness h;
    // Must come before load, which draws the starting positions.
    Random::seed(seed);
    std::vector<GameObject*> bodies;
    h.load([&](Scene& s) {
        testing::makeFloor(s);
        for (int i = 0; i < 60; ++i) {
            GameObject& o = s.createObject("body");
            // Items in braces are evaluated left to right, so the draws go to x, y and z in a
            // fixed order.
            o.transform().setPosition(
                {Random::range(-0.3f, 0.3f), Random::range(0.1f, 1.0f), Random::range(-0.3f, 0.3f)});
            if (i % 2 == 0) {
                o.addComponent<SphereCollider>(0.02f);
            } else {
                o.addComponent<BoxCollider>(Vec3(0.04f));
            }
            o.addComponent<Rigidbody>();
            bodies.push_back(&o);
        }
    });
    h.runtime().tweens().move(bodies.front()->transform(), {0, 2, 0}, 0.5f);
    h.stepSeconds(3);
    return hashPoses(bodies);
}

TEST(Determinism, ASeededRunReplaysToTheSameState) {
    const std::uint64_t first = replay(1234);
    EXPECT_EQ(replay(1234), first);
    // Guards against a hash that would come out the same for any poses.
    EXPECT_NE(replay(99), first);
}

}  // namespace
}  // namespace engine
