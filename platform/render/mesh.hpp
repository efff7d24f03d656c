#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/bounds.hpp"

namespace engine {

// Triangle geometry: per-vertex positions, normals and texture coordinates, and three indices per
// triangle. Front faces wind clockwise as seen from outside in the left-handed world, i.e. for a triangle
// (a, b, c) the vector cross(b - a, c - a) points out of the face. The renderer uploads a mesh once and
// again whenever version() changes; physics mesh colliders read positions() and indices().
class Mesh {
public:
    Mesh() = default;

    // Replaces the geometry. Empty normals are computed from the faces; empty uvs are all (0, 0).
    // Normals or uvs of another length than positions, an index count that is not a multiple of three,
    // or an index past the last vertex log an error, leave the mesh empty and return false.
    bool set(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
             std::vector<std::uint32_t> indices);
    void clear();

    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool empty() const { return indices_.empty(); }
    // Local-space box round every vertex; zero-sized at the origin for an empty mesh.
    const Bounds& bounds() const { return bounds_; }

    // Area-weighted face normals averaged at each vertex (shared vertices give smooth shading).
    void recalculateNormals();

    // Adds other's geometry moved by transform. Normals follow the inverse transpose; a mirroring
    // transform (negative determinant) has its triangles rewound so their fronts still face outwards.
    void append(const Mesh& other, const Mat4& transform = Mat4(1.0f));

    // Bumped on every change, so renderers know to upload again.
    std::uint64_t version() const { return version_; }

private:
    void changed();

    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

// One piece of a merged mesh. The mesh is only read during the merge call.
struct MeshPart {
    const Mesh* mesh = nullptr;
    Mat4 transform{1.0f};
};

// Builds one mesh out of several placed pieces (a plate with a stack of pancakes, a stool); null pieces
// are skipped.
Mesh mergeMeshes(const std::vector<MeshPart>& parts);

}  // namespace engine
