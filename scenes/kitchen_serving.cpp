#include <array>
#include <memory>
#include <string>
#include <vector>

#include "art/order_art.hpp"
#include "art/ui_art.hpp"
#include "kitchen/fluid.hpp"
#include "kitchen/sweet.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "kitchen/syrup_drop.hpp"
#include "kitchen/syrup_points.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenes/hint_card.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/tableware.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using kit::Box;
using kit::Pose;

// The pancake on the plate (see the kitchen's worktop).
constexpr Vec3 kPancakeAt{32.58f, -0.545f, -0.9f};
// How far a dragged tool's pivot may go from its pouring pose, so what it pours lands on the pancake;
// a shaker's pieces fall from points a little apart.
constexpr float kDragReach = 0.14f;
constexpr float kShakerDragReach = 0.12f;
// World units per pixel at the default window, so a tool follows the finger over the pancake.
constexpr float kDragSpeed = 0.0045f;
// The width of what a press on a bottle or shaker lands on: 48 px across in a 1280 x 720 window, with
// room between neighbours.
constexpr float kPressWidth = 0.32f;
// The topping view the two stages are seen in.
constexpr Vec3 kCameraRotation{40.43f, 180.0f, 0.0f};
// A shaker's picture leans back towards that view, and is this wide.
constexpr Vec3 kCameraTilt{-40.43f, 0.0f, 0.0f};
constexpr float kShakerIconSize = 0.1f;

// Next sits above the hint, which sits above the banner advertisement.
constexpr Box kNextBox{{0.5f, 0.0f}, {0.0f, 380.0f}, {520.0f, 150.0f}, {0.5f, 0.0f}};

const Color kNext = Color::hex(0x2FA84F);

// Bottles: the body pivots at its middle; the spout is at the top. Tipped for pouring, the spout points
// to +x and down, so the pouring pose sits beside the pancake by the spout's offset.
constexpr float kBottleRadius = 0.075f;
constexpr float kBottleHeight = 0.32f;
// The nozzle's tip; drops appear just beyond it, clear of the bottle's collider.
constexpr float kNozzleTipY = kBottleHeight * 0.5f + 0.115f;
constexpr float kSpoutY = kNozzleTipY + 0.03f;
constexpr float kPourHeight = 0.18f;
// Syrup drops before the emitter's syrup scale: a sphere collider, drawn a little larger so that the
// stream reads as one run of syrup.
constexpr float kDropRadius = 0.0042f;
constexpr float kDropLook = 1.3f;

// Shakers: the pivot at the middle, the cap at the top; tipped over for shaking.
constexpr float kShakerRadius = 0.07f;
constexpr float kShakerHeight = 0.26f;
constexpr Vec3 kShakeRotation{0.0f, 0.0f, 160.0f};
constexpr float kShakeHeight = 0.17f;
constexpr float kShakerFlightSeconds = 0.5f;
constexpr float kPieceSize = 1.5f;

// A glow of the colour, for materials that should read as glossy under the kitchen light.
Color glow(Color c, float share) {
    return {c.r * share, c.g * share, c.b * share, 1.0f};
}

// A syrup drop: a small sphere under physics, tagged so that the pancake flattens it where it lands.
engine::Prefab dropTemplate(const char* name, Color syrup) {
    auto material = kit::Flat(std::string(name) + "Drop", syrup);
    material->emission = glow(syrup, 0.15f);
    return {std::string(name) + "Drop", [material](engine::GameObject& drop) {
                drop.setTag("liquids");
                drop.addComponent<engine::SphereCollider>(kDropRadius);
                drop.addComponent<engine::Rigidbody>().setMass(0.01f);
                kit::Shape(drop.scene(), "Look", &drop.transform(), kit::BeadMesh(), material,
                           {Vec3(0.0f), Vec3(kDropRadius * 2.0f * kDropLook)});
                // Laid flat on the pancake, the drop rests a collider's radius above it.
                drop.addComponent<SyrupDrop>().Settle = kDropRadius * Fluid::kSyrupDropScale * 0.9f;
            }};
}

