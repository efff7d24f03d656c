#include "platform/render/mesh_shapes.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/support/log_text.hpp"

namespace engine {
namespace {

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
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(mesh.normals().size(), mesh.positions().size());
    ASSERT_EQ(mesh.uvs().size(), mesh.positions().size());
    for (const Vec3& n : mesh.normals()) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    const auto& p = mesh.positions();
    const auto& idx = mesh.indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        const Vec3 normals = mesh.normals()[idx[t]] + mesh.normals()[idx[t + 1]] + mesh.normals()[idx[t + 2]];
        ASSERT_GT(glm::dot(face, normals), 0.0f) << GetParam().name << " triangle " << t / 3;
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
        EXPECT_NEAR(b.size()[axis], GetParam().size[axis], 2e-3f) << GetParam().name << " axis " << axis;
    }
    for (const Vec3& v : mesh.positions()) {
        EXPECT_TRUE(b.contains(v));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(ShapeCase{"box",
                                [] {
                                    return boxMesh({1, 2, 3});
                                },
                                {1, 2, 3},
                                true},
                      ShapeCase{"plane", [] { return planeMesh(4, 2, 3); }, {4, 0, 2}, false},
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
                      ShapeCase{
                          "torus", [] { return torusMesh(1.0f, 0.25f, 32, 12); }, {2.5f, 0.5f, 2.5f}, false}),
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

TEST(MeshShapesMisuse, BadSizesGiveAnEmptyMeshAndFewSegmentsAreRaised) {
    LogCapture log;
    EXPECT_TRUE(boxMesh({1, 0, 1}).empty());
    EXPECT_TRUE(sphereMesh(-1.0f).empty());
    EXPECT_EQ(testing::countLinesContaining(log, "sizes must be positive"), 2);
    const Mesh triangle = discMesh(1.0f, 1);
    EXPECT_EQ(triangle.triangleCount(), 3);
    EXPECT_GT(testing::countLinesContaining(log, "too few"), 0);
}

TEST(MeshShapesCapsule, ShorterThanItsCapsBecomesASphere) {
    const Mesh capsule = capsuleMesh(0.5f, 0.2f);
    EXPECT_NEAR(capsule.bounds().size().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
