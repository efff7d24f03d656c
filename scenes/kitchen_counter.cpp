#include <array>
#include <memory>

#include "platform/render/image.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "presentation/lerp_mat_color.hpp"
#include "scenes/counter_decor.hpp"
#include "scenes/counter_dressing.hpp"
#include "scenes/counter_model.hpp"
#include "scenes/counter_props.hpp"
#include "scenes/customer_figure.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/tableware.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Color;
using engine::Vec3;
using kit::Pose;

constexpr float kFloorY = -1.1f;
// The back wall, built around three window holes so the street shows through the glass.
constexpr float kWallLeft = -7.2f;
constexpr float kWallRight = 8.8f;
constexpr float kWallTop = 2.9f;
constexpr float kWallZ = -5.6f;
constexpr float kPaneY = 0.45f;
constexpr engine::Vec2 kPane{1.25f, 0.85f};
constexpr engine::Vec2 kFrame{1.4f, 1.0f};
constexpr std::array<float, 3> kWindowX{-2.2f, -0.4f, 1.4f};
// The walls and floor are split this finely so the light and the customers' shadows fall across them.
constexpr float kWallCell = 0.15f;
constexpr float kFloorCell = 0.2f;

// The places in line, from the head at the counter backwards, zig-zagging so every figure shows.
constexpr std::array<Vec3, 5> kPlaces{{{0.8f, kFloorY, -1.2f},
                                       {0.2f, kFloorY, -2.0f},
                                       {1.4f, kFloorY, -2.8f},
                                       {0.25f, kFloorY, -3.6f},
                                       {1.35f, kFloorY, -4.4f}}};
constexpr Vec3 kExit{3.4f, kFloorY, -5.3f};
// Where the served plate ends up, in front of the head customer; PreparedOrder sits so that the plate's
// pose, taken relative to it, lands here.
constexpr Vec3 kPreparedOrderAt{15.716f, 0.0f, 0.0f};

const std::array<CustomerLook, 5> kLooks{{
    {Color::hex(0xF27A5E), Color::hex(0xF6D2B6), Color::hex(0x5A3A22), false},
    {Color::hex(0x3DB3A5), Color::hex(0xC68B62), Color::hex(0x222222), false},
    {Color::hex(0xF7C325), Color::hex(0xF1C9A5), Color::hex(0xB5651D), true},
    {Color::hex(0x9B7BD6), Color::hex(0x8D5B3E), Color::hex(0x141414), false},
    {Color::hex(0x76B852), Color::hex(0xF3D9C4), Color::hex(0xD9A23B), false},
}};

std::shared_ptr<engine::Material> checkerFloor() {
    engine::Image tiles(64, 64, Color::hex(0xF5F1E8));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if ((x < 32) != (y < 32)) {
                tiles.setPixel(x, y, Color::hex(0x363A4A));
            }
        }
    }
    auto floor = kit::Flat("DinerFloor", Color::white);
    floor->mainTexture = std::make_shared<const engine::Image>(std::move(tiles));
    // Tiles of a metre over the 14 by 8 metre floor.
    floor->mainTextureScale = {7.0f, 4.0f};
    return floor;
}

void wallPiece(engine::Scene& scene, engine::Transform& environment,
               const std::shared_ptr<engine::Material> wall, engine::Vec2 from, engine::Vec2 to) {
    kit::Panel(scene, "BackWall", &environment, wall,
               {{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, kWallZ + 0.1f},
                {to.x - from.x, to.y - from.y, 1.0f}},
               kWallCell);
}

void buildBackWall(engine::Scene& scene, engine::Transform& environment,
                   const std::shared_ptr<engine::Material>& wall) {
    const float holeBottom = kPaneY - kPane.y * 0.5f;
    const float holeTop = kPaneY + kPane.y * 0.5f;
    wallPiece(scene, environment, wall, {kWallLeft, kFloorY}, {kWallRight, holeBottom});
    wallPiece(scene, environment, wall, {kWallLeft, holeTop}, {kWallRight, kWallTop});
    float left = kWallLeft;
    for (float x : kWindowX) {
        wallPiece(scene, environment, wall, {left, holeBottom}, {x - kPane.x * 0.5f, holeTop});
        left = x + kPane.x * 0.5f;
    }
    wallPiece(scene, environment, wall, {left, holeBottom}, {kWallRight, holeTop});
}

// A frame of four bars round the pane, leaving the glass clear.
void buildWindowFrame(engine::Scene& scene, engine::Transform& environment,
                      const std::shared_ptr<engine::Material>& frame, float x) {
    const engine::Vec2 bar = (kFrame - kPane) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        kit::Block(scene, "WindowFrame", &environment, frame,
                   {{x, kPaneY + side * (kFrame.y - bar.y) * 0.5f, -5.49f}, {kFrame.x, bar.y, 0.04f}}, 0.015f,
                   0.5f);
        kit::Block(scene, "WindowFrame", &environment, frame,
                   {{x + side * (kFrame.x - bar.x) * 0.5f, kPaneY, -5.49f}, {bar.x, kPane.y, 0.04f}}, 0.015f,
                   0.5f);
    }
}

