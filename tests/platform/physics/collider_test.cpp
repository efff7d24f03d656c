/*
 * Builds small scenes around one or two colliders and checks the shape the physics world really
 * uses, mostly by casting rays from known points and comparing the hit distance with one worked
 * out by hand. A scene is filled inside load and then either queried at once or stepped for a
 * while, to see where a dropped body comes to rest. Queries made straight after a transform or
 * size change, with no step between, also show that a ray sees the change. Refused input is
 * checked by the value that stays behind and by counting log lines.
 */
#include "platform/physics/collider.hpp"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::linesContaining;
using testing::makeBall;
using testing::makeFloor;
using testing::PhysicsHarness;

// Distance from a point outside a collider to its surface, along a ray towards the world's y axis.
float surfaceDistance(PhysicsWorld& world, Vec3 from) {
    // The ray keeps the height of its start and runs level at the y axis; only a start on the axis
    // itself is aimed along y at the origin. So {10, 0.05, 0} looks along -x at height 0.05, and
    // {0, 10, 0} looks straight down.
    const auto hit =
        world.raycast({from, Vec3(-from.x, from.x == 0 && from.z == 0 ? -from.y : 0, -from.z)}, 100);
    // A miss gives -1, which no expected distance here comes near, so it fails the comparison
    // instead of passing by chance.
    return hit ? hit->distance : -1;
}

struct SurfaceCase {
    Vec3 from;
    float expectedDistance;
};

// Bullet casts rays against curved shapes to within about a millimetre.
void expectSurfaces(PhysicsWorld& world, std::initializer_list<SurfaceCase> cases) {
    for (const SurfaceCase& c : cases) {
        // Names the start point in a failure, since every case fails on the same line.
        SCOPED_TRACE(std::to_string(c.from.x) + ", " + std::to_string(c.from.y) + ", " +
                     std::to_string(c.from.z));
        EXPECT_NEAR(surfaceDistance(world, c.from), c.expectedDistance, 2e-3f);
    }
}

TEST(Collider, BoxTakesNonUniformScaleExactly) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& parent = s.createObject("parent");
        parent.transform().setLocalScale({2, 1, 1});
        GameObject& box = s.createObject("box", &parent.transform());
        box.transform().setLocalScale({2, 0.5f, 1});
        box.addComponent<BoxCollider>(Vec3(1, 1, 1));
    });
    // World scale (4, 0.5, 1): half extents 2, 0.25, 0.5.
    expectSurfaces(h.world(), {{{10, 0, 0}, 8}, {{-10, 0, 0}, 8}, {{0, 10, 0}, 9.75f}, {{0, 0, -10}, 9.5f}});
    // A ball dropped near its far end lands on it.
    makeBall(h.scene(), "ball", {1.8f, 1, 0});
    // The ball at x = 1.8 is over the box only if the parent's scale counts: the box's own scale
    // would end it at x = 1.
    h.stepSeconds(2);
    // The top face at 0.25 plus the ball's radius of 0.1.
    EXPECT_NEAR(h.scene().find("ball")->transform().position().y, 0.35f, 0.01f);
}

TEST(Collider, BoxScaleChangedLaterIsTakenAtTheNextStep) {
    PhysicsHarness h;
    h.load([&](Scene& s) { s.createObject("box").addComponent<BoxCollider>(Vec3(1, 1, 1)); });
    h.scene().find("box")->transform().setLocalScale({1, 3, 1});
    // No step runs between the scale change and these rays. Half the height is now 1.5, so the ray
    // from 10 travels 8.5.
    expectSurfaces(h.world(), {{{0, 10, 0}, 8.5f}, {{10, 0, 0}, 9.5f}});
}

TEST(Collider, SphereTakesItsLargestAxisScale) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& drop = s.createObject("drop");
        // The z scale is negative, so the radius has to follow the size of the scale and not its
        // sign, while y, the smallest, still places the centre.
        drop.transform().setLocalScale({5, 0.5f, -5});
        drop.addComponent<SphereCollider>(0.02f, Vec3(0, 0.1f, 0));
    });
    // Radius 0.1; the centre moves with the scale to y = 0.05.
    expectSurfaces(h.world(), {{{10, 0.05f, 0}, 9.9f}, {{0, 10, 0}, 9.85f}});
}

TEST(Collider, CapsuleLengthFollowsItsAxisAndRadiusTheOthers) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& rolling = s.createObject("pin");
        rolling.transform().setLocalScale({3, 1, 2});
        rolling.addComponent<CapsuleCollider>(0.25f, 1.0f, CapsuleCollider::Axis::X);
    });
    // Length 3 along x (ends at 1.5), radius 0.25 * max(1, 2) = 0.5.
    expectSurfaces(h.world(), {{{10, 0, 0}, 8.5f}, {{0, 10, 0}, 9.5f}, {{0, 0, 10}, 9.5f}});
}

TEST(Collider, CapsuleNeverGetsShorterThanItsCaps) {
    PhysicsHarness h;
    // A height of 0.2 is less than the two caps of radius 0.5 need, so what is left is a sphere:
    // both rays stop at 10 - 0.5.
    h.load([&](Scene& s) { s.createObject("pill").addComponent<CapsuleCollider>(0.5f, 0.2f); });
    expectSurfaces(h.world(), {{{0, 10, 0}, 9.5f}, {{10, 0, 0}, 9.5f}});
}

std::shared_ptr<const MeshData> cubeMesh(float half) {
    auto mesh = std::make_shared<MeshData>();
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z in turn: corner 5, binary 101, is (half,
        // -half, half).
        mesh->vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    }
    // Two triangles a face, in the order -z, +z, -y, +y, -x, +x, each wound counter-clockwise seen
    // from outside.
    mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return mesh;
}