// A topping piece: a small body with its collider, frozen by Sweet where it touches the pancake.
engine::Prefab pieceTemplate(const std::string& name, const PieceLook& look) {
    auto material = kit::Flat(name, look.color);
    if (look.shape == PieceLook::Shape::Pearl) {
        material->emission = glow(look.color, 0.25f);
    }
    auto core = kit::Flat("StrawberryCore", Color::hex(0xF7B3BE));
    return {name, [material, core, look](engine::GameObject& piece) {
                engine::Scene& scene = piece.scene();
                piece.setTag("OnPancake");
                piece.addComponent<Sweet>();
                piece.addComponent<engine::Rigidbody>().setMass(0.02f);
                // Pieces are drawn larger than life, so they read from the topping view.
                const float k = kPieceSize;
                using S = PieceLook::Shape;
                switch (look.shape) {
                    case S::Slice:
                        piece.addComponent<engine::BoxCollider>(Vec3(0.045f, 0.012f, 0.045f) * k);
                        kit::Shape(scene, "Look", &piece.transform(), kit::CylinderMesh(), material,
                                   {Vec3(0.0f), Vec3(0.045f, 0.012f, 0.045f) * k});
                        kit::Shape(scene, "Core", &piece.transform(), kit::CylinderMesh(), core,
                                   {Vec3(0.0f, 0.001f, 0.0f) * k, Vec3(0.022f, 0.012f, 0.022f) * k});
                        break;
                    case S::Berry:
                        piece.addComponent<engine::SphereCollider>(0.015f * k);
                        kit::Shape(scene, "Look", &piece.transform(), kit::BeadMesh(), material,
                                   {Vec3(0.0f), Vec3(0.03f * k)});
                        break;
                    case S::Chunk:
                        piece.addComponent<engine::BoxCollider>(Vec3(0.024f * k));
                        kit::Shape(scene, "Look", &piece.transform(), kit::BoxMesh(), material,
                                   {Vec3(0.0f), Vec3(0.024f * k), {0.0f, 35.0f, 0.0f}});
                        break;
                    case S::Sprinkle:
                        piece.addComponent<engine::BoxCollider>(Vec3(0.03f, 0.008f, 0.03f) * k);
                        kit::Shape(scene, "Look", &piece.transform(), kit::CapsuleMesh(), material,
                                   {Vec3(0.0f), Vec3(0.008f, 0.013f, 0.008f) * k, {0.0f, look.yaw, 90.0f}});
                        break;
                    case S::Pearl:
                        piece.addComponent<engine::SphereCollider>(0.012f * k);
                        kit::Shape(scene, "Look", &piece.transform(), kit::BeadMesh(), material,
                                   {Vec3(0.0f), Vec3(0.024f * k)});
                        break;
                }
            }};
}

// The advertisement badge over a special tool, turned to face the camera of the two stages.
engine::GameObject& adBadge(engine::Scene& scene, engine::Transform& tool, float above) {
    engine::GameObject& badge = kit::Empty(scene, "RewardAdBadge", &tool, {{0.0f, above, 0.0f}});
    badge.transform().setEulerAngles(kCameraRotation);
    engine::GameObject& ring = kit::Empty(scene, "Ring", &badge.transform(), {{0.0f, 0.0f, 0.002f}});
    const engine::UiSprite circle = art::Circle();
    auto& back =
        ring.addComponent<engine::SpriteRenderer>(engine::Sprite::of(circle.image, circle.size.x / 0.13f));
    back.setColor(Color::hex(0x2FA84F));
    const engine::UiSprite mark = art::AdBadge();
    badge.addComponent<engine::SpriteRenderer>(engine::Sprite::of(mark.image, mark.size.x / 0.11f));
    return badge;
}

// A panel holding one button, so that switching the panel shows and hides the button.
engine::Button& buttonPanel(engine::Scene& scene, engine::Transform& canvas, const char* panelName,
                            const char* buttonName, Box box, const char* label, Color color) {
    engine::RectTransform& panel =
        kit::Rect(scene, panelName, canvas, {{0.5f, 0.5f}, Vec2(0.0f), Vec2(0.0f)});
    panel.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return kit::PushButton(scene, buttonName, panel.transform(), box, label, color, {});
}

// The hint shown until the first drag: the stage's return panel. Its button puts the hint away.
engine::Button& hintPanel(engine::Scene& scene, engine::Transform& canvas, const char* name,
                          const char* text) {
    return hints::BuildHintCard(scene, canvas, name, text).ok;
}

