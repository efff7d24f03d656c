/*
 * Builds each mesh shape and checks the geometry itself: unit normals, winding, bounds, cell sizes
 * and creases. Two parameterised tests run over one table of shapes, so a new shape gets the
 * common checks by adding a row. The separate tests below them cover what is special to one shape,
 * such as grid cells, rounded edges, lathe creases and refused sizes. Refusals show up as an empty
 * mesh together with a log line.
 */
#include "platform/render/mesh_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/support/log_text.hpp"

namespace engine {
namespace {

// One row of the shape table. It holds a maker instead of a finished mesh, so each test builds its
// own. The size is the full extent on each axis, with zero for the axis along which a flat shape
// has no thickness.
struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    Vec3 size;
    // Whether every normal should point away from the centre (closed round shapes and boxes).
    bool outwardFromCentre;
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, NormalsAreUnitAndFacesWindClockwiseFromOutside) {
    const Mesh mesh = GetParam().make();
    // Without this stop an empty mesh would pass, because the loops below would have nothing to
    // check.
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(mesh.normals().size(), mesh.positions().size());
    ASSERT_EQ(mesh.uvs().size(), mesh.positions().size());
    for (const Vec3& n : mesh.normals()) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    const auto& p = mesh.positions();
    const auto& idx = mesh.indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        // The cross product in index order points to the side from which the triangle looks
        // clockwise. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1), so the front faces -z.
        const Vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        const Vec3 normals = mesh.normals()[idx[t]] + mesh.normals()[idx[t + 1]] + mesh.normals()[idx[t + 2]];
        // The three vertex normals are summed because they differ on curved shapes. Zero is
        // refused too, which catches triangles without area.
        ASSERT_GT(glm::dot(face, normals), 0.0f) << GetParam().name << " triangle " << t / 3;
        // This check does not depend on the stored normals, so it also catches a shape whose
        // winding and normals are both inside out. A torus has to skip it, as the faces around its
        // hole look towards the centre.
        if (GetParam().outwardFromCentre) {
            const Vec3 centre = (p[idx[t]] + p[idx[t + 1]] + p[idx[t + 2]]) / 3.0f;
            ASSERT_GT(glm::dot(face, centre), 0.0f) << GetParam().name << " triangle " << t / 3;
        }
    }
}

TEST_P(MeshShapes, BoundsAreCentredAndSized) {
    const Mesh mesh = GetParam().make();
    const Bounds& b = mesh.bounds();
    EXPECT_NEAR(glm::length(b.center), 0.0f, 1e-4f) << GetParam().name;
    for (int axis = 0; axis < 3; ++axis) {
        // The round shapes in the table use segment counts that are multiples of four. A ring with
        // a vertex on the x axis then has one on the z axis too, and reaches its full diameter on
        // both.
        EXPECT_NEAR(b.size()[axis], GetParam().size[axis], 2e-3f) << GetParam().name << " axis " << axis;
    }
    for (const Vec3& v : mesh.positions()) {
        // Vertices on the very border have to count as contained.
        EXPECT_TRUE(b.contains(v));
    }
}

// The last argument names each test after its shape, so the names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(
        ShapeCase{"box",
                  [] {
                      return boxMesh({1, 2, 3});
                  },
                  {1, 2, 3},
                  true},
        ShapeCase{"plane", [] { return planeMesh(4, 2, 3); }, {4, 0, 2}, false},
        ShapeCase{"grid",
                  [] {
                      // A cell of 0.3 divides neither side evenly, yet the grid must still come
                      // out at exactly 4 by 2.
                      return gridMesh({4, 2}, 0.3f);
                  },
                  {4, 0, 2},
                  false},
        ShapeCase{"quad",
                  [] {
                      return quadMesh({2, 1});
                  },
                  {2, 1, 0},
                  false},
        ShapeCase{"disc", [] { return discMesh(0.5f, 32); }, {1, 0, 1}, false},
        ShapeCase{"cylinder", [] { return cylinderMesh(0.5f, 0.2f, 24); }, {1, 0.2f, 1}, true},
        ShapeCase{"sphere", [] { return sphereMesh(1.0f, 24, 16); }, {2, 2, 2}, true},
        ShapeCase{"capsule", [] { return capsuleMesh(0.5f, 3.0f, 24, 16); }, {1, 3, 1}, true},
        ShapeCase{"torus", [] { return torusMesh(1.0f, 0.25f, 32, 12); }, {2.5f, 0.5f, 2.5f}, false},
        ShapeCase{"roundedBox",
                  [] {
                      return roundedBoxMesh({1, 0.5f, 2}, 0.1f, 0.1f);
                  },
                  {1, 0.5f, 2},
                  true},
        ShapeCase{"sharpBox",
                  [] {
                      // A rounding of zero has to give a plain box, without collapsed strips that
                      // would fail the area check.
                      return roundedBoxMesh({1, 2, 3}, 0.0f, 0.4f);
                  },
                  {1, 2, 3},
                  true},
        ShapeCase{
            "roundedCylinder", [] { return roundedCylinderMesh(0.5f, 0.3f, 0.05f, 24); }, {1, 0.3f, 1}, true},
        ShapeCase{
            "sharpCylinder", [] { return roundedCylinderMesh(0.5f, 0.3f, 0.0f, 24); }, {1, 0.3f, 1}, true},
        // A spindle: from the lower tip out to the widest ring and back to the upper tip.
        ShapeCase{"lathe",
                  [] {
                      // Each point is a radius and a height, so a widest radius of 0.5 makes the
                      // shape 1 wide, and heights from -1 to 1 make it 2 tall.
                      return latheMesh({{0, -1}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 1}}, 16);
                  },
                  {1, 2, 1},
                  true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(MeshShapesFlat, PlaneFacesUpAndQuadFacesTheCamera) {
    const Mesh plane = planeMesh();
    for (const Vec3& n : plane.normals()) {
        EXPECT_EQ(n, Vec3(0, 1, 0));
    }
    const Mesh quad = quadMesh();
    for (const Vec3& n : quad.normals()) {
        EXPECT_EQ(n, Vec3(0, 0, -1));
    }
}