std::shared_ptr<const MeshData> quadMesh(float half) {
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{-half, 0, -half}, {half, 0, -half}, {-half, 0, half}, {half, 0, half}};
    // Both triangles are wound to face up, towards the drop.
    mesh->indices = {0, 2, 1, 1, 2, 3};
    return mesh;
}

TEST(Collider, StaticMeshIsTheExactSurface) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& pan = s.createObject("pan");
        pan.transform().setLocalScale({1, 1, 2});
        pan.addComponent<MeshCollider>(quadMesh(1));
        // The quad reaches z = 1 unscaled and z = 2 scaled, so a drop at 1.8 lands only if the
        // mesh takes the scale.
        makeBall(s, "drop", {0, 1, 1.8f}, 0.02f);
    });
    h.stepSeconds(2);
    // The surface has no thickness, so the drop rests at its own radius above y = 0.
    EXPECT_NEAR(h.scene().find("drop")->transform().position().y, 0.02f, 0.003f);
    EXPECT_NEAR(h.scene().find("drop")->transform().position().z, 1.8f, 0.01f);
}

TEST(Collider, DynamicMeshFallsAsItsHull) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        GameObject& block = s.createObject("block");
        block.transform().setPosition({0, 1, 0});
        block.addComponent<MeshCollider>(cubeMesh(0.1f));
        block.addComponent<Rigidbody>();
    });
    h.stepSeconds(2);
    // The hull of the cube is the cube itself, so its centre rests half an edge above the floor.
    EXPECT_NEAR(h.scene().find("block")->transform().position().y, 0.1f, 0.01f);
}

TEST(Collider, MeshThatIsNotWholeTrianglesIsRefused) {
    PhysicsHarness h;
    h.load([&](Scene& s) { s.createObject("pan").addComponent<MeshCollider>(); });
    auto broken = std::make_shared<MeshData>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Two indices do not make up a triangle.
    broken->indices = {0, 1};
    MeshCollider& collider = *h.scene().find("pan")->getComponent<MeshCollider>();
    collider.setMesh(broken);
    broken = std::make_shared<MeshData>(*broken);
    // One whole triangle now, but index 3 is past the last of the three vertices.
    broken->indices = {0, 1, 3};
    collider.setMesh(broken);
    EXPECT_EQ(collider.mesh(), nullptr);
    EXPECT_EQ(linesContaining(h.log(), "mesh refused"), 2);
    // Without a shape the collider is inert.
    EXPECT_FALSE(h.world().raycast({{0, 5, 0}, {0, -1, 0}}, 10));
}

TEST(Collider, SizeChangesAndTriggerSwitchesTakeEffect) {
    PhysicsHarness h;
    std::vector<std::string> contacts;
    h.load([&](Scene& s) {
        GameObject& zone = s.createObject("zone");
        zone.addComponent<SphereCollider>(0.5f);
        zone.addComponent<testing::ContactLog>(contacts);
    });
    SphereCollider& zone = *h.scene().find("zone")->getComponent<SphereCollider>();
    zone.setRadius(2);
    // Seen without a step: 10 - 2 = 8.
    EXPECT_NEAR(surfaceDistance(h.world(), {0, 10, 0}), 8, 1e-3f);
    zone.setTrigger(true);
    // The last argument leaves triggers out, so the ray finds nothing.
    EXPECT_FALSE(h.world().raycast({{0, 10, 0}, {0, -1, 0}}, 20, false));
    // As a trigger it lets a ball fall through and reports it.
    makeBall(h.scene(), "ball", {0, 3, 0});
    h.stepSeconds(2);
    // Below -2 the ball has passed the bottom of the zone, so the exit is due as well.
    EXPECT_LT(h.scene().find("ball")->transform().position().y, -2.0f);
    EXPECT_EQ(contacts, (std::vector<std::string>{"zone enter ball(Untagged)", "zone exit ball(Untagged)"}));
}

TEST(Collider, NegativeSizesAreRefusedWithAnError) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& o = s.createObject("o");
        // Each setter is called on a component that already has a valid size, which must survive
        // the refusal.
        o.addComponent<SphereCollider>(0.3f).setRadius(-1);
        o.addComponent<BoxCollider>().setSize({1, -1, 1});
        o.addComponent<CapsuleCollider>().setHeight(-2);
    });
    GameObject& o = *h.scene().find("o");
    EXPECT_EQ(o.getComponent<SphereCollider>()->radius(), 0.3f);
    // The box and the capsule were built without sizes, so these are their defaults.
    EXPECT_EQ(o.getComponent<BoxCollider>()->size(), Vec3(1));
    EXPECT_EQ(o.getComponent<CapsuleCollider>()->height(), 2.0f);
    EXPECT_EQ(linesContaining(h.log(), "refused"), 3);
}

TEST(Collider, ZeroScaleKeepsAValidShape) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        GameObject& popIn = s.createObject("popIn");
        popIn.transform().setPosition({0, 1, 0});
        popIn.transform().setLocalScale({0, 0, 0});
        popIn.addComponent<BoxCollider>();
        popIn.addComponent<Rigidbody>();
    });
    // The box spends a second as a falling body at zero scale; a pose spoilt in that time would
    // show in the final height.
    h.stepSeconds(1);
    h.scene().find("popIn")->transform().setLocalScale({0.2f, 0.2f, 0.2f});
    h.stepSeconds(2);
    // Half of the unit box scaled by 0.2.
    EXPECT_NEAR(h.scene().find("popIn")->transform().position().y, 0.1f, 0.01f);
}

}  // namespace
}  // namespace engine
