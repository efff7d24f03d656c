/*
 * Builds the solid shapes and UI elements that scenes are put together from. Solid shapes pass
 * through Shape, which has Empty create and pose the object and then adds the renderer; Block,
 * Round, Panel and Floor first turn the pose's scale into a mesh of that size. Sized meshes are
 * kept in static maps, so equal requests share one mesh for the rest of the run. Another map links
 * meshes to their coarse shadow copies and must be filled before Shape looks there. On the UI
 * side, Image and Label add a component to what Rect lays out, and PushButton combines them.
 */
#include "scenes/scene_kit.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <tuple>

#include "art/ui_art.hpp"
#include "platform/core/log.hpp"
#include "platform/render/contact_shadow.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/ui/canvas.hpp"

namespace game::kit {
namespace {

std::shared_ptr<const engine::Mesh> shared(engine::Mesh mesh) {
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

std::shared_ptr<const engine::Mesh> GridMesh(engine::Vec2 size, float cell) {
    // The key is the exact float values, so sizes that differ by a rounding error get separate
    // meshes. Looking up a new key inserts a null pointer, which is what marks the mesh as still
    // to be built.
    static std::map<std::tuple<float, float, float>, std::shared_ptr<const engine::Mesh>> made;
    auto& mesh = made[{size.x, size.y, cell}];
    if (!mesh) {
        mesh = shared(engine::gridMesh(size, cell));
    }
    return mesh;
}

// The coarse copies that meshes cast their shadows with.
std::map<const engine::Mesh*, std::shared_ptr<const engine::Mesh>>& shadowCopies() {
    // The key is a bare address and does not keep its mesh alive; only the copy is owned here.
    static std::map<const engine::Mesh*, std::shared_ptr<const engine::Mesh>> copies;
    return copies;
}

// Hands the same mesh back, so that a static initialiser can build it and register its copy in one
// expression. The mesh must not be null.
std::shared_ptr<const engine::Mesh> withShadowCopy(std::shared_ptr<const engine::Mesh> mesh,
                                                   engine::Mesh copy) {
    SetShadowCopy(*mesh, shared(std::move(copy)));
    return mesh;
}

// Walls and floors: they catch the shadows of what stands before them and cast none.
engine::GameObject& surface(engine::GameObject& object) {
    // The renderer is used without a test, so the object has to come from Shape or otherwise have
    // a MeshRenderer.
    object.getComponent<engine::MeshRenderer>()->setCastsShadows(false);
    return object;
}

}  // namespace

std::shared_ptr<const engine::Mesh> BoxMesh() {
    static const auto mesh = shared(engine::boxMesh());
    return mesh;
}

std::shared_ptr<const engine::Mesh> SphereMesh() {
    // Both spheres have radius 0.5, so the shadow keeps the drawn size and only its outline is
    // coarser. The static runs this once, which also registers the copy once.
    static const auto mesh =
        withShadowCopy(shared(engine::sphereMesh(0.5f, 18, 12)), engine::sphereMesh(0.5f, 8, 6));
    return mesh;
}

std::shared_ptr<const engine::Mesh> BeadMesh() {
    // No shadow copy is registered for this one, as the mesh is already coarse; Shape then leaves
    // the renderer's shadow mesh unset.
    static const auto mesh = shared(engine::sphereMesh(0.5f, 10, 7));
    return mesh;
}

std::shared_ptr<const engine::Mesh> CylinderMesh() {
    static const auto mesh =
        withShadowCopy(shared(engine::cylinderMesh(0.5f, 1.0f, 20)), engine::cylinderMesh(0.5f, 1.0f, 8));
    return mesh;
}

std::shared_ptr<const engine::Mesh> CapsuleMesh() {
    static const auto mesh = withShadowCopy(shared(engine::capsuleMesh(0.5f, 2.0f, 16, 10)),
                                            engine::capsuleMesh(0.5f, 2.0f, 8, 4));
    return mesh;
}

std::shared_ptr<const engine::Mesh> TorusMesh() {
    static const auto mesh =
        withShadowCopy(shared(engine::torusMesh(0.5f, 0.1f, 28, 8)), engine::torusMesh(0.5f, 0.1f, 12, 4));
    return mesh;
}

void SetShadowCopy(const engine::Mesh& mesh, std::shared_ptr<const engine::Mesh> copy) {
    // A second call for the same mesh replaces the copy for shapes made afterwards. Shape looks
    // here once, at creation, so shapes that already exist keep what they were given.
    shadowCopies()[&mesh] = std::move(copy);
}

std::shared_ptr<const engine::Mesh> RoundedBoxMesh(engine::Vec3 size, float radius, float cell,
                                                   int bevelSegments) {
    static std::map<std::tuple<float, float, float, float, float, int>, std::shared_ptr<const engine::Mesh>>
        made;
    auto& mesh = made[{size.x, size.y, size.z, radius, cell, bevelSegments}];
    if (!mesh) {
        mesh = shared(engine::roundedBoxMesh(size, radius, cell, bevelSegments));
    }
    return mesh;
}

engine::GameObject& Panel(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, Pose pose, float cell) {
    // The size goes into the grid instead of the object's scale, so cells stay `cell` wide on any
    // wall: a scale of {3, 2.5, 1} gives a 3 by 2.5 grid on an object of scale 1. The z value is
    // not used.
    const engine::Vec3 size = pose.scale;
    pose.scale = engine::Vec3(1.0f);
    // The grid faces up; a quarter turn about x first stands it up facing +z, its depth becoming its
    // height.
    pose.rotation =
        engine::quatToEuler(engine::eulerToQuat(pose.rotation) * engine::eulerToQuat({90.0f, 0.0f, 0.0f}));
    return surface(
        Shape(scene, std::move(name), parent, GridMesh({size.x, size.y}, cell), std::move(material), pose));
}

std::shared_ptr<engine::Material> Flat(std::string name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::move(name);
    material->color = color;
    return material;
}

engine::GameObject& Empty(engine::Scene& scene, std::string name, engine::Transform* parent, Pose pose) {
    engine::GameObject& object = scene.createObject(std::move(name), parent);
    object.transform().setLocalPosition(pose.position);
    object.transform().setLocalEulerAngles(pose.rotation);
    object.transform().setLocalScale(pose.scale);
    return object;
}

engine::GameObject& Shape(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<const engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, Pose pose) {
    engine::GameObject& object = Empty(scene, std::move(name), parent, pose);
    // The lookup has to come before the mesh pointer is moved into the renderer, as the pointer is
    // empty after that. A null mesh takes the end iterator and so gets no shadow mesh.
    const auto copy = mesh ? shadowCopies().find(mesh.get()) : shadowCopies().end();
    auto& renderer = object.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    if (copy != shadowCopies().end()) {
        renderer.setShadowMesh(copy->second);
    }
    return object;
}

// Draws one rounded box and casts the shadow of another. For a scale of {2, 0.5, 1} and radius
// 0.02, the drawn box has 2 bevel steps, while the shadow box has 1 and a cell of 2, the longest
// side. RoundedBoxMesh registers no shadow copy, so the renderer is given it directly here.
engine::GameObject& Block(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, Pose pose, float radius, float cell) {
    const engine::Vec3 size = pose.scale;
    pose.scale = engine::Vec3(1.0f);
    // A small rounding shows no facets in a step or two.
    const int bevel = radius < 0.01f ? 1 : radius < 0.03f ? 2 : 3;
    engine::GameObject& block = Shape(scene, std::move(name), parent,
                                      RoundedBoxMesh(size, radius, cell, bevel), std::move(material), pose);
    // Its shadow needs the outline only: the same box in as few pieces as make it.
    block.getComponent<engine::MeshRenderer>()->setShadowMesh(
        RoundedBoxMesh(size, radius, std::max({size.x, size.y, size.z}), 1));
    return block;
}

std::shared_ptr<const engine::Mesh> RoundedCylinderMesh(float radius, float height, float edgeRadius) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<const engine::Mesh>> made;
    auto& mesh = made[{radius, height, edgeRadius}];
    if (!mesh) {
        // Small round things show no facets with fewer sides.
        const int segments = radius < 0.02f ? 12 : radius < 0.06f ? 20 : 32;
        // A radius of 0.05 with an edge radius of 0.01 gives 20 sides and 3 rounding steps,
        // because both comparisons are strict. The shadow copy keeps the same measures with 8
        // sides and 1 step, and is registered only when the mesh is first built.
        mesh = withShadowCopy(shared(engine::roundedCylinderMesh(radius, height, edgeRadius, segments,
                                                                 edgeRadius < 0.01f ? 2 : 3)),
                              engine::roundedCylinderMesh(radius, height, edgeRadius, 8, 1));
    }
    return mesh;
}

engine::GameObject& Round(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, Pose pose, float edgeRadius) {
    const engine::Vec3 size = pose.scale;
    // The mesh is round with diameter size.x, and only the object's z scale makes it oval: {0.4,
    // 0.1, 0.2} gives radius 0.2, height 0.1 and a z scale of 0.5. size.x must not be zero, since
    // it divides.
    pose.scale = {1.0f, 1.0f, size.z / size.x};
    return Shape(scene, std::move(name), parent, RoundedCylinderMesh(size.x * 0.5f, size.y, edgeRadius),
                 std::move(material), pose);
}

engine::GameObject& Floor(engine::Scene& scene, std::string name, engine::Transform* parent,
                          std::shared_ptr<engine::Material> material, Pose pose, float cell) {
    // The grid already faces up, so unlike Panel this needs no turn; pose.scale.y is dropped.
    const engine::Vec2 size(pose.scale.x, pose.scale.z);
    pose.scale = engine::Vec3(1.0f);
    return surface(Shape(scene, std::move(name), parent, GridMesh(size, cell), std::move(material), pose));
}

engine::GameObject& ContactShadowUnder(engine::Scene& scene, engine::GameObject& target,
                                       engine::Transform* parent, float radius, float surfaceHeight,
                                       float standHeight) {
    auto& shadow = scene.createObject(target.name() + "Shadow", parent).addComponent<engine::ContactShadow>();
    // The shadow is tied to its target by this field, not by parenting, so `parent` can be a
    // different branch of the scene.
    shadow.target = target;
    shadow.radius = radius;
    shadow.surfaceHeight = surfaceHeight;
    shadow.standHeight = standHeight;
    return shadow.gameObject();
}

engine::GameObject& Canvas(engine::Scene& scene, std::string name, engine::Transform* parent, int sortOrder) {
    engine::GameObject& object = scene.createObject(std::move(name), parent);
    auto& canvas = object.addComponent<engine::Canvas>();
    canvas.setSortOrder(sortOrder);
    // The layouts are portrait; in a landscape window the whole of them stays on screen.
    canvas.setScaleMode(engine::Canvas::ScaleMode::Expand);
    return object;
}

engine::RectTransform& Rect(engine::Scene& scene, std::string name, engine::Transform& parent, Box box) {
    engine::GameObject& object = scene.createObject(std::move(name), &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    // With both anchors at one point, the size delta is the element's whole size and does not
    // change with the parent's.
    rect.setAnchors(box.anchor, box.anchor);
    rect.setPivot(box.pivot);
    rect.setSizeDelta(box.size);
    rect.setAnchoredPosition(box.position);
    return rect;
}

engine::UiImage& Image(engine::Scene& scene, std::string name, engine::Transform& parent, Box box,
                       engine::UiSprite sprite, engine::Color color) {
    auto& image = Rect(scene, std::move(name), parent, box).gameObject().addComponent<engine::UiImage>();
    image.setSprite(std::move(sprite));
    image.setColor(color);
    return image;
}

engine::Text& Label(engine::Scene& scene, std::string name, engine::Transform& parent, Box box,
                    std::string text, float fontSize, engine::Color color, bool bold) {
    auto& label = Rect(scene, std::move(name), parent, box).gameObject().addComponent<engine::Text>();
    label.setText(std::move(text));
    label.setFontSize(fontSize);
    label.setColor(color);
    label.setBold(bold);
    // Labels never hide what is under them from the pointer.
    label.setRaycastTarget(false);
    return label;
}

engine::Button& PushButton(engine::Scene& scene, std::string name, engine::Transform& parent, Box box,
                           std::string label, engine::Color color, std::function<void()> onClick) {
    // The face image is the button's own object and takes `name`. Its measures follow the height:
    // a box 100 high gets corners of 30 and a label font of 38.
    engine::UiImage& face =
        Image(scene, std::move(name), parent, box, art::RoundedPanel(box.size, box.size.y * 0.3f), color);
    auto& button = face.gameObject().addComponent<engine::Button>();
    // An empty function is not added as a listener, so a press cannot call it.
    if (onClick) {
        button.addListener(std::move(onClick));
    }
    Label(scene, "Label", face.transform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, box.size}, std::move(label),
          box.size.y * 0.38f, engine::Color::white, true);
    return button;
}

engine::Transform& MustFind(engine::Transform& root, std::string_view path) {
    engine::Transform* found = root.find(path);
    if (!found) {
        // Logged before the assert, so that the path is already reported when a debug build stops.
        engine::Log::error("Scene: no " + std::string(path) + " under " + root.gameObject().name() +
                           "; the part that makes it must be built first");
        assert(found && "a scene part was not where the next part looks for it");
        return root;
    }
    return *found;
}

}  // namespace game::kit
