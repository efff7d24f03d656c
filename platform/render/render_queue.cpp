/*
 * Gathers what one camera draws in a frame from the runtime's live meshes, sprites, particle
 * systems and lights. Opaque meshes go straight into the queue, while blended items from the three
 * drawable types are first paired with their scene order, merged into one list, and then sorted by
 * depth. Nothing is tested against the view here, so an item behind the camera stays in with a
 * negative depth. Lights are ranked and cut to the limits in LightSet. The queue keeps raw
 * pointers to materials, sprites and particle systems, so it must not outlive them.
 */
#include "platform/render/render_queue.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/runtime.hpp"

namespace engine {
namespace {

// Alpha is dropped, and the scale comes after the conversion because intensity is a factor on
// linear light.
Vec3 linearRgb(const Color& c, float scale = 1.0f) {
    const Color linear = c.linear();
    return Vec3(linear.r, linear.g, linear.b) * scale;
}

// The mean of the particle positions. It divides by the count, so the caller must check first that
// there is at least one particle, as build does.
Vec3 particleCentre(const ParticleSystem& system) {
    Vec3 sum(0.0f);
    for (const Particle& p : system.particles()) {
        sum += p.position;
    }
    return sum / static_cast<float>(system.particleCount());
}

// Where a component stands in scene order, to put the items of the type lists back in that order.
std::pair<std::uint64_t, std::uint32_t> sceneOrder(const Component& c) {
    return {c.gameObject().order(), c.slot()};
}

using Ordered = std::pair<std::pair<std::uint64_t, std::uint32_t>, DrawItem>;

// A renderer with no mesh, an empty mesh or no material adds nothing. Transparent meshes wait in
// the side list with their scene order, since sprites and particles have yet to be mixed in with
// them.
void addMesh(RenderQueue& queue, std::vector<Ordered>& transparent, const MeshRenderer& renderer,
             const Vec3& eye, const Vec3& forward) {
    const Material* material = renderer.drawnMaterial();
    if (!renderer.mesh() || renderer.mesh()->empty() || !material) {
        return;
    }
    DrawItem item;
    item.kind = DrawItem::Kind::Mesh;
    item.mesh = renderer.mesh();
    item.material = material;
    item.model = renderer.transform().localToWorldMatrix();
    // Measured along the view direction, not straight to the eye: with the eye at the origin
    // looking along +z, a centre at (3, 0, 4) has depth 4, not 5.
    item.depth = glm::dot(renderer.worldBounds().center - eye, forward);
    item.castsShadows = renderer.castsShadows();
    item.shadowMesh = renderer.shadowMesh() ? renderer.shadowMesh() : renderer.mesh();
    if (material->isTransparent()) {
        transparent.emplace_back(sceneOrder(renderer), std::move(item));
    } else {
        queue.opaque.push_back(std::move(item));
    }
}

}  // namespace

RenderQueue RenderQueue::build(const Runtime& runtime, const Camera& camera) {
    RenderQueue queue;
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    std::vector<std::pair<float, PointLightData>> points;
    std::vector<std::pair<float, DirectionalLightData>> directional;
    std::vector<Ordered> transparent;

    runtime.forEachLive<MeshRenderer>(
        [&](const MeshRenderer& mesh) { addMesh(queue, transparent, mesh, eye, forward); });
    runtime.forEachLive<SpriteRenderer>([&](const SpriteRenderer& sprite) {
        // A sprite without an image, or whose pixelsPerUnit is not positive, has size zero and is
        // skipped.
        if (sprite.sprite().size().x > 0.0f && sprite.sprite().size().y > 0.0f) {
            DrawItem item;
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = &sprite;
            item.model = sprite.transform().localToWorldMatrix();
            item.depth = glm::dot(sprite.transform().position() - eye, forward);
            transparent.emplace_back(sceneOrder(sprite), item);
        }
    });
    runtime.forEachLive<ParticleSystem>([&](const ParticleSystem& particles) {
        if (particles.particleCount() > 0) {
            DrawItem item;
            item.kind = DrawItem::Kind::Particles;
            item.particles = &particles;
            // The model matrix stays the identity, and the depth follows the particles themselves
            // rather than the object's transform.
            item.depth = glm::dot(particleCentre(particles) - eye, forward);
            transparent.emplace_back(sceneOrder(particles), item);
        }
    });
    runtime.forEachLive<Light>([&](const Light& light) {
        const Vec3 color = linearRgb(light.color(), light.intensity());
        if (light.type() == LightType::Directional) {
            directional.push_back(
                {light.intensity(),
                 {light.transform().forward(), color, light.shadows(), light.shadowStrength()}});
        } else {
            const Vec3 at = light.transform().position();
            // The sort key is the plain distance from the eye, so a light just behind the camera
            // still ranks as near.
            points.push_back({glm::length(at - eye), {at, color, light.range()}});
        }
    });
    // Scene order first, so that items of equal depth keep it through the stable sort below.
    std::sort(transparent.begin(), transparent.end(),
              [](const Ordered& a, const Ordered& b) { return a.first < b.first; });
    for (Ordered& entry : transparent) {
        queue.transparent.push_back(std::move(entry.second));
    }

    // Stable, so equal depths keep scene order and a frame draws the same as the last.
    std::stable_sort(queue.opaque.begin(), queue.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(queue.transparent.begin(), queue.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    // Ranked by intensity alone; a dark colour does not move a light down the list.
    std::stable_sort(directional.begin(), directional.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < directional.size() && i < LightSet::kMaxDirectional; ++i) {
        queue.lights.directional.push_back(directional[i].second);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < points.size() && i < LightSet::kMaxPoint; ++i) {
        queue.lights.point.push_back(points[i].second);
    }
    queue.lights.ambient = linearRgb(RenderSettings::read(runtime).ambientLight());
    return queue;
}

}  // namespace engine
