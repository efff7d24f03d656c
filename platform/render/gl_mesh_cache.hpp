#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.hpp"

namespace engine {

// Vertex arrays of meshes, uploaded on first draw and again when the mesh's version changes; dropped when
// the mesh dies. Made, used and destroyed with the renderer's context current.
class GlMeshCache {
public:
    struct GpuMesh {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GpuMesh& get(const std::shared_ptr<const Mesh>& mesh);
    void endFrame();
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        GpuMesh gpu;
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
    };
    static void upload(const Mesh& mesh, GpuMesh& gpu);
    static void release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