void buildDiningRoom(Parts& parts, engine::Transform& environment) {
    engine::Scene& scene = parts.scene;
    const auto wall = kit::Flat("DinerWall", Color::hex(0xFBE7C6));
    const auto stripe = kit::Flat("DinerStripe", Color::hex(0xD9383A));
    const auto glass = kit::Flat("Window", Color::hex(0xA8DDF2));
    const auto pane = kit::Flat("WindowPane", Color::hex(0xA8DDF2).withAlpha(0.3f));
    const auto frame = kit::Flat("WindowFrame", Color::hex(0xF2F2F2));
    const auto door = kit::Flat("Door", Color::hex(0x8A5A3C));

    // From the back wall to under the counter, between the side walls: no more than anyone sees.
    kit::Floor(scene, "Floor", &environment, checkerFloor(), {{0.8f, kFloorY, -1.5f}, {14.0f, 1.0f, 8.0f}},
               kFloorCell);
    buildBackWall(scene, environment, wall);
    kit::Block(scene, "WallStripe", &environment, stripe, {{0.8f, -0.55f, -5.48f}, {16.0f, 0.18f, 0.04f}},
               0.015f, 1.0f);
    // Their inner faces; the sun comes in over them.
    for (const float x : {-5.9f, 7.5f}) {
        kit::Panel(scene, x < 0.0f ? "LeftWall" : "RightWall", &environment, wall,
                   {{x, 0.9f, -1.5f}, {9.0f, 4.0f, 1.0f}, {0.0f, x < 0.0f ? 90.0f : -90.0f, 0.0f}}, kWallCell)
            .getComponent<engine::MeshRenderer>()
            ->setCastsShadows(false);
    }
    for (float x : kWindowX) {
        buildWindowFrame(scene, environment, frame, x);
        kit::Shape(scene, "Window", &environment, kit::BoxMesh(), pane,
                   {{x, kPaneY, -5.46f}, {kPane.x, kPane.y, 0.04f}});
    }
    kit::Block(scene, "Door", &environment, door, {{3.4f, -0.1f, -5.47f}, {1.0f, 2.0f, 0.06f}}, 0.02f);
    kit::Shape(scene, "DoorWindow", &environment, kit::SphereMesh(), glass,
               {{3.4f, 0.35f, -5.43f}, {0.4f, 0.4f, 0.02f}});
}

void buildCounterTop(engine::Scene& scene, engine::Transform& customerScene) {
    engine::GameObject& counter = kit::Empty(scene, "Counter", &customerScene);
    engine::Transform& c = counter.transform();
    BuildCounterModel(scene, c);
    // The middle stays free for the served plate, on its own placemat; the rest is what a diner's
    // counter holds, at the sides of the view.
    counter_dressing::PlaceSetting(scene, c, {0.8f, 0.0f, 0.3f});
    counter_dressing::PlateStack(scene, c, {0.3f, 0.0f, 0.5f}, 5);
    counter_props::NapkinHolder(scene, c, {1.3f, 0.0f, -0.12f});
    counter_props::MenuStand(scene, c, {1.3f, 0.0f, 0.16f});
    counter_props::SugarJar(scene, c, {0.28f, 0.0f, -0.08f});
    counter_props::SyrupCaddy(scene, c, {0.42f, 0.0f, 0.08f});
}

void buildLine(Parts& parts, engine::Transform& customerScene) {
    engine::Scene& scene = parts.scene;
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        engine::GameObject& place =
            kit::Empty(scene, "QueuePosition" + std::to_string(i), &customerScene, {kPlaces[i]});
        parts.customers.QueuePositions.emplace_back(place);
    }
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        engine::GameObject& figure =
            BuildCustomerFigure(scene, "Customer" + std::to_string(i + 1), &customerScene, kLooks[i]);
        figure.transform().setLocalPosition(kPlaces[i]);
        kit::ContactShadowUnder(scene, figure, &customerScene, 0.32f, kFloorY);
        if (kLooks[i].vip) {
            figure.setTag(CustomersManager::kVipTag);
        }
        parts.customers.Customers.emplace_back(figure);
        parts.customers.CustomerAnimators.emplace_back(figure.getComponent<engine::Animator>());
    }
    parts.customers.ExitPos = kit::Empty(scene, "ExitPos", &customerScene, {kExit});
}

// How far the kitchen plate's origin stands above the bottom of its china (buildWorktop); this plate's
// origin is at the bottom of its own.
constexpr float kKitchenPlateRaised = 0.015f;

