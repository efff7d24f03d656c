#include "scenes/tableware.hpp"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/render/mesh_shapes.hpp"
#include "scenes/scene_kit.hpp"

namespace game::tableware {
namespace {

using engine::Vec2;

using MeshKey = std::pair<float, float>;

std::shared_ptr<const engine::Mesh> cached(std::map<MeshKey, std::shared_ptr<const engine::Mesh>>& made,
                                           MeshKey key, const std::vector<Vec2>& profile) {
    auto& mesh = made[key];
    if (!mesh) {
        mesh = std::make_shared<const engine::Mesh>(engine::latheMesh(profile, 28));
        kit::SetShadowCopy(*mesh, std::make_shared<const engine::Mesh>(engine::latheMesh(profile, 10)));
    }
    return mesh;
}

// Points round a quarter or more of a circle, from one angle to another in degrees.
void arc(std::vector<Vec2>& profile, Vec2 centre, float radius, float fromDegrees, float toDegrees,
         int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float angle = glm::radians(fromDegrees + (toDegrees - fromDegrees) * k / steps);
        profile.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
}

}  // namespace

std::shared_ptr<const engine::Mesh> PlateMesh(float radius) {
    static std::map<MeshKey, std::shared_ptr<const engine::Mesh>> made;
    const float r = radius;
    // Under the plate from the middle out, down to the foot ring, out and up the underside to the rim,
    // round the rim and back down into the well.
    std::vector<Vec2> profile{{0.0f, 0.012f * r},     {0.3f * r, 0.012f * r}, {0.5f * r, 0.01f * r},
                              {0.52f * r, 0.0f},      {0.58f * r, 0.0f},      {0.6f * r, 0.012f * r},
                              {0.8f * r, 0.045f * r}, {0.95f * r, 0.08f * r}};
    arc(profile, {0.965f * r, 0.095f * r}, 0.035f * r, -60.0f, 160.0f, 5);
    profile.insert(profile.end(), {{0.8f * r, 0.085f * r},
                                   {0.64f * r, 0.05f * r},
                                   {0.58f * r, 0.04f * r},
                                   {0.3f * r, 0.036f * r},
                                   {0.0f, 0.036f * r}});
    return cached(made, {radius, 0.0f}, profile);
}

std::shared_ptr<const engine::Mesh> SqueezeBottleMesh(float radius, float height) {
    static std::map<MeshKey, std::shared_ptr<const engine::Mesh>> made;
    const float r = radius;
    const float h = height * 0.5f;
    const float foot = 0.25f * r;
    std::vector<Vec2> profile{{0.0f, -h}, {0.5f * (r - foot), -h}};
    arc(profile, {r - foot, -h + foot}, foot, -90.0f, 0.0f, 3);
    profile.push_back({r, 0.0f});
    // The shoulder: a squashed round easing into the neck.
    for (int k = 0; k <= 5; ++k) {
        const float angle = glm::radians(70.0f * k / 5.0f);
        profile.push_back({r * std::cos(angle), h + 0.6f * r * std::sin(angle)});
    }
    profile.insert(profile.end(), {{0.3f * r, h + 0.6f * r}, {0.0f, h + 0.6f * r}});
    return cached(made, {radius, height}, profile);
}

std::shared_ptr<const engine::Mesh> NozzleMesh(float radius, float height) {
    static std::map<MeshKey, std::shared_ptr<const engine::Mesh>> made;
    const float h = height * 0.5f;
    return cached(
        made, {radius, height},
        {{0.0f, -h}, {radius, -h}, {radius, -h}, {radius * 0.35f, h}, {radius * 0.35f, h}, {0.0f, h}});
}

std::shared_ptr<const engine::Mesh> LampShadeMesh(float radius, float height) {
    static std::map<MeshKey, std::shared_ptr<const engine::Mesh>> made;
    // Across the underside to the rim (a crease there), then up over the dome to the top.
    std::vector<Vec2> profile{{0.0f, -height}, {radius, -height}, {radius, -height}};
    for (int k = 5; k >= 0; --k) {
        const float t = k / 6.0f;
        profile.push_back({radius * (0.18f + 0.82f * t * t), -height * t});
    }
    profile.push_back({0.0f, 0.0f});
    return cached(made, {radius, height}, profile);
}

std::shared_ptr<const engine::Mesh> PanMesh(float radius, float depth) {
    static std::map<MeshKey, std::shared_ptr<const engine::Mesh>> made;
    const float r = radius;
    const float wall = 0.04f * r;
    std::vector<Vec2> profile{{0.0f, 0.0f}, {0.5f * r, 0.0f}, {0.8f * r, 0.0f}};
    arc(profile, {0.8f * r, 0.12f * r}, 0.12f * r, -90.0f, -20.0f, 3);
    profile.push_back({r - wall * 0.5f, depth - wall * 0.5f});
    // The rolled lip, then down the inside to the cooking surface.
    arc(profile, {r - wall * 0.5f, depth}, wall * 0.5f, -60.0f, 180.0f, 4);
    arc(profile, {0.8f * r, 0.12f * r}, 0.12f * r - wall, -20.0f, -90.0f, 3);
    profile.insert(profile.end(), {{0.5f * r, wall}, {0.25f * r, wall}, {0.0f, wall}});
    return cached(made, {radius, depth}, profile);
}

std::shared_ptr<const engine::Mesh> PancakeMesh(float radius, float thickness) {
    static std::map<MeshKey, std::shared_ptr<const engine::Mesh>> made;
    const float h = thickness * 0.5f;
    const float edge = std::min(h, radius * 0.5f);
    std::vector<Vec2> profile;
    for (int i = 0; i <= 4; ++i) {
        profile.push_back({(radius - edge) * i / 4.0f, -h});
    }
    arc(profile, {radius - edge, 0.0f}, edge, -90.0f, 90.0f, 6);
    // A slight dome on top, as batter rises in the middle.
    for (int i = 3; i >= 0; --i) {
        const float t = i / 4.0f;
        profile.push_back({(radius - edge) * t, h + 0.15f * thickness * (1.0f - t * t)});
    }
    return cached(made, {radius, thickness}, profile);
}

}  // namespace game::tableware