engine::GameObject& marker(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                           Vec3 at) {
    return kit::Empty(scene, name, &parent, {at});
}

void buildBottle(Parts& parts, engine::Transform& stage, const SyrupItem& item, engine::Button& next,
                 engine::Button& hint) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    const std::string name = std::string(item.name) + "Bottle";
    const Vec3 onWorktop = item.onWorktop;
    const auto syrup = kit::Flat(name, item.syrup);
    const auto cap = kit::Flat(name + "Cap", item.cap);
    const auto label = kit::Flat("BottleLabel", Color::hex(0xFFFDF6));
    const float radius = item.hotSauce ? kBottleRadius * 0.75f : kBottleRadius;
    const Vec3 rest = onWorktop + Vec3(0.0f, kBottleHeight * 0.5f, 0.0f);

    engine::GameObject& bottle = kit::Empty(scene, name, &stage, {rest});
    bottle.setTag("Syrup");
    // Wider than the bottle, so it is big enough to press in any window; a trigger, so that what is
    // poured never lands on it.
    bottle
        .addComponent<engine::BoxCollider>(Vec3(kPressWidth, kBottleHeight + 0.1f, kPressWidth),
                                           Vec3(0.0f, 0.05f, 0.0f))
        .setTrigger(true);
    engine::Transform& body = bottle.transform();
    kit::Shape(scene, "Body", &body, tableware::SqueezeBottleMesh(radius, kBottleHeight), syrup,
               {Vec3(0.0f)});
    kit::Round(scene, "Label", &body, label,
               {{0.0f, -0.02f, 0.0f}, {radius * 2.03f, kBottleHeight * 0.4f, radius * 2.03f}}, 0.004f);
    // What is inside, on the label's front, facing the camera.
    kit::Round(scene, "Logo", &body, syrup,
               {{0.0f, -0.02f, radius * 1.0f}, {radius * 1.1f, 0.008f, radius * 1.1f}, {90.0f, 0.0f, 0.0f}},
               0.003f);
    kit::Round(scene, "Cap", &body, cap, {{0.0f, kBottleHeight * 0.5f + 0.045f, 0.0f}, {0.06f, 0.05f, 0.06f}},
               0.01f);
    kit::Shape(scene, "Nozzle", &body, tableware::NozzleMesh(0.016f, 0.05f), cap,
               {{0.0f, kNozzleTipY - 0.025f, 0.0f}});
    kit::ContactShadowUnder(scene, bottle, &stage, radius * 1.6f, onWorktop.y, kBottleHeight * 0.5f);

    engine::GameObject& spout = marker(scene, "PouringPoint", body, {0.0f, kSpoutY, 0.0f});
    // A bead of syrup hanging at the nozzle, which the drag keeps on the spout.
    engine::GameObject& bead = kit::Shape(scene, "Emitter", &body, kit::SphereMesh(), syrup,
                                          {{0.0f, kNozzleTipY, 0.0f}, Vec3(0.024f)});

    // Tipped, the spout sits kSpoutY along the bottle's rotated up axis.
    const Vec3 spoutOffset = engine::eulerToQuat(Syrup::kPouringRotation) * Vec3(0.0f, kSpoutY, 0.0f);
    const Vec3 pour = kPancakeAt + Vec3(0.0f, kPourHeight, 0.0f) - spoutOffset;
    engine::GameObject& initial = marker(scene, name + "InitialPos", stage, rest);
    engine::GameObject& final = marker(scene, name + "FinalPos", stage, pour);

    auto& fluid = bottle.addComponent<Fluid>();
    fluid.sphereFluid = dropTemplate(name.c_str(), item.syrup);
    fluid.pointToInstantiate = spout;
    fluid.Fluids = level.Fluids;

    auto& s = bottle.addComponent<Syrup>();
    s.syrupType = item.type;
    s.menu = &parts.menu;
    s.SyrupObject = bottle;
    s.SyrupInitialPos = initial;
    s.SyrupFinalPos = final;
    s.IsSpecialSyrup = item.special;
    s.IsHotSauce = item.hotSauce;
    s.DragSpeed = kDragSpeed;
    s.MinPosX = pour.x - kDragReach;
    s.MaxPosX = pour.x + kDragReach;
    s.MinPosZ = pour.z - kDragReach;
    s.MaxPosZ = pour.z + kDragReach;
    s.PouringPoint = spout;
    s.Emitter = bead;
    s.nextButton = next;
    s.returnButton = hint;
    if (item.special) {
        s.rewardAdBtn = adBadge(scene, body, kBottleHeight * 0.5f + 0.2f);
    }
}

