#include "platform/render/image.hpp"
#include "platform/render/light.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/particle_system.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/tableware.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Color;
using engine::Vec3;
using kit::Pose;

constexpr float kFloorY = -1.1f;
// The cooking surface; the pan sits where the cooking stage drops the pancake.
constexpr float kCooktopY = -0.6f;
// The pan's inner bottom, where the pancake lies: just below the spot the cook button drops it from.
constexpr Vec3 kPanAt{34.9656f, -0.4664f, -0.13f};
constexpr Vec3 kPlateAt{32.58f, -0.585f, -0.9f};

// Two by two glazed tiles with pale grout between them.
std::shared_ptr<const engine::Image> paintTiles() {
    engine::Image image(32, 32, Color::hex(0xC6DEE8));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            engine::fillRoundedRect(image, {x * 16.0f + 0.75f, y * 16.0f + 0.75f}, {14.5f, 14.5f}, 1.5f,
                                    Color::hex(0xD7ECF4));
        }
    }
    return std::make_shared<const engine::Image>(std::move(image));
}

void buildRoom(engine::Scene& scene, engine::Transform& kitchen) {
    const auto tiles = kit::Flat("KitchenTiles", Color::white);
    tiles->mainTexture = paintTiles();
    // Tiles of 20 centimetres, two to a picture, over the 10 by 4 metre wall.
    tiles->mainTextureScale = {25.0f, 10.0f};
    const auto floor = kit::Flat("KitchenFloor", Color::hex(0xB9A58E));
    const auto steel = kit::Flat("Steel", Color::hex(0xC9CED6));
    const auto cupboard = kit::Flat("Cupboard", Color::hex(0xF2F2F2));
    const auto wood = kit::Flat("Wood", Color::hex(0xC08A55));
    const auto jarA = kit::Flat("JarRed", Color::hex(0xE8484A));
    const auto jarB = kit::Flat("JarYellow", Color::hex(0xF7C325));
    const auto jarC = kit::Flat("JarGreen", Color::hex(0x76B852));

    // From the wall forwards, as far as the views look.
    kit::Floor(scene, "KitchenFloor", &kitchen, floor, {{34.0f, kFloorY, 1.2f}, {10.0f, 1.0f, 5.6f}});
    kit::Panel(scene, "KitchenWall", &kitchen, tiles, {{34.0f, 0.9f, -1.6f}, {10.0f, 4.0f, 1.0f}}, 0.08f);
    kit::Block(scene, "Hood", &kitchen, steel, {{35.0f, 1.25f, -1.2f}, {1.5f, 0.5f, 0.8f}}, 0.08f);
    kit::Block(scene, "Fridge", &kitchen, cupboard, {{37.3f, -0.05f, -1.05f}, {1.1f, 2.1f, 1.0f}}, 0.1f);
    kit::Block(scene, "FridgeHandle", &kitchen, steel, {{36.85f, 0.2f, -0.53f}, {0.05f, 0.6f, 0.05f}}, 0.02f);
    kit::Block(scene, "Shelf", &kitchen, wood, {{32.6f, 0.35f, -1.45f}, {2.0f, 0.06f, 0.35f}}, 0.02f, 0.05f);
    const std::shared_ptr<engine::Material> jars[] = {jarA, jarB, jarC, jarA};
    const auto lid = kit::Flat("JarLid", Color::hex(0xF2F2F2));
    for (int i = 0; i < 4; ++i) {
        kit::Round(scene, "Jar", &kitchen, jars[i], {{31.9f + i * 0.45f, 0.53f, -1.45f}, {0.2f, 0.3f, 0.2f}},
                   0.04f);
        kit::Round(scene, "JarLid", &kitchen, lid,
                   {{31.9f + i * 0.45f, 0.69f, -1.45f}, {0.21f, 0.04f, 0.21f}}, 0.012f);
    }
}

