#include "platform/render/render_queue.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/runtime.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace engine {
namespace {

Vec3 linearRgb(const Color& c, float scale = 1.0f) {
    const Color linear = c.linear();
    return Vec3(linear.r, linear.g, linear.b) * scale;
}

Vec3 particleCentre(const ParticleSystem& system) {
    Vec3 sum(0.0f);
    for (const Particle& p : system.particles()) {
        sum += p.position;
    }
    return sum / static_cast<float>(system.particleCount());
}

void addMesh(RenderQueue& queue, const MeshRenderer& renderer, const Vec3& eye, const Vec3& forward) {
    const Material* material = renderer.drawnMaterial();
    if (!renderer.mesh() || renderer.mesh()->empty() || !material) {
        return;
    }
    DrawItem item;
    item.kind = DrawItem::Kind::Mesh;
    item.mesh = renderer.mesh();
    item.material = material;
    item.model = renderer.transform().localToWorldMatrix();
    item.depth = glm::dot(renderer.worldBounds().center - eye, forward);
    item.castsShadows = renderer.castsShadows();
    item.shadowMesh = renderer.shadowMesh() ? renderer.shadowMesh() : renderer.mesh();
    (material->isTransparent() ? queue.transparent : queue.opaque).push_back(std::move(item));
}

}  // namespace

RenderQueue RenderQueue::build(const Runtime& runtime, const Camera& camera) {
    RenderQueue queue;
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    std::vector<std::pair<float, PointLightData>> points;
    std::vector<std::pair<float, DirectionalLightData>> directional;

    runtime.forEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        for (const auto& component : object.components()) {
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
                addMesh(queue, *mesh, eye, forward);
            } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
                if (sprite->sprite().size().x > 0.0f && sprite->sprite().size().y > 0.0f) {
                    DrawItem item;
                    item.kind = DrawItem::Kind::Sprite;
                    item.sprite = sprite;
                    item.model = object.transform().localToWorldMatrix();
                    item.depth = glm::dot(object.transform().position() - eye, forward);
                    queue.transparent.push_back(item);
                }
            } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
                if (particles->particleCount() > 0) {
                    DrawItem item;
                    item.kind = DrawItem::Kind::Particles;
                    item.particles = particles;
                    item.depth = glm::dot(particleCentre(*particles) - eye, forward);
                    queue.transparent.push_back(item);
                }
            } else if (const auto* light = dynamic_cast<const Light*>(component.get())) {
                const Vec3 color = linearRgb(light->color(), light->intensity());
                if (light->type() == LightType::Directional) {
                    directional.push_back(
                        {light->intensity(),
                         {light->transform().forward(), color, light->shadows(), light->shadowStrength()}});
                } else {
                    const Vec3 at = light->transform().position();
                    points.push_back({glm::length(at - eye), {at, color, light->range()}});
                }
            }
        }
    });

    // Stable, so equal depths keep scene order and a frame draws the same as the last.
    std::stable_sort(queue.opaque.begin(), queue.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(queue.transparent.begin(), queue.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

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
