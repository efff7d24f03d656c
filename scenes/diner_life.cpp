/*
 * Dresses an already built kitchen scene with variety and small movement: gaits and hats for the
 * customers, loads and stickers for the passing cars, and a pinwheel, a bee and a duck pond.
 * BuildDinerLife runs the steps in turn, and they share nothing but Parts, which supplies the
 * customers, the level and the scene they add to. The customer and car steps hand lists of choices
 * to random-pick helpers rather than choosing here. Car dressing is deferred: varyCars wraps the
 * build functions of the pool's templates, so it has to run before the pool makes its cars. A
 * missing pool or street logs a warning and skips that step alone.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "art/order_art.hpp"
#include "art/ui_art.hpp"
#include "platform/core/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/polygon_shapes.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "presentation/object_pooler.hpp"
#include "presentation/spin_animation.hpp"
#include "scenes/customer_figure.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/presentation_placement.hpp"
#include "scenes/scene_kit.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

// Merges the parts into one mesh, each under its own matrix, so a hat or a load made of several
// shapes is a single object with a single material. The mesh comes back shared and const because
// many figures hold the same one.
std::shared_ptr<const Mesh> baked(std::initializer_list<std::pair<Mesh, Mat4>> parts) {
    Mesh mesh;
    for (const auto& [part, placed] : parts) {
        mesh.append(part, placed);
    }
    return std::make_shared<const Mesh>(std::move(mesh));
}

Mat4 at(Vec3 position, Vec3 scale = Vec3(1.0f)) {
    return glm::scale(glm::translate(Mat4(1.0f), position), scale);
}

// Hats in the head's own units (radius 0.5, +z the face).
std::vector<std::shared_ptr<const Mesh>> hats() {
    // The crowns are scaled slightly wider than the head so it does not poke through: the cap's
    // reaches 0.5 * 1.08 = 0.54 sideways against the head's 0.5.
    return {
        // A cap: a crown and a peak over the face.
        baked({{engine::sphereMesh(0.5f, 20, 12), at({0.0f, 0.3f, -0.03f}, {1.08f, 0.62f, 1.08f})},
               {engine::cylinderMesh(0.5f, 1.0f, 20), at({0.0f, 0.2f, 0.45f}, {0.8f, 0.04f, 0.5f})}}),
        // A woolly hat with a bobble.
        baked({{engine::sphereMesh(0.5f, 20, 12), at({0.0f, 0.3f, -0.02f}, {1.1f, 0.75f, 1.1f})},
               {engine::sphereMesh(0.5f, 12, 8), at({0.0f, 0.72f, 0.0f}, Vec3(0.25f))}}),
        // A bowler: a round crown on a brim.
        baked({{engine::cylinderMesh(0.5f, 1.0f, 24), at({0.0f, 0.32f, 0.0f}, {1.5f, 0.04f, 1.5f})},
               {engine::sphereMesh(0.5f, 20, 12), at({0.0f, 0.48f, 0.0f}, {0.95f, 0.7f, 0.95f})}}),
        // A headband.
        baked({{engine::torusMesh(0.5f, 0.08f, 28, 8), at({0.0f, 0.3f, 0.0f}, {1.05f, 1.0f, 1.05f})}}),
    };
}

// Every figure walks its own way, and all but the VIP (who has a crown) wear one of the hats.
void varyCustomers(Parts& parts) {
    // The entries share the name "Walk" and differ in the numbers of their cycle, so whichever
    // controller a figure gets, its walk goes by the same name.
    const std::vector<AnimatorController> gaits{
        {"Stroll", {{"Walk", WalkCycle({1.8f, 0.04f, 7.0f})}}},
        {"Brisk", {{"Walk", WalkCycle({2.6f, 0.05f, 3.0f})}}},
        {"Bouncy", {{"Walk", WalkCycle({2.2f, 0.08f, 5.0f})}}},
    };
    const std::vector<std::shared_ptr<engine::Material>> colours{
        kit::Flat("HatRed", Color::hex(0xD9383A)), kit::Flat("HatBlue", Color::hex(0x3D6FD1)),
        kit::Flat("HatGreen", Color::hex(0x4F9D4A)), kit::Flat("HatCream", Color::hex(0xF2E6CF))};
    // Baked once, before the loop, so the customers share these meshes instead of each baking its
    // own set.
    const auto hatMeshes = hats();
    for (const auto& customer : parts.customers.Customers) {
        if (!customer) {
            continue;
        }
        // Comes before the head and VIP checks, so a figure that ends up without a hat still gets
        // its own gait.
        addRandomAnimation(*customer, gaits);
        engine::Transform* head = customer->transform().find("Body/Head");
        if (!head || customer->compareTag(CustomersManager::kVipTag)) {
            continue;
        }
        // The first mesh and colour are just a start; the two calls below get the full lists. The
        // hat hangs under the head so it follows its movement, and needs no placement because the
        // hat meshes already carry their offsets.
        engine::GameObject& hat =
            kit::Shape(parts.scene, "Hat", head, hatMeshes.front(), colours.front(), {});
        addRandomMesh(hat, hatMeshes);
        addRandomMaterial(hat, colours);
    }
}

// What each car of the street carries on top of its own build: a load on the roof, picked once, and
// stickers on its sides, picked anew each time the car comes round.
struct CarVariety {
    // This list and the two below must each hold at least one entry, because dress takes front()
    // of all three.
    std::vector<std::shared_ptr<const Mesh>> loads;
    std::vector<std::shared_ptr<engine::Material>> loadColours;
    std::vector<engine::Sprite> stickers;

    // Measures the car by the mesh of its Body child and leaves a car without one plain. The
    // bounds are the mesh's own but are used in the car's space, so the fit holds for a Body with
    // no offset or scale of its own.
    void dress(engine::GameObject& car) const {
        engine::Transform* body = car.transform().find("Body");
        auto* renderer = body ? body->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer || !renderer->mesh()) {
            return;
        }
        engine::Scene& scene = car.scene();
        const engine::Bounds box = renderer->mesh()->bounds();
        engine::GameObject& load = kit::Shape(scene, "RoofLoad", &car.transform(), loads.front(),
                                              loadColours.front(), {{0.0f, box.max().y, 0.0f}});
        addRandomMesh(load, loads);
        addRandomMaterial(load, loadColours);
        // With a half width of 0.8 the stickers land at x -0.81 and 0.81, each turned to face
        // outwards. The extra 0.01 keeps them from lying in the same plane as the body's side.
        // Both sides use max().x, so the body is taken to be symmetric.
        for (const float side : {-1.0f, 1.0f}) {
            engine::GameObject& sticker = kit::Empty(
                scene, "Sticker", &car.transform(),
                {{side * (box.max().x + 0.01f), box.center.y, 0.0f}, Vec3(1.0f), {0.0f, side * 90.0f, 0.0f}});
            sticker.addComponent<engine::SpriteRenderer>(stickers.front());
            addRandomSprite(sticker, stickers);
        }
    }
};

// The street's pool makes its cars when the scene's hooks run, so its templates can still be dressed.
void varyCars(Parts& parts) {
    engine::GameObject* pool = parts.scene.find("CarPool", true);
    ObjectPooler* pooler = pool ? pool->getComponent<ObjectPooler>() : nullptr;
    if (!pooler) {
        engine::Log::warning("Kitchen scene: no CarPool, so the cars all look alike");
        return;
    }
    // Shared because the build functions below outlive this call. The box loads are raised by half
    // their height, 0.3 by 0.15 and 0.22 by 0.11, so they rest on y 0, which dress sets at the
    // roof.
    auto variety = std::make_shared<const CarVariety>(CarVariety{
        {baked({{engine::boxMesh({1.1f, 0.3f, 1.4f}), at({0.0f, 0.15f, 0.0f})}}),
         baked({{engine::capsuleMesh(0.2f, 2.4f, 12, 6),
                 at({0.0f, 0.08f, 0.0f}, {1.3f, 0.25f, 1.0f}) *
                     glm::mat4_cast(engine::angleAxis(90, engine::kRight))}}),
         baked({{engine::boxMesh({0.9f, 0.22f, 0.3f}), at({0.0f, 0.11f, 0.0f})}})},
        {kit::Flat("RoofBox", Color::hex(0x2B2B33)), kit::Flat("Surfboard", Color::hex(0x3DC1D3)),
         kit::Flat("RoofSign", Color::hex(0xFFD23F))},
        {engine::Sprite::of(art::Star().image, 256.0f), engine::Sprite::of(art::Heart().image, 256.0f),
         engine::Sprite::of(art::Coin().image, 256.0f),
         engine::Sprite::of(art::ToppingIcon(0).image, 256.0f)}});
    for (Pool& kind : pooler->Pools) {
        // The capture copies the old build before the assignment replaces it, so the new function
        // calls the old one and not itself. The old build runs first because dress needs the Body
        // it makes.
        kind.Template.build = [build = kind.Template.build, variety](engine::GameObject& car) {
            if (build) {
                build(car);
            }
            variety->dress(car);
        };
    }
}

// A pinwheel on a stick among the balloons by the door, swinging round and back.
void addPinwheel(Parts& parts) {
    engine::Transform* room = parts.level.environment ? &parts.level.environment->transform() : nullptr;
    engine::Scene& scene = parts.scene;
    const Vec3 stickAt{1.95f, -0.55f, -5.05f};
    kit::Shape(scene, "PinwheelStick", room, kit::CylinderMesh(),
               kit::Flat("PinwheelStick", Color::hex(0xF2F2F2)), {stickAt, {0.02f, 0.9f, 0.02f}});
    // The hub sits 0.03 in front of the stick, so the blades turn before it and not through it.
    engine::GameObject& wheel = kit::Empty(scene, "Pinwheel", room, {stickAt + Vec3(0.0f, 0.47f, 0.03f)});
    const std::array<Color, 4> blades{Color::hex(0xFF4D6D), Color::hex(0xFFD23F), Color::hex(0x4DA3FF),
                                      Color::hex(0x6CCB5F)};
    // Each arm is an empty turned about the hub by 0, 90, 180 or 270 degrees. The blade, 0.14 long
    // and moved out by 0.07, starts at the hub; turning the blade itself would spin it about its
    // own middle.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& arm = kit::Empty(scene, "PinwheelArm", &wheel.transform(),
                                             {Vec3(0.0f), Vec3(1.0f), {0.0f, 0.0f, 90.0f * i}});
        kit::Shape(scene, "Blade", &arm.transform(), kit::BoxMesh(), kit::Flat("PinwheelBlade", blades[i]),
                   {{0.0f, 0.07f, 0.0f}, {0.06f, 0.14f, 0.01f}, {0.0f, 0.0f, 20.0f}});
    }
    wheel.addComponent<SpinAnimation>().ItemToSpin = wheel;
}

// A bee that circles the balloons.
void addBee(Parts& parts) {
    engine::Transform* room = parts.level.environment ? &parts.level.environment->transform() : nullptr;
    engine::Scene& scene = parts.scene;
    // An empty that marks the point to circle. The bee hangs under the room, not under this, and
    // starts 0.38 to the side and 0.1 above it.
    engine::GameObject& centre = kit::Empty(scene, "BalloonBunch", room, {{2.33f, -0.05f, -5.02f}});
    engine::GameObject& bee =
        kit::Shape(scene, "Bee", room, kit::SphereMesh(), kit::Flat("Bee", Color::hex(0xFFC21A)),
                   {{2.33f + 0.38f, 0.05f, -5.02f}, {0.05f, 0.04f, 0.07f}});
    // Sizes here are fractions of the bee's own scale: 1.02 lifts the stripe just outside the
    // body, and 0.3 in z narrows it to a band.
    kit::Shape(scene, "BeeStripe", &bee.transform(), kit::SphereMesh(),
               kit::Flat("BeeStripe", Color::hex(0x2B2B33)), {Vec3(0.0f), {1.02f, 1.02f, 0.3f}});
    for (const float side : {-1.0f, 1.0f}) {
        kit::Shape(scene, "BeeWing", &bee.transform(), kit::SphereMesh(),
                   kit::Flat("BeeWing", Color::white.withAlpha(0.7f)),
                   {{side * 0.5f, 0.6f, 0.0f}, {0.7f, 0.2f, 0.5f}});
    }
    addOrbit(bee, centre, 2.0f);
}

// A pond with a rubber duck on the near sidewalk, seen through the left window.
void addStreetPond(Parts& parts) {
    engine::Transform* street = parts.scene1.find("Street");
    if (!street) {
        engine::Log::warning("Kitchen scene: no Street, so its pond is left out");
        return;
    }
    addDuckPond(parts.scene, {2.3f, -0.72f, -12.6f}, 1.0f, street);
}

}  // namespace

void BuildDinerLife(Parts& parts) {
    varyCustomers(parts);
    varyCars(parts);
    addPinwheel(parts);
    addBee(parts);
    addStreetPond(parts);
}

}  // namespace game::kitchen_scene