void buildSyrupStage(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::Transform& stage = parts.level.SyrupStage->transform();
    engine::GameObject& canvas = kit::Canvas(scene, "SyrupCanvas", &stage, 3);
    engine::Button& next =
        buttonPanel(scene, canvas.transform(), "SyrupNextPanel", "SyrupNextButton", kNextBox, "Next", kNext);
    next.transform().parent()->gameObject().setActive(false);
    engine::Button& hint = hintPanel(scene, canvas.transform(), "SyrupReturnPanel",
                                     "Tap a syrup, then drag it over the pancake");
    for (const SyrupItem& item : parts.menu.syrups()) {
        buildBottle(parts, stage, item, next, hint);
    }
}

Sweeter& buildShaker(Parts& parts, engine::Transform& stage, const ToppingItem& item,
                     engine::GameObject& holder) {
    engine::Scene& scene = parts.scene;
    const std::string name = std::string(item.name) + "Shaker";
    const Vec3 onWorktop = item.onWorktop;
    const auto jar = kit::Flat(name, item.jar.withAlpha(1.0f));
    const auto lid = kit::Flat("ShakerLid", Color::hex(0xE6E8EC));
    const auto holes = kit::Flat("ShakerHoles", Color::hex(0x5A5F6B));
    const Vec3 rest = onWorktop + Vec3(0.0f, kShakerHeight * 0.5f, 0.0f);

    engine::GameObject& shaker = kit::Empty(scene, name, &stage, {rest});
    shaker
        .addComponent<engine::BoxCollider>(Vec3(kPressWidth, kShakerHeight + 0.08f, kPressWidth),
                                           Vec3(0.0f, 0.02f, 0.0f))
        .setTrigger(true);
    engine::Transform& body = shaker.transform();
    kit::Round(scene, "Jar", &body, jar,
               {Vec3(0.0f), {kShakerRadius * 2.0f, kShakerHeight, kShakerRadius * 2.0f}}, 0.025f);
    // The topping shows through the jar's window.
    kit::Round(scene, "Contents", &body, kit::Flat(name + "Contents", item.pieces.front().color),
               {{0.0f, -0.03f, 0.0f}, {kShakerRadius * 2.03f, kShakerHeight * 0.45f, kShakerRadius * 2.03f}},
               0.006f);
    kit::Round(
        scene, "Lid", &body, lid,
        {{0.0f, kShakerHeight * 0.5f + 0.02f, 0.0f}, {kShakerRadius * 2.1f, 0.04f, kShakerRadius * 2.1f}},
        0.015f);
    for (int i = 0; i < 3; ++i) {
        kit::Round(scene, "Hole", &body, holes,
                   {{(i - 1) * 0.025f, kShakerHeight * 0.5f + 0.04f, 0.0f}, {0.012f, 0.004f, 0.012f}},
                   0.001f);
    }
    kit::ContactShadowUnder(scene, shaker, &stage, kShakerRadius * 1.6f, onWorktop.y, kShakerHeight * 0.5f);

    // What is inside, on the jar's front, facing the camera.
    engine::GameObject& icon =
        kit::Empty(scene, "Icon", &body, {{0.0f, 0.01f, kShakerRadius + 0.006f}, Vec3(1.0f), kCameraTilt});
    const engine::UiSprite picture = item.icon();
    icon.addComponent<engine::SpriteRenderer>(
        engine::Sprite::of(picture.image, picture.size.x / kShakerIconSize));
    // On a white label, so it reads on any jar.
    const engine::UiSprite label = art::Circle();
    kit::Empty(scene, "IconLabel", &icon.transform(), {{0.0f, 0.0f, -0.003f}})
        .addComponent<engine::SpriteRenderer>(
            engine::Sprite::of(label.image, label.size.x / (kShakerIconSize * 1.25f)));

    const Vec3 cap = engine::eulerToQuat(kShakeRotation) * Vec3(0.0f, kShakerHeight * 0.5f + 0.06f, 0.0f);
    const Vec3 pour = kPancakeAt + Vec3(0.0f, kShakeHeight, 0.0f) - cap;
    engine::GameObject& initial = marker(scene, name + "InitialPos", stage, rest);
    engine::GameObject& final = marker(scene, name + "FinalPos", stage, pour);

    auto& s = shaker.addComponent<Sweeter>();
    s.OrderType = std::string(item.orderName);
    for (std::size_t i = 0; i < item.pieces.size(); ++i) {
        s.SweetsTemplates.push_back(pieceTemplate(name + "Piece" + std::to_string(i), item.pieces[i]));
    }
    for (int i = 0; i < 3; ++i) {
        s.SpawnPoints.emplace_back(
            marker(scene, "SpawnPoint", body,
                   {(i - 1) * 0.03f, kShakerHeight * 0.5f + 0.06f, (i == 1 ? 0.02f : -0.01f)}));
    }
    s.Holder = holder;
    s.SweeterInitialPos = initial;
    s.SweeterFinalPos = final;
    s.FinalRotationValue = kShakeRotation;
    s.TransitionSpeed = kShakerFlightSeconds;
    s.IsSpecialSweeter = item.special;
    s.DragSpeed = kDragSpeed;
    s.MinPosX = pour.x - kShakerDragReach;
    s.MaxPosX = pour.x + kShakerDragReach;
    s.MinPosZ = pour.z - kShakerDragReach;
    s.MaxPosZ = pour.z + kShakerDragReach;
    if (item.special) {
        s.rewardAdBtn = adBadge(scene, body, kShakerHeight * 0.5f + 0.2f);
    }
    return s;
}

