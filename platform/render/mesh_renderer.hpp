#pragma once

#include <memory>

#include "platform/core/component.hpp"
#include "platform/render/bounds.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace engine {

// Draws a mesh with a material at its object's transform. It draws while it is enabled and its object is
// active, and has both a mesh and a material.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), shared_(std::move(material)) {}

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material given to this renderer, which other renderers may share. Changing it changes them all.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    // Replaces the material, dropping this renderer's own copy if it had one.
    void setSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own material: on the first call a copy of the shared one (a default white
    // material when there is none), owned by this renderer from then on. Changing it leaves the shared
    // material and every other renderer as they were.
    Material& material();
    bool hasOwnMaterial() const { return own_ != nullptr; }

    // What is drawn: the own copy if material() made one, else the shared material; may be null.
    const Material* drawnMaterial() const { return own_ ? own_.get() : shared_.get(); }

    // Whether it casts the key light's shadow; on by default. Walls round a room turn it off, so the
    // light falls in over them as through an open side.
    bool castsShadows() const { return castsShadows_; }
    void setCastsShadows(bool on) { castsShadows_ = on; }
    // A simpler mesh of the same shape to draw into the shadow map, where only the outline counts (a
    // surface split finely to catch light needs no splitting to cast); empty uses mesh().
    const std::shared_ptr<const Mesh>& shadowMesh() const { return shadowMesh_; }
    void setShadowMesh(std::shared_ptr<const Mesh> mesh) { shadowMesh_ = std::move(mesh); }

    // The mesh bounds moved into world space (a box round the transformed box); empty without a mesh.
    Bounds worldBounds() const;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    std::unique_ptr<Material> own_;
    bool castsShadows_ = true;
    std::shared_ptr<const Mesh> shadowMesh_;
};

}  // namespace engine