void buildStove(Parts& parts, engine::Transform& kitchen) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    const auto enamel = kit::Flat("Stove", Color::hex(0xE8484A));
    const auto cooktop = kit::Flat("Cooktop", Color::hex(0x2B2B33));
    const auto burner = kit::Flat("Burner", Color::hex(0x55555E));
    const auto knob = kit::Flat("Knob", Color::hex(0xF2F2F2));
    const auto panMetal = kit::Flat("Pan", Color::hex(0x3A3A42));
    const auto handle = kit::Flat("PanHandle", Color::hex(0x6B4A2F));
    const auto flame = kit::Flat("Flame", Color::hex(0xFF9A2E));
    flame->emission = Color::hex(0xC85A00);

    kit::Block(
        scene, "Stove", &kitchen, enamel,
        {{35.0f, (kFloorY + kCooktopY) * 0.5f - 0.02f, -0.35f}, {1.6f, kCooktopY - kFloorY - 0.04f, 1.1f}},
        0.05f, 0.08f);
    // The cooktop catches the pan's shadow and the flame's glow, so it is split finely.
    kit::Block(scene, "Cooktop", &kitchen, cooktop,
               {{35.0f, kCooktopY - 0.02f, -0.35f}, {1.62f, 0.04f, 1.12f}}, 0.02f, 0.05f);
    kit::Shape(scene, "Burner", &kitchen, kit::TorusMesh(), burner,
               {{kPanAt.x, kCooktopY, kPanAt.z}, {0.5f, 0.3f, 0.5f}});
    for (int i = 0; i < 3; ++i) {
        kit::Round(scene, "Knob", &kitchen, knob,
                   {{34.6f + i * 0.4f, -0.78f, 0.21f}, {0.09f, 0.05f, 0.09f}, {90.0f, 0.0f, 0.0f}}, 0.015f);
    }

    // Filling puts the pan back at a local pose; its parent makes that pose the burner.
    engine::GameObject& place =
        kit::Empty(scene, "PanPlace", &kitchen, {kPanAt - PancakeLevelManager::kPanCookingPosition});
    engine::GameObject& pan = kit::Empty(
        scene, "Pan", &place.transform(),
        {PancakeLevelManager::kPanCookingPosition, Vec3(1.0f), PancakeLevelManager::kPanCookingRotation});
    // The cooking stage gives these two their colliders: a flat bottom and the rim. What shows is the
    // turned pan.
    kit::Empty(scene, "PanBody", &pan.transform(), {{0.0f, -0.015f, 0.0f}, {0.66f, 0.03f, 0.66f}});
    kit::Empty(scene, "PanRim", &pan.transform(), {{0.0f, 0.0f, 0.0f}, {0.66f, 0.3f, 0.66f}});
    kit::Shape(scene, "PanLook", &pan.transform(), tableware::PanMesh(0.36f, 0.07f), panMetal,
               {{0.0f, -0.03f, 0.0f}});
    // Along the pan's own z, which its cooking rotation turns to the right of the view.
    kit::Block(scene, "PanHandle", &pan.transform(), handle, {{0.0f, 0.01f, 0.56f}, {0.07f, 0.04f, 0.45f}},
               0.018f, 0.05f);
    kit::Block(scene, "PanHandleNeck", &pan.transform(), panMetal,
               {{0.0f, 0.02f, 0.35f}, {0.05f, 0.03f, 0.12f}}, 0.012f, 0.05f);
    pan.setActive(false);
    level.Pan = pan;

    // The stove's glow while the pancake is in the pan: a warm light and the burner's flame ring.
    engine::GameObject& candle =
        kit::Empty(scene, "CandelLight", &kitchen, {kPanAt + Vec3(0.0f, 0.3f, 0.15f)});
    auto& light = candle.addComponent<engine::Light>(engine::LightType::Point);
    light.setColor(Color::hex(0xFFB060));
    light.setIntensity(1.6f);
    light.setRange(2.5f);
    kit::Shape(
        scene, "Flame", &candle.transform(), kit::TorusMesh(), flame,
        {{0.0f, kCooktopY + 0.01f - candle.transform().localPosition().y, -0.15f}, {0.42f, 0.25f, 0.42f}});
    candle.setActive(false);
    level.CandelLight = candle;
}

