/*
 * Builds a small aquarium from simple shapes under a given parent and returns pointers to the
 * tank, the boat and the boat's floating component. The root holds the cabinet and the tank; the
 * contents hang from the tank, so their heights count from the cabinet's top. The weed is created
 * before the fish because they take it as their orbit target. The boat gets its water level from
 * the tank's world placement at build time.
 */
#include "scenes/aquarium.hpp"

#include <array>
#include <memory>

#include "art/feel_art.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "presentation/float_boat.hpp"
#include "presentation/rotate_around.hpp"
#include "presentation/texture_ofsset_anim.hpp"
#include "scenes/scene_kit.hpp"

namespace game {
namespace {

using engine::Color;
using engine::Vec3;

// Width, height and depth of the tank. The rim sits at 0.45 and the water ends at 0.36, which
// leaves 0.09 of air.
constexpr Vec3 kTank{0.8f, 0.45f, 0.34f};
constexpr float kCabinetHeight = 0.55f;
constexpr float kWaterDepth = 0.36f;

// One fish: its starting place in tank space, its colour and the speed handed to RotateAround.
struct Fish {
    Vec3 at;
    Color color;
    float speed;
};

void buildFish(engine::Scene& scene, engine::Transform& tank, engine::GameObject& plant, const Fish& fish) {
    engine::GameObject& body = kit::Shape(scene, "Fish", &tank, kit::SphereMesh(),
                                          kit::Flat("Fish", fish.color), {fish.at, {0.035f, 0.045f, 0.09f}});
    // The tail is a child of the body, so the body's scale applies to these numbers: -0.55 along z
    // becomes about 0.05 behind the centre.
    kit::Shape(scene, "Tail", &body.transform(), kit::BoxMesh(), kit::Flat("FishTail", fish.color),
               {{0.0f, 0.0f, -0.55f}, {0.15f, 0.9f, 0.3f}});
    auto& orbit = body.addComponent<RotateAround>();
    orbit.target = plant;
    orbit.speed = fish.speed;
}

}  // namespace

Aquarium BuildAquarium(engine::Scene& scene, engine::Transform& parent, Vec3 at) {
    Aquarium made;
    engine::GameObject& root = kit::Empty(scene, "Aquarium", &parent, {at});
    engine::Transform& r = root.transform();
    // The box is placed by its centre, so half the height, 0.275, stands it on the root's origin.
    // The extra 0.08 leaves a ledge of 0.04 on each side of the tank.
    kit::Shape(scene, "Cabinet", &r, kit::BoxMesh(), kit::Flat("AquariumCabinet", Color::hex(0x6B4A2F)),
               {{0.0f, kCabinetHeight * 0.5f, 0.0f}, {kTank.x + 0.08f, kCabinetHeight, kTank.z + 0.08f}});

    engine::GameObject& tank = kit::Empty(scene, "Tank", &r, {{0.0f, kCabinetHeight, 0.0f}});
    made.Tank = &tank;
    engine::Transform& t = tank.transform();
    kit::Shape(scene, "Gravel", &t, kit::BoxMesh(), kit::Flat("Gravel", Color::hex(0xD9C39A)),
               {{0.0f, 0.02f, 0.0f}, {kTank.x, 0.04f, kTank.z}});
    auto water = kit::Flat("TankWater", Color::hex(0x6EC6F0).withAlpha(0.35f));
    water->transparent = true;
    // The water stops 0.005 short of the gravel's edge on each side, so their side faces do not
    // share a plane.
    kit::Shape(scene, "Water", &t, kit::BoxMesh(), water,
               {{0.0f, kWaterDepth * 0.5f, 0.0f}, {kTank.x - 0.01f, kWaterDepth, kTank.z - 0.01f}});

    // The surface ripples: its texture scrolls.
    auto ripples = kit::Flat("TankSurface", Color::white.withAlpha(0.8f));
    ripples->mainTexture = art::WaterRipples();
    ripples->mainTextureScale = {2.0f, 1.0f};
    ripples->transparent = true;
    engine::GameObject& surface =
        kit::Shape(scene, "Surface", &t, std::make_shared<const engine::Mesh>(engine::planeMesh(1.0f, 1.0f)),
                   ripples, {{0.0f, kWaterDepth, 0.0f}, {kTank.x - 0.01f, 1.0f, kTank.z - 0.01f}});
    auto& scroll = surface.addComponent<TextureOfssetAnim>();
    scroll.speed = {0.06f, 0.02f};
    scroll.meshRenderer = surface.getComponent<engine::MeshRenderer>();

    const auto frame = kit::Flat("TankFrame", Color::hex(0x2B2B33));
    kit::Shape(scene, "Rim", &t, kit::BoxMesh(), frame,
               {{0.0f, kTank.y, 0.0f}, {kTank.x + 0.03f, 0.03f, kTank.z + 0.03f}});
    kit::Shape(scene, "Base", &t, kit::BoxMesh(), frame,
               {{0.0f, 0.0f, 0.0f}, {kTank.x + 0.03f, 0.02f, kTank.z + 0.03f}});

    const auto leaf = kit::Flat("Weed", Color::hex(0x3FAE5A));
    // The fish circle this weed; the second one, of the same name, is only scenery.
    engine::GameObject& plant =
        kit::Shape(scene, "Weed", &t, kit::CapsuleMesh(), leaf, {{0.0f, 0.14f, 0.0f}, {0.04f, 0.12f, 0.04f}});
    kit::Shape(scene, "Weed", &t, kit::CapsuleMesh(), leaf,
               {{0.06f, 0.11f, 0.03f}, {0.035f, 0.09f, 0.035f}, {0.0f, 0.0f, -15.0f}});
    const std::array<Fish, 3> fish{{{{0.22f, 0.16f, 0.0f}, Color::hex(0xFF8A1E), 1.4f},
                                    {{-0.16f, 0.25f, 0.05f}, Color::hex(0xFFD23F), 1.0f},
                                    {{0.0f, 0.09f, 0.12f}, Color::hex(0xE8484A), 1.8f}}};
    for (const Fish& f : fish) {
        buildFish(scene, t, plant, f);
    }

    // A toy boat: it settles where the push balances gravity, its hull half in the water, and rocks.
    engine::GameObject& boat = kit::Empty(scene, "ToyBoat", &t, {{-0.2f, kWaterDepth + 0.06f, 0.0f}});
    made.Boat = &boat;
    boat.addComponent<engine::SphereCollider>(0.04f);
    auto& body = boat.addComponent<engine::Rigidbody>();
    // The push is gravity's pull on a kilogram, so at 1 kg the boat settles on the water line itself.
    body.setMass(1.0f);
    body.setDrag(0.6f);
    // With rotation, x and z frozen, physics can move the boat only up and down, so it keeps its
    // place in the tank.
    body.setConstraints(engine::RigidbodyConstraints::FreezeRotation |
                        engine::RigidbodyConstraints::FreezePositionX |
                        engine::RigidbodyConstraints::FreezePositionZ);
    made.Float = &boat.addComponent<FloatBoat>();
    made.Float->rg = &body;
    // This is a world height, unlike the tank-space numbers around it, and it is read once: moving
    // the tank later means setting it again. With an unscaled, upright root at height 0 it is 0.55
    // + 0.36 = 0.91.
    made.Float->waterLevel = t.transformPoint({0.0f, kWaterDepth, 0.0f}).y;
    // A gentle rock: a small tank has no waves.
    made.Float->floatHeight = 0.05f;
    made.Float->bounceDamp = 0.3f;
    made.Float->randomRange = {-0.08f, 0.08f};
    // The hull is 0.03 high and centred on the boat's origin, so 0.015 lies under water when that
    // origin is at the water line.
    kit::Shape(scene, "Hull", &boat.transform(), kit::BoxMesh(), kit::Flat("Hull", Color::hex(0xE8484A)),
               {{0.0f, 0.0f, 0.0f}, {0.05f, 0.03f, 0.11f}});
    kit::Shape(scene, "Mast", &boat.transform(), kit::CylinderMesh(), frame,
               {{0.0f, 0.05f, 0.0f}, {0.006f, 0.08f, 0.006f}});
    kit::Shape(scene, "Sail", &boat.transform(), kit::BoxMesh(), kit::Flat("Sail", Color::hex(0xFFF8EC)),
               {{0.0f, 0.055f, 0.015f}, {0.004f, 0.06f, 0.04f}});
    return made;
}

}  // namespace game
