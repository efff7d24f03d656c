/*
 * Keeps one set of OpenGL buffers per mesh, keyed by the mesh's address. get uploads when the
 * address is new, its old owner has died or the version has moved on, and endFrame frees the
 * entries of dead meshes. The weak owner pointer lets the cache notice a death without keeping the
 * mesh alive.
 */
#include "platform/render/gl_mesh_cache.hpp"

#include <cstddef>
#include <vector>

#include "platform/render/gl_check.hpp"

namespace engine {
namespace {

// Interleaved position, normal, uv.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) {
        release(entry.gpu);
    }
}

const GlMeshCache::GpuMesh& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, fresh] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    // An expired owner means a new mesh was made where a dead one lived.
    if (fresh || entry.owner.expired() || entry.version != mesh->version()) {
        if (fresh || entry.owner.expired()) {
            entry.owner = mesh;
        }
        // upload refills the OpenGL objects the entry already has, so a changed mesh, or a new one
        // at an old address, leaks nothing.
        upload(*mesh, entry.gpu);
        entry.version = mesh->version();
    }
    // Map entries stay put when others are added, so the reference holds until endFrame erases
    // this entry.
    return entry.gpu;
}

void GlMeshCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::upload(const Mesh& mesh, GpuMesh& gpu) {
    // Zero means the entry has no objects yet; later uploads skip this and replace the contents.
    if (gpu.vertexArray == 0) {
        GL_CHECK(glGenVertexArrays(1, &gpu.vertexArray));
        GL_CHECK(glGenBuffers(1, &gpu.vertexBuffer));
        GL_CHECK(glGenBuffers(1, &gpu.indexBuffer));
    }
    std::vector<Vertex> vertices(mesh.vertexCount());
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        vertices[i] = {mesh.positions()[i], mesh.normals()[i], mesh.uvs()[i]};
    }
    // Bound first because the vertex array records the index buffer and the attribute pointers set
    // below.
    GL_CHECK(glBindVertexArray(gpu.vertexArray));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer));
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                          vertices.data(), GL_STATIC_DRAW));
    GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer));
    GL_CHECK(glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                          mesh.indices().data(), GL_STATIC_DRAW));
    GL_CHECK(glEnableVertexAttribArray(0));
    GL_CHECK(glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                   reinterpret_cast<const void*>(offsetof(Vertex, position))));
    GL_CHECK(glEnableVertexAttribArray(1));
    GL_CHECK(glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                   reinterpret_cast<const void*>(offsetof(Vertex, normal))));
    GL_CHECK(glEnableVertexAttribArray(2));
    GL_CHECK(glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                   reinterpret_cast<const void*>(offsetof(Vertex, uv))));
    // Unbound so that a later index buffer binding elsewhere cannot change this mesh's vertex
    // array.
    GL_CHECK(glBindVertexArray(0));
    gpu.indexCount = static_cast<int>(mesh.indices().size());
}

void GlMeshCache::release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

}  // namespace engine
