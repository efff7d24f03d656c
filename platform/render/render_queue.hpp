#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace engine {

class Runtime;
class Camera;
class SpriteRenderer;
class ParticleSystem;

// One thing to draw this frame. Pointers are valid for the frame the queue was built in only.
struct DrawItem {
    enum class Kind { Mesh, Sprite, Particles };
    Kind kind = Kind::Mesh;
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
    Mat4 model{1.0f};
    // Distance in front of the camera along its forward, of the item's centre.
    float depth = 0.0f;
    // Meshes only: whether it casts the key light's shadow, and the mesh that casts it.
    bool castsShadows = true;
    std::shared_ptr<const Mesh> shadowMesh;
};

struct DirectionalLightData {
    // The way the light travels, unit length.
    Vec3 direction{0.0f, -1.0f, 0.0f};
    // Colour times intensity, in linear light.
    Vec3 color{0.0f};
    bool shadows = false;
    float shadowStrength = 1.0f;
};

struct PointLightData {
    Vec3 position{0.0f};
    // Colour times intensity, in linear light.
    Vec3 color{0.0f};
    float range = 1.0f;
};

struct LightSet {
    static constexpr int kMaxDirectional = 2;
    static constexpr int kMaxPoint = 4;
    // Linear light.
    Vec3 ambient{0.0f};
    std::vector<DirectionalLightData> directional;
    std::vector<PointLightData> point;
};

// What a camera sees this frame, in drawing order: opaque meshes front to back (cheap for the depth
// test), then transparent meshes, sprites and particle effects back to front so blending comes out right.
// Only enabled components on active objects are taken, and only meshes with a mesh and a material.
struct RenderQueue {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    // The two brightest directional lights and the four point lights nearest the camera.
    LightSet lights;

    static RenderQueue build(const Runtime& runtime, const Camera& camera);
};

}  // namespace engine