void buildToppingStage(Parts& parts) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    engine::Transform& stage = level.SweetsStage->transform();
    engine::GameObject& canvas = kit::Canvas(scene, "SweetsCanvas", &stage, 3);
    engine::Button& next = buttonPanel(scene, canvas.transform(), "SweetsNextPanel", "SweetsNextButton",
                                       kNextBox, "Serve", kNext);
    next.transform().parent()->gameObject().setActive(false);
    level.nextButton = next;
    level.returnButton = hintPanel(scene, canvas.transform(), "SweetsReturnPanel",
                                   "Tap a topping, then shake it over the pancake");

    // The pieces lie on the plate, so they go with it when it shrinks away at Next.
    engine::GameObject& holder = kit::Empty(scene, "SweetsHolder", &level.Plate->transform());
    std::vector<engine::Ref<Sweeter>> shakers;
    for (const ToppingItem& item : parts.menu.toppings()) {
        shakers.emplace_back(buildShaker(parts, stage, item, holder));
    }
    for (const auto& shaker : shakers) {
        for (const auto& other : shakers) {
            if (other.get() != shaker.get()) {
                shaker->SweetsToInactive.push_back(other);
            }
        }
    }
}

// Coverage points over the pancake, and a surface on the plate that catches what misses the pancake.
void buildPlateParts(Parts& parts) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    engine::Transform& plate = level.Plate->transform();
    engine::GameObject& surface = kit::Empty(scene, "PlateSurface", &plate, {{0.0f, -0.005f, 0.0f}});
    surface.addComponent<engine::BoxCollider>(Vec3(0.62f, 0.02f, 0.62f));
    for (int i = 0; i < 5; ++i) {
        const Vec3 at = i == 0 ? Vec3(0.0f, 0.045f, 0.0f)
                               : engine::eulerToQuat({0.0f, 90.0f * i, 0.0f}) * Vec3(0.15f, 0.045f, 0.0f);
        engine::GameObject& point = kit::Empty(scene, "SyrupPoint", &plate, {at});
        point.addComponent<engine::SphereCollider>(0.05f).setTrigger(true);
        level.SyrupCollisionPoints.emplace_back(point.addComponent<SyrupPoints>());
    }
}

}  // namespace

void BuildServing(Parts& parts) {
    buildPlateParts(parts);
    buildSyrupStage(parts);
    buildToppingStage(parts);
}

}  // namespace game::kitchen_scene