TEST(MeshShapesGrid, CellsAreNoWiderThanAsked) {
    // 0.45 / 0.2 is 2.25, which is rounded up to 3, since two rows would be 0.225 wide.
    // Neighbouring cells share corners, hence 6 by 4 vertices.
    const Mesh grid = gridMesh({1.0f, 0.45f}, 0.2f);
    // Five columns and three rows of cells.
    EXPECT_EQ(grid.vertexCount(), 6 * 4);
    EXPECT_EQ(grid.triangleCount(), 5 * 3 * 2);
}

TEST(MeshShapesMisuse, BadSizesGiveAnEmptyMeshAndFewSegmentsAreRaised) {
    LogCapture log;
    // One zero side is enough to refuse the whole box.
    EXPECT_TRUE(boxMesh({1, 0, 1}).empty());
    EXPECT_TRUE(sphereMesh(-1.0f).empty());
    EXPECT_EQ(testing::countLinesContaining(log, "sizes must be positive"), 2);
    // One segment cannot enclose an area, so the count is raised to three, and the disc is still
    // built.
    const Mesh triangle = discMesh(1.0f, 1);
    EXPECT_EQ(triangle.triangleCount(), 3);
    EXPECT_GT(testing::countLinesContaining(log, "too few"), 0);
}

// The faces of a rounded box are split into cells no wider than asked, so light looked up at the vertices
// reaches across them, and its rounded strips turn smoothly from one face to the next.
TEST(MeshShapesRoundedBox, FlatFacesAreSplitIntoCellsAndEdgesTurnSmoothly) {
    const float cell = 0.1f;
    const Mesh box = roundedBoxMesh({2.0f, 0.4f, 1.0f}, 0.05f, cell);
    const auto& p = box.positions();
    const auto& n = box.normals();
    const auto& idx = box.indices();
    float longestFlatEdge = 0.0f;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = idx[t + k];
            const std::uint32_t b = idx[t + (k + 1) % 3];
            // An edge counts as flat only if both ends carry the same normal along an axis; this
            // leaves out the rounded strips.
            if (n[a] == n[b] && (std::abs(n[a].x) == 1 || std::abs(n[a].y) == 1 || std::abs(n[a].z) == 1)) {
                const Vec3 d = glm::abs(p[a] - p[b]);
                longestFlatEdge = std::max({longestFlatEdge, std::min(d.x, d.z), std::min(d.x, d.y)});
            }
        }
    }
    EXPECT_LE(longestFlatEdge, cell + 1e-4f);
    // Round the rounding the normal points from the edge's own axis out through the vertex.
    int onRounding = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The core is the half size 1, 0.2, 0.5 less the rounding of 0.05. Clamping gives the core
        // point nearest to the vertex, and the whole surface, flat faces included, lies 0.05 away
        // from it.
        const Vec3 core = glm::clamp(p[i], -Vec3(0.95f, 0.15f, 0.45f), Vec3(0.95f, 0.15f, 0.45f));
        // The guard also keeps a zero vector out of the normalize call below.
        if (glm::length(p[i] - core) > 1e-4f) {
            ++onRounding;
            EXPECT_NEAR(glm::length(p[i] - core), 0.05f, 1e-4f);
            EXPECT_LT(glm::length(glm::normalize(p[i] - core) - n[i]), 1e-3f);
        }
    }
    EXPECT_GT(onRounding, 100);
}

TEST(MeshShapesLathe, AGivenTwicePointIsACreaseAndBadProfilesAreRefused) {
    // A flat-topped cup: out along the foot, up the side, in over the top; both rims given twice.
    const Mesh cup = latheMesh({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, 8);
    ASSERT_FALSE(cup.empty());
    bool foundDown = false, foundSide = false, foundUp = false;
    for (const Vec3& n : cup.normals()) {
        foundDown = foundDown || glm::length(n - Vec3(0, -1, 0)) < 1e-4f;
        foundSide = foundSide || std::abs(n.y) < 1e-4f;
        foundUp = foundUp || glm::length(n - Vec3(0, 1, 0)) < 1e-4f;
        // Smoothing across a rim would average a vertical and a horizontal normal and give a y of
        // about 0.7, which fits neither case.
        EXPECT_TRUE(std::abs(n.y) < 1e-4f || std::abs(std::abs(n.y) - 1) < 1e-4f)
            << "no smoothing across a crease";
    }
    EXPECT_TRUE(foundDown && foundSide && foundUp);
    LogCapture log;
    // A single point spans no surface, and the profile on the next line has a negative radius;
    // each is refused with one line.
    EXPECT_TRUE(latheMesh({{1, 0}}).empty());
    EXPECT_TRUE(latheMesh({{-1, 0}, {1, 1}}).empty());
    EXPECT_EQ(testing::countLinesContaining(log, "latheMesh"), 2);
}

TEST(MeshShapesCapsule, ShorterThanItsCapsBecomesASphere) {
    // The two caps alone need 2 * 0.5 = 1, so the asked height of 0.2 gives way to 1.
    const Mesh capsule = capsuleMesh(0.5f, 0.2f);
    EXPECT_NEAR(capsule.bounds().size().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