engine::Prefab servedPlate() {
    return {
        "PreparedOrder", [](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            const auto china = kit::Flat("ServedPlate", Color::hex(0xFFFFFF));
            const auto rim = kit::Flat("ServedPlateRim", Color::hex(0x4FB8B0));
            engine::Transform* t = &root.transform();
            // Sized for the copy's scale of 0.5: a plate of about 0.3 m, the same china as the kitchen's. It
            // fades in as the plate comes.
            kit::Shape(scene, "Plate", t, tableware::PlateMesh(0.33f), china, {Vec3(0.0f)})
                .addComponent<LerpMatColor>();
            kit::Shape(scene, "Rim", t, kit::TorusMesh(), rim, {{0.0f, 0.04f, 0.0f}, {0.58f, 0.08f, 0.58f}});
            // The player's own pancake is copied here from the kitchen plate, whose origin this spot stands
            // for.
            kit::Empty(scene, PancakeLevelManager::kServedPancakeSpot, t,
                       {{0.0f, kKitchenPlateRaised, 0.0f}});
            // Under the plate, in its own units, so it shrinks away with the plate.
            kit::ContactShadowUnder(scene, root, t, 0.42f, 0.0f);
        }};
}

engine::ParticleSystem& effect(engine::Scene& scene, const char* name, engine::Transform* parent, Vec3 at,
                               engine::ParticleSettings settings) {
    settings.playOnAwake = false;
    engine::GameObject& object = kit::Empty(scene, name, parent, {at});
    return object.addComponent<engine::ParticleSystem>(std::move(settings));
}

engine::ParticleSettings burst(Color color, int count, float speed, float size) {
    engine::ParticleSettings s;
    s.looping = false;
    s.duration = 1.0f;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, count, 1, 0.01f}};
    s.startLifetime = {0.8f, 1.4f};
    s.startSpeed = {speed * 0.6f, speed};
    s.startSize = {size * 0.7f, size};
    s.startColor = color;
    s.gravityModifier = 0.4f;
    s.shape = engine::EmitterShape::Sphere;
    s.radius = 0.05f;
    s.endTint = Color::white.withAlpha(0.0f);
    return s;
}

void buildCounterEffects(Parts& parts, engine::Transform& customerScene) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    const Vec3 plate{0.8f, 0.15f, 0.3f};
    level.ConfettiBlast =
        effect(scene, "ConfettiBlast", &customerScene, plate, burst(Color::hex(0xFF6FA8), 60, 2.2f, 0.05f));
    level.DollarBlast =
        effect(scene, "DollarBlast", &customerScene, plate, burst(Color::hex(0x3BB54A), 40, 1.8f, 0.06f));

    engine::ParticleSettings shower = burst(Color::hex(0xFFD23F), 0, 0.3f, 0.05f);
    shower.looping = true;
    shower.bursts.clear();
    shower.rateOverTime = 60.0f;
    shower.shape = engine::EmitterShape::Box;
    shower.boxSize = {2.0f, 0.1f, 1.0f};
    shower.gravityModifier = 0.15f;
    shower.startLifetime = {2.0f, 3.0f};
    level.ConfettiShower = effect(scene, "ConfettiShower", &customerScene, {0.8f, 1.3f, -0.2f}, shower);

    engine::ParticleSettings hearts = burst(Color::hex(0xFF4D6D), 0, 0.5f, 0.07f);
    hearts.looping = true;
    hearts.bursts.clear();
    hearts.rateOverTime = 8.0f;
    hearts.gravityModifier = -0.05f;
    hearts.shape = engine::EmitterShape::Cone;
    hearts.angle = 20.0f;
    level.HeartStream = effect(scene, "HeartStream", &customerScene, {0.8f, 0.5f, -0.6f}, hearts);
    level.HeartStream->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});

    // Sparkles round the VIP at the head of the line while their panel is up.
    engine::ParticleSettings stars = burst(Color::hex(0xFFE066), 0, 0.15f, 0.06f);
    stars.looping = true;
    stars.bursts.clear();
    stars.rateOverTime = 14.0f;
    stars.gravityModifier = 0.0f;
    stars.shape = engine::EmitterShape::Sphere;
    stars.radius = 0.55f;
    stars.startLifetime = {0.8f, 1.4f};
    level.StarField = effect(scene, "StarField", &customerScene, kPlaces[0] + Vec3(0.0f, 1.2f, 0.0f), stars);
}

}  // namespace

void BuildCounter(Parts& parts) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    engine::GameObject& environment = kit::Empty(scene, "environment", &parts.scene1);
    level.environment = environment;
    buildDiningRoom(parts, environment.transform());
    BuildCounterDecor(scene, environment.transform(), level.SaveTest);

    engine::GameObject& customerScene = kit::Empty(scene, "CustomerScene", &parts.scene1);
    level.CustomerScene = customerScene;
    buildCounterTop(scene, customerScene.transform());
    buildLine(parts, customerScene.transform());
    buildCounterEffects(parts, customerScene.transform());

    level.PreparedOrderTemplate = servedPlate();
    engine::GameObject& prepared = scene.instantiate(level.PreparedOrderTemplate, &customerScene.transform());
    prepared.transform().setLocalPosition(kPreparedOrderAt);
    level.PreparedOrder = prepared;
}

}  // namespace game::kitchen_scene
