#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/color.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_sprite.hpp"

// The pieces the scene builders are made of: flat-coloured shapes on shared unit meshes, and UI
// elements laid out on the 1080 x 1920 reference canvas. Everything made here is a scene setting.
namespace game::kit {

// Unit meshes shared by every scene; size them with the object's scale.
std::shared_ptr<const engine::Mesh> BoxMesh();
std::shared_ptr<const engine::Mesh> SphereMesh();
// A sphere of few vertices, for the many small things (drops, berries) whose roundness a few pixels show.
std::shared_ptr<const engine::Mesh> BeadMesh();
// Radius 0.5, height 1.
std::shared_ptr<const engine::Mesh> CylinderMesh();
// Radius 0.5, height 2.
std::shared_ptr<const engine::Mesh> CapsuleMesh();
// Ring radius 0.5, tube radius 0.1.
std::shared_ptr<const engine::Mesh> TorusMesh();

// A rounded box of the given size with its faces tessellated every `cell` metres, shared by every call with
// the same numbers.
std::shared_ptr<const engine::Mesh> RoundedBoxMesh(engine::Vec3 size, float radius, float cell = 0.1f,
                                                   int bevelSegments = 3);

// The coarse copy `mesh` casts its shadow with, for shapes made with Shape (and the shapes here have theirs):
// in the shadow map only the outline counts. Both must live as long as the scene's shapes.
void SetShadowCopy(const engine::Mesh& mesh, std::shared_ptr<const engine::Mesh> copy);

std::shared_ptr<engine::Material> Flat(std::string name, engine::Color color);

// A pose relative to the parent: position, Euler degrees and scale.
struct Pose {
    engine::Vec3 position{0.0f};
    engine::Vec3 scale{1.0f};
    engine::Vec3 rotation{0.0f};
};

// An empty object at a pose.
engine::GameObject& Empty(engine::Scene& scene, std::string name, engine::Transform* parent, Pose pose = {});
// A drawn shape at a pose.
engine::GameObject& Shape(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<const engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, Pose pose);

// Furniture, walls and other solid blocks: a rounded box whose size is pose.scale, built at that size so
// its rounding and tessellation hold however big it is (the object keeps a scale of 1).
engine::GameObject& Block(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, Pose pose, float radius = 0.02f,
                          float cell = 0.1f);
// A round block (a jar, a knob, a table top): a cylinder of diameter pose.scale.x and height pose.scale.y
// with its rims rounded to edgeRadius, built at that size; a different pose.scale.z squeezes it to an
// oval.
engine::GameObject& Round(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, Pose pose, float edgeRadius = 0.01f);
std::shared_ptr<const engine::Mesh> RoundedCylinderMesh(float radius, float height, float edgeRadius);
// A wall's face towards +z, pose.scale.x wide and pose.scale.y high, tessellated every `cell` metres: only
// the side anyone sees is built (the object keeps a scale of 1). Walls and floors catch shadows but cast
// none: nothing stands behind them, and a shadow map filled with them would cost its every texel.
engine::GameObject& Panel(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, Pose pose, float cell = 0.15f);
// A floor's upper face, pose.scale.x wide and pose.scale.z deep, tessellated every `cell` metres.
engine::GameObject& Floor(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, Pose pose, float cell = 0.2f);
// A contact shadow under `target`, on the surface at world height surfaceHeight, made under `parent`
// (unturned; radius is in its units). standHeight is how high the target's position is above the surface
// while it stands there.
engine::GameObject& ContactShadowUnder(engine::Scene& scene, engine::GameObject& target,
                                       engine::Transform* parent, float radius, float surfaceHeight,
                                       float standHeight = 0.0f);

// Where a UI element sits in its parent: one anchor point, the element's pivot, its offset from the
// anchor and its size, in reference canvas units.
struct Box {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position{0.0f};
    engine::Vec2 size{100.0f};
    engine::Vec2 pivot{0.5f, 0.5f};
};

// A root-level canvas object (its parent, if any, must stay at the origin).
engine::GameObject& Canvas(engine::Scene& scene, std::string name, engine::Transform* parent, int sortOrder);
engine::RectTransform& Rect(engine::Scene& scene, std::string name, engine::Transform& parent, Box box);
// A picture: the sprite tinted by colour, or a solid colour with an empty sprite.
engine::UiImage& Image(engine::Scene& scene, std::string name, engine::Transform& parent, Box box,
                       engine::UiSprite sprite, engine::Color color = engine::Color::white);
engine::Text& Label(engine::Scene& scene, std::string name, engine::Transform& parent, Box box,
                    std::string text, float fontSize, engine::Color color, bool bold = false);
// A rounded button with a centred label; onClick may be empty for buttons bound later.
engine::Button& PushButton(engine::Scene& scene, std::string name, engine::Transform& parent, Box box,
                           std::string label, engine::Color color, std::function<void()> onClick);

// The part at path under root (names joined by "/"), which an earlier part of the scene made. Parts that do
// not meet are a fault in the scene's build: a debug build (and so every test) stops here; a release build
// logs an error naming the path and goes on with root.
engine::Transform& MustFind(engine::Transform& root, std::string_view path);

}  // namespace game::kit