void buildWorktop(Parts& parts, engine::Transform& kitchen) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    const auto counter = kit::Flat("Worktop", Color::hex(0xC99A66));
    const auto doors = kit::Flat("WorktopDoors", Color::hex(0x4FB8B0));
    const auto china = kit::Flat("Plate", Color::hex(0xFFFFFF));
    const auto rim = kit::Flat("PlateRim", Color::hex(0x4FB8B0));

    kit::Block(
        scene, "WorktopBase", &kitchen, doors,
        {{32.6f, (kFloorY + kCooktopY) * 0.5f - 0.02f, -0.6f}, {2.0f, kCooktopY - kFloorY - 0.04f, 1.4f}},
        0.04f, 0.1f);
    // The tools stand on the worktop and cast their shadows on it.
    kit::Block(scene, "Worktop", &kitchen, counter, {{32.6f, kCooktopY - 0.02f, -0.6f}, {2.1f, 0.04f, 1.45f}},
               0.02f, 0.04f);

    // A wooden board under the plate, thin enough for the plate to stand on it where it always stood.
    kit::Block(scene, "Board", &kitchen, kit::Flat("Board", Color::hex(0xE2B47C)),
               {{kPlateAt.x, kCooktopY + 0.002f, kPlateAt.z}, {0.86f, 0.008f, 0.74f}}, 0.004f, 0.05f);
    engine::GameObject& plate = kit::Empty(scene, "Plate", &kitchen, {kPlateAt});
    kit::Shape(scene, "PlateBody", &plate.transform(), tableware::PlateMesh(0.33f), china,
               {{0.0f, -0.015f, 0.0f}});
    // A painted band round the rim.
    kit::Shape(scene, "PlateRim", &plate.transform(), kit::TorusMesh(), rim,
               {{0.0f, 0.024f, 0.0f}, {0.58f, 0.08f, 0.58f}});
    kit::ContactShadowUnder(scene, plate, &kitchen, 0.38f, kCooktopY, kPlateAt.y - kCooktopY);
    level.Plate = plate;
    level.Plates.emplace_back(plate);
}

void buildMarkers(Parts& parts, engine::Transform& kitchen) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    level.CameraNewPos = kit::Empty(scene, "CameraNewPos", &kitchen, {{32.6f, 0.1f, 1.3f}});
    level.PanNewPos =
        kit::Empty(scene, "PanNewPos", &kitchen, {{kPlateAt.x + 0.05f, -0.25f, kPlateAt.z + 0.45f}});
    level.PancakeNewPos = kit::Empty(scene, "PancakeNewPos", &kitchen, {kPlateAt + Vec3(0.0f, 0.04f, 0.0f)});
    // Between customers the pancake lies where the cook button drops it from.
    level.PancakeInitialPos =
        kit::Empty(scene, "PancakeInitialPos", &kitchen, {PancakeLevelManager::kPancakeDropPosition});
    // On the plate, so the syrup on the pancake goes with the plate when it shrinks away at Next.
    level.Fluids = kit::Empty(scene, "Fluids", &level.Plate->transform());
}

engine::ParticleSystem& smoke(engine::Scene& scene, const char* name, engine::Transform& parent, Color color,
                              bool looping) {
    engine::ParticleSettings s;
    s.playOnAwake = false;
    s.looping = looping;
    s.duration = looping ? 5.0f : 1.2f;
    s.rateOverTime = looping ? 12.0f : 0.0f;
    if (!looping) {
        s.bursts = {{0.0f, 30, 1, 0.01f}};
    }
    s.startLifetime = {1.0f, 1.8f};
    s.startSpeed = {0.2f, 0.5f};
    s.startSize = {0.12f, 0.22f};
    s.startColor = color;
    s.gravityModifier = -0.03f;
    s.shape = engine::EmitterShape::Sphere;
    s.radius = 0.2f;
    s.endSizeScale = 2.2f;
    s.endTint = Color::white.withAlpha(0.0f);
    engine::GameObject& object = kit::Empty(scene, name, &parent, {kPanAt + Vec3(0.0f, 0.08f, 0.0f)});
    return object.addComponent<engine::ParticleSystem>(std::move(s));
}

void buildEffects(Parts& parts, engine::Transform& kitchen) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    level.Steam = smoke(scene, "Steam", kitchen, Color(1.0f, 1.0f, 1.0f, 0.5f), true);
    level.WhiteSmoke = smoke(scene, "WhiteSmoke", kitchen, Color(0.92f, 0.92f, 0.92f, 0.8f), false);
    engine::ParticleSystem& hearts = smoke(scene, "HeartPoof", kitchen, Color::hex(0xFF4D6D), false);
    hearts.settings().startSpeed = {0.8f, 1.4f};
    hearts.settings().startSize = {0.06f, 0.1f};
    hearts.settings().endSizeScale = 1.0f;
    level.HeartPoof = hearts;
}

}  // namespace

void BuildKitchen(Parts& parts) {
    engine::GameObject& kitchen = kit::Empty(parts.scene, "Kitchen", &parts.scene1);
    buildRoom(parts.scene, kitchen.transform());
    buildStove(parts, kitchen.transform());
    buildWorktop(parts, kitchen.transform());
    buildMarkers(parts, kitchen.transform());
    buildEffects(parts, kitchen.transform());
}

}  // namespace game::kitchen_scene
