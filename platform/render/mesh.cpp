/*
 * Builds indexed triangle meshes and joins several into one. set() checks its input before storing
 * it, and append() adds another mesh's transformed vertices. Both rely on normals_ and uvs_
 * holding one element per position, which set() ensures by filling in whichever is missing.
 * changed() closes each edit by raising the version and refitting the bounds.
 */
#include "platform/render/mesh.hpp"

#include <string>
#include <utility>

#include "platform/core/log.hpp"

namespace engine {

bool Mesh::set(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
               std::vector<std::uint32_t> indices) {
    const std::size_t count = positions.size();
    std::string problem;
    if (!normals.empty() && normals.size() != count) {
        problem = "normals must be empty or one per position";
    } else if (!uvs.empty() && uvs.size() != count) {
        problem = "uvs must be empty or one per position";
    } else if (indices.size() % 3 != 0) {
        problem = "the index count must be a multiple of three";
    } else {
        // Later code indexes positions_ with these values unchecked, so a bad one must be stopped
        // here. With 4 vertices, index 4 is already refused.
        for (std::uint32_t i : indices) {
            if (i >= count) {
                problem = "index " + std::to_string(i) + " is past the last of " + std::to_string(count) +
                          " vertices";
                break;
            }
        }
    }
    if (!problem.empty()) {
        Log::error("Mesh::set: " + problem + "; the mesh is left empty.");
        clear();
        return false;
    }
    positions_ = std::move(positions);
    uvs_ = uvs.empty() ? std::vector<Vec2>(count, Vec2(0.0f)) : std::move(uvs);
    indices_ = std::move(indices);
    if (normals.empty()) {
        // Must follow the moves above, because it reads positions_ and indices_. It raises the
        // version as well, so this path advances it by two: compare versions for difference, not
        // for a number of edits.
        recalculateNormals();
    } else {
        normals_ = std::move(normals);
    }
    changed();
    return true;
}

void Mesh::clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
    changed();
}

void Mesh::recalculateNormals() {
    normals_.assign(positions_.size(), Vec3(0.0f));
    // Adding 2 to t, rather than subtracting from the size, avoids unsigned wrap-around when there
    // are no indices.
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const Vec3& a = positions_[indices_[t]];
        const Vec3& b = positions_[indices_[t + 1]];
        const Vec3& c = positions_[indices_[t + 2]];
        // Unnormalised, so bigger faces weigh more.
        const Vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) {
            normals_[indices_[t + k]] += face;
        }
    }
    for (Vec3& n : normals_) {
        const float length = glm::length(n);
        // A vertex in no triangle, or one whose faces cancel out, has a zero sum that cannot be
        // normalised, so it points up.
        n = length > 0.0f ? n / length : Vec3(0, 1, 0);
    }
    ++version_;
}

void Mesh::append(const Mesh& other, const Mat4& transform) {
    if (&other == this) {
        // Reading and growing the same arrays would never end; append a copy instead.
        const Mesh copy = other;
        append(copy, transform);
        return;
    }
    // Taken before any vertex is added: with 4 vertices already here, the other mesh's index 0
    // becomes 4.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them. It can change their length, hence the normalising
    // below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (int i = 0; i < other.vertexCount(); ++i) {
        positions_.push_back(Vec3(transform * Vec4(other.positions_[i], 1.0f)));
        const Vec3 n = normalMatrix * other.normals_[i];
        const float length = glm::length(n);
        normals_.push_back(length > 0.0f ? n / length : Vec3(0, 1, 0));
        uvs_.push_back(other.uvs_[i]);
    }
    // A mirroring transform reverses the winding, so two corners trade places to restore it. With
    // base 4, triangle 0, 1, 2 is stored as 4, 6, 5.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t t = 0; t + 2 < other.indices_.size(); t += 3) {
        indices_.push_back(base + other.indices_[t]);
        indices_.push_back(base + other.indices_[t + (mirrored ? 2 : 1)]);
        indices_.push_back(base + other.indices_[t + (mirrored ? 1 : 2)]);
    }
    changed();
}

void Mesh::changed() {
    ++version_;
    if (positions_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vec3 low = positions_.front();
    Vec3 high = low;
    for (const Vec3& p : positions_) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    bounds_ = Bounds::fromMinMax(low, high);
}

// Parts are joined in list order and those without a mesh are skipped, so an empty list gives an
// empty mesh.
Mesh mergeMeshes(const std::vector<MeshPart>& parts) {
    Mesh merged;
    for (const MeshPart& part : parts) {
        if (part.mesh) {
            merged.append(*part.mesh, part.transform);
        }
    }
    return merged;
}

}  // namespace engine
