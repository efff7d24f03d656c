/*
 * Checks how a mesh takes in geometry, through set(), append() and mergeMeshes(). Valid input gets
 * its missing normals, uvs and bounds filled in, while invalid input empties the mesh. Combining
 * meshes has to transform positions, normals and winding together, and the tests recompute face
 * directions from the indices to prove it.
 */
#include "platform/render/mesh.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "tests/support/log_text.hpp"

namespace engine {
namespace {

Mesh triangle() {
    Mesh mesh;
    // Empty normals and uvs are allowed and mean that the mesh supplies them.
    mesh.set({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2});
    return mesh;
}

TEST(Mesh, SetComputesMissingNormalsFromWindingAndBounds) {
    const Mesh mesh = triangle();
    // Clockwise as seen from -z, so the face looks towards -z.
    for (const Vec3& n : mesh.normals()) {
        EXPECT_EQ(n, Vec3(0, 0, -1));
    }
    // Missing uvs become one zero per vertex, so the arrays stay the same length.
    EXPECT_EQ(mesh.uvs(), std::vector<Vec2>(3, Vec2(0)));
    EXPECT_EQ(mesh.bounds().min(), Vec3(0, 0, 0));
    EXPECT_EQ(mesh.bounds().max(), Vec3(1, 1, 0));
}

TEST(Mesh, InvalidGeometryIsRefusedAndLeavesTheMeshEmpty) {
    struct Case {
        std::vector<Vec3> positions;
        std::vector<Vec3> normals;
        std::vector<Vec2> uvs;
        std::vector<std::uint32_t> indices;
        const char* message;
    };
    const std::vector<Vec3> three{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const Case cases[] = {
        {three, {{0, 0, 1}}, {}, {0, 1, 2}, "normals must be empty or one per position"},
        {three, {}, {{0, 0}}, {0, 1, 2}, "uvs must be empty or one per position"},
        {three, {}, {}, {0, 1}, "multiple of three"},
        {three, {}, {}, {0, 1, 3}, "index 3 is past the last of 3 vertices"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The mesh starts with valid geometry, so the test shows that a refused set() clears the
        // old contents and does not keep them.
        Mesh mesh = triangle();
        const auto before = mesh.version();
        EXPECT_FALSE(mesh.set(c.positions, c.normals, c.uvs, c.indices));
        EXPECT_TRUE(mesh.empty());
        EXPECT_EQ(mesh.vertexCount(), 0);
        // Going from a triangle to nothing is a change as well, so anyone comparing versions must
        // be able to notice it.
        EXPECT_NE(mesh.version(), before);
        EXPECT_GT(testing::countLinesContaining(log, c.message), 0) << c.message;
    }
}

TEST(Mesh, MergeMovesPiecesAndMirroringKeepsFrontsOutward) {
    const Mesh box = boxMesh();
    const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(3, 0, 0));
    const Mat4 mirrored = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
    // A piece without a mesh is skipped. Mirroring on x leaves the symmetric box where it was but
    // reverses its winding, so the merge has to turn the index order round.
    const Mesh merged = mergeMeshes({{&box, moved}, {nullptr, Mat4(1.0f)}, {&box, mirrored}});
    EXPECT_EQ(merged.vertexCount(), 2 * box.vertexCount());
    EXPECT_EQ(merged.triangleCount(), 2 * box.triangleCount());
    EXPECT_EQ(merged.bounds().min(), Vec3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(merged.bounds().max(), Vec3(3.5f, 0.5f, 0.5f));
    const auto& p = merged.positions();
    const auto& idx = merged.indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        // Pieces keep the order in which they were given, so the first half of the indices belongs
        // to the box at x = 3. Each triangle is measured from the centre of its own box.
        const Vec3 pieceCentre = t < idx.size() / 2 ? Vec3(3, 0, 0) : Vec3(0);
        const Vec3 centre = (p[idx[t]] + p[idx[t + 1]] + p[idx[t + 2]]) / 3.0f - pieceCentre;
        ASSERT_GT(glm::dot(face, centre), 0.0f) << "triangle " << t / 3;
        ASSERT_GT(glm::dot(merged.normals()[idx[t]], centre), 0.0f) << "triangle " << t / 3;
    }
}

TEST(Mesh, AppendingAMeshToItselfDoublesIt) {
    Mesh mesh = triangle();
    // Source and target are the same object, so growing the arrays must not disturb what is still
    // being read. The copied indices move up by the three vertices already there.
    mesh.append(mesh, glm::translate(Mat4(1.0f), Vec3(0, 0, 1)));
    EXPECT_EQ(mesh.vertexCount(), 6);
    EXPECT_EQ(mesh.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mesh.bounds().max(), Vec3(1, 1, 1));
}

TEST(Mesh, NormalsFollowNonUniformScale) {
    Mesh slope;
    // A face tilted 45 degrees between +y and +x.
    slope.set({{0, 0, 0}, {0, 1, 1}, {1, 1, 0}, {1, 2, 1}}, {}, {}, {0, 1, 2, 2, 1, 3});
    Mesh scaled;
    scaled.append(slope, glm::scale(Mat4(1.0f), Vec3(1, 2, 1)));
    // The face normal runs along (-1, 1, -1). Scaled like a position it would become (-1, 2, -1),
    // whose product with the edge (0, 2, 1) is 3. Dividing by the scale instead gives (-1, 0.5,
    // -1), and the product is 0.
    const Vec3 n = scaled.normals()[0];
    const Vec3 p0 = scaled.positions()[0], p1 = scaled.positions()[1], p2 = scaled.positions()[2];
    EXPECT_NEAR(glm::dot(n, p1 - p0), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(n, p2 - p0), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
