#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "kitchen/filler.hpp"
#include "kitchen/filler_collision_point.hpp"
#include "kitchen/fluid.hpp"
#include "kitchen/meter.hpp"
#include "kitchen/meter_tuning.hpp"
#include "kitchen/pancake.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/polygon_shapes.hpp"
#include "platform/ui/button.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/tableware.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Color;
using engine::Vec3;
using kit::Pose;

constexpr Vec3 kPanCentre{PancakeLevelManager::kPancakeDropPosition.x, 0.0f,
                          PancakeLevelManager::kPancakeDropPosition.z};

// The dispenser hangs this high over the pan and may wander this far from its centre.
constexpr float kFillerHeight = -0.02f;
constexpr float kFillerReach = 0.2f;
constexpr float kFillerDragSpeed = 0.0015f;

// The pancake: a disc this wide and thick, centred on its object.
constexpr float kPancakeRadius = 0.22f;
constexpr float kPancakeThickness = 0.02f;
// The batter covers the pancake when the poured amount reaches the end of filling, and spreads a little
// further if the player goes on pouring.
constexpr float kBatterMaxSpread = 1.12f;
constexpr float kBatterThickness = 0.024f;

// The flip meter hangs over the stove, in the upper half of the flipping view.
constexpr float kMeterY = 1.22f;
constexpr float kMeterZ = -0.35f;
constexpr float kTrackLeft = 34.3f;
constexpr float kTrackRight = kTrackLeft + MeterTuning::kTrackLength;
constexpr float kArrowLift = 0.13f;

const Color kBatter = Color::hex(0xE3C688);

std::shared_ptr<const engine::MeshData> colliderMesh(const engine::Mesh& mesh) {
    return std::make_shared<const engine::MeshData>(engine::MeshData{mesh.positions(), mesh.indices()});
}

std::shared_ptr<const engine::Mesh> shared(engine::Mesh mesh) {
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

// A drop of batter: a pale ball 2.5 cm across whose collider is smaller than it looks, so drops sink into
// each other and into the pan like a liquid. Its object's scale is the one a drop flattened on the pancake
// gets across (5), so flattening keeps the collider's size and the splat lies on the pancake instead of
// pushing it.
engine::Prefab batterDrop(std::shared_ptr<engine::Material> batter) {
    constexpr float kScale = Pancake::kFlatDropScale.x;
    return {"BatterDrop", [batter](engine::GameObject& drop) {
                drop.setTag(std::string(Pancake::kLiquidsTag));
                drop.transform().setLocalScale(Vec3(kScale));
                kit::Shape(drop.scene(), "Blob", &drop.transform(), kit::BeadMesh(), batter,
                           {Vec3(0.0f), Vec3(0.025f / kScale)});
                auto& body = drop.addComponent<engine::Rigidbody>();
                body.setMass(0.002f);
                // Squeezed out, so each drop clears the nozzle before the next; thick, so it soon stops
                // rolling where it lands.
                body.setVelocity({0.0f, -1.0f, 0.0f});
                body.setDrag(1.0f);
                body.setAngularDrag(8.0f);
                drop.addComponent<engine::SphereCollider>(0.0075f / kScale);
            }};
}

// The batter in the pan: its area follows the poured amount, so its radius grows with the square root.
engine::AnimationClip batterSpread() {
    return [](engine::Animator& animator, engine::GameObject& object, float) {
        const float amount = std::max(0.0f, animator.getFloat(Fluid::kSpeedParameter));
        const float spread = std::min(std::sqrt(amount / Fluid::kFilledAmount), kBatterMaxSpread);
        const float width = 2.0f * kPancakeRadius * spread;
        object.transform().setLocalScale({width, kBatterThickness * std::min(spread, 1.0f), width});
    };
}

// A triangle prism pointing down, 0.11 wide, 0.07 tall and 0.02 deep, its tip at the origin's 0.035 below.
std::shared_ptr<const engine::Mesh> arrowHead() {
    static const auto mesh = [] {
        const float w = 0.055f;
        const float h = 0.035f;
        const float d = 0.01f;
        const Vec3 front[] = {{-w, h, -d}, {w, h, -d}, {0.0f, -h, -d}};
        engine::Mesh prism;
        std::vector<Vec3> positions;
        std::vector<std::uint32_t> indices;
        const auto face = [&](std::initializer_list<Vec3> corners) {
            const auto first = static_cast<std::uint32_t>(positions.size());
            positions.insert(positions.end(), corners);
            for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
                indices.insert(indices.end(), {first, first + i, first + i + 1});
            }
        };
        const Vec3 back = {0.0f, 0.0f, 2.0f * d};
        // Seen from outside, corners run clockwise.
        face({front[0], front[1], front[2]});
        face({front[1] + back, front[0] + back, front[2] + back});
        face({front[0] + back, front[1] + back, front[1], front[0]});
        face({front[1] + back, front[2] + back, front[2], front[1]});
        face({front[2] + back, front[0] + back, front[0], front[2]});
        prism.set(std::move(positions), {}, {}, std::move(indices));
        return std::make_shared<const engine::Mesh>(std::move(prism));
    }();
    return mesh;
}

engine::Sprite heartSprite() {
    static const engine::Sprite sprite =
        engine::Sprite::of(engine::Image::painted(64, 64, [](engine::Image& image) {
            engine::fillPolygon(image, engine::heartPolygon({32, 34}, 56), Color::white);
        }));
    return sprite;
}

void buildPanColliders(Parts& parts, engine::Transform& kitchen) {
    engine::Scene& scene = parts.scene;
    engine::Transform& pan = parts.level.Pan->transform();
    // The pan holds the drops and the pancake: a flat bottom (square, but the rim keeps everything well
    // inside it) and the rim as an exact mesh.
    if (engine::Transform* body = pan.find("PanBody")) {
        body->gameObject().addComponent<engine::BoxCollider>();
    }
    if (engine::Transform* rim = pan.find("PanRim")) {
        rim->gameObject().addComponent<engine::MeshCollider>(colliderMesh(*kit::TorusMesh()));
    }
    // Prongs round the burner that the pan's rim rests on; they stand clear of the pan, which dips between
    // them when it tosses the pancake.
    const auto iron = kit::Flat("Grate", Color::hex(0x1E1E24));
    const float top = pan.position().y;
    const float bottom = -0.6f;
    for (int i = 0; i < 4; ++i) {
        const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        kit::Shape(
            scene, "PanProng", &kitchen, kit::BoxMesh(), iron,
            {kPanCentre + Vec3(std::cos(angle) * 0.37f, (top + bottom) * 0.5f, std::sin(angle) * 0.37f),
             {0.03f, top - bottom, 0.03f}});
    }
}

void buildDispenser(Parts& parts, engine::Transform& kitchen, std::shared_ptr<engine::Material> batter,
                    engine::Animator& dough) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    const auto bottle = kit::Flat("BatterBottle", Color::hex(0xFFFDF6));
    const auto cap = kit::Flat("BatterCap", Color::hex(0xE8484A));
    const auto label = kit::Flat("BatterLabel", Color::hex(0xF7C325));

    engine::GameObject& filler =
        kit::Empty(scene, "Filler", &kitchen, {{kPanCentre.x, kFillerHeight, kPanCentre.z}});
    // An upside-down squeeze bottle: the nozzle points at the pan.
    // Turned over, the shoulder and nozzle at the bottom.
    const Vec3 upsideDown{180.0f, 0.0f, 0.0f};
    kit::Shape(scene, "BottleBody", &filler.transform(), tableware::SqueezeBottleMesh(0.08f, 0.2f), bottle,
               {{0.0f, 0.21f, 0.0f}, Vec3(1.0f), upsideDown});
    kit::Round(scene, "BottleLabel", &filler.transform(), label,
               {{0.0f, 0.22f, 0.0f}, {0.163f, 0.09f, 0.163f}}, 0.004f);
    kit::Round(scene, "BottleCap", &filler.transform(), cap, {{0.0f, 0.06f, 0.0f}, {0.07f, 0.05f, 0.07f}},
               0.012f);
    kit::Shape(scene, "BottleNozzle", &filler.transform(), tableware::NozzleMesh(0.022f, 0.08f), cap,
               {{0.0f, 0.0f, 0.0f}, Vec3(1.0f), upsideDown});
    engine::GameObject& nozzle = kit::Empty(scene, "Nozzle", &filler.transform(), {{0.0f, -0.06f, 0.0f}});

    // What the coverage points feel: a column from the nozzle down to the pan.
    const float toPan = filler.transform().position().y - level.Pan->transform().position().y;
    engine::GameObject& probe =
        kit::Empty(scene, "FillerProbe", &filler.transform(), {{0.0f, -toPan * 0.5f, 0.0f}});
    probe.setTag(std::string(Filler::kFillerTag));
    probe.addComponent<engine::Rigidbody>().setKinematic(true);
    probe.addComponent<engine::BoxCollider>(Vec3(0.05f, toPan, 0.05f)).setTrigger(true);

    // A sizzle where the batter meets the hot pan.
    engine::ParticleSettings sizzle;
    sizzle.rateOverTime = 10.0f;
    sizzle.startLifetime = {0.6f, 1.1f};
    sizzle.startSpeed = {0.1f, 0.25f};
    sizzle.startSize = {0.04f, 0.08f};
    sizzle.startColor = Color(1.0f, 1.0f, 1.0f, 0.45f);
    sizzle.shape = engine::EmitterShape::Sphere;
    sizzle.radius = 0.05f;
    sizzle.gravityModifier = -0.02f;
    sizzle.endSizeScale = 2.0f;
    sizzle.endTint = Color::white.withAlpha(0.0f);
    engine::GameObject& steam = kit::Empty(scene, "FillerSteam", &filler.transform(), {{0.0f, -toPan, 0.0f}});
    steam.addComponent<engine::ParticleSystem>(std::move(sizzle));
    steam.setActive(false);

    Filler& dispenser = filler.addComponent<Filler>();
    dispenser.Steam = steam;
    dispenser.DragSpeed = kFillerDragSpeed;
    dispenser.MinPosX = kPanCentre.x - kFillerReach;
    dispenser.MaxPosX = kPanCentre.x + kFillerReach;
    dispenser.MinPosZ = kPanCentre.z - kFillerReach;
    dispenser.MaxPosZ = kPanCentre.z + kFillerReach;

    Fluid& emitter = filler.addComponent<Fluid>();
    emitter.sphereFluid = batterDrop(std::move(batter));
    emitter.pointToInstantiate = nozzle;
    emitter.Fluids = level.Fluids;
    emitter.doughAnimator = dough;

    filler.setActive(false);
    level.Filler = filler;
    level.fluid = emitter;
}

void buildCoveragePoints(Parts& parts, engine::Transform& kitchen) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    const Vec3 centre = level.Pan->transform().position() + Vec3(0.0f, 0.02f, 0.0f);
    engine::GameObject& holder = kit::Empty(scene, "FillerCollisionPointsHolder", &kitchen, {centre});
    for (int i = 0; i < 9; ++i) {
        // The middle, then a ring of eight.
        const float angle = glm::radians(45.0f * static_cast<float>(i));
        const Vec3 at = i == 0 ? Vec3(0.0f) : Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 0.16f;
        engine::GameObject& point = kit::Empty(scene, "FillerCollisionPoint", &holder.transform(), {at});
        point.addComponent<engine::SphereCollider>(0.06f).setTrigger(true);
        level.FillerCollisionPoints.emplace_back(point.addComponent<FillerCollisionPoint>());
    }
    holder.setActive(false);
    level.FillerCollisionPointsHolder = holder;
}

// The pancake: first child the cooked pancake, second the batter, which browns in through a crust that
// shares the cooked pancake's material.
engine::Animator& buildPancake(Parts& parts, engine::Transform& kitchen,
                               std::shared_ptr<engine::Material> batter) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    auto golden = kit::Flat("Pancake", Color::hex(0xA85E26).withAlpha(0.0f));
    golden->transparent = true;
    auto burnt = kit::Flat("BurntPancake", Color::hex(0x2E1A0E));

    const engine::Transform& rest = level.PancakeInitialPos->transform();
    engine::GameObject& object = kit::Empty(scene, "Pancake", &kitchen, {rest.position()});
    object.setTag(std::string(Pancake::kPancakeTag));
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setMass(2.0f);
    body.setUseGravity(false);
    body.setConstraints(engine::RigidbodyConstraints::FreezeAll);
    object.addComponent<engine::MeshCollider>(
        colliderMesh(engine::cylinderMesh(kPancakeRadius, kPancakeThickness, 24)));
    Pancake& pancake = object.addComponent<Pancake>();
    pancake.PancakeRB = body;

    const auto disc = shared(engine::cylinderMesh(0.5f, 1.0f, 40));
    kit::Shape(scene, "CookedPancake", &object.transform(), disc, golden,
               {Vec3(0.0f), {2.0f * kPancakeRadius, kPancakeThickness, 2.0f * kPancakeRadius}})
        .setActive(false);
    engine::GameObject& dough =
        kit::Shape(scene, "Batter", &object.transform(), disc, batter, {Vec3(0.0f), Vec3(0.0f)});
    kit::Shape(scene, "Crust", &dough.transform(), disc, golden, {{0.0f, 0.3f, 0.0f}, {0.97f, 0.45f, 0.97f}});
    auto& animator = dough.addComponent<engine::Animator>();
    animator.addState("Spread", batterSpread());

    level.PancakeModel = object;
    level.pancake = pancake;
    level.PancakeMaterial = golden;
    level.BurntMaterial = burnt;
    return animator;
}

void buildMeter(Parts& parts, engine::Transform& kitchen) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    const auto board = kit::Flat("MeterBoard", Color::hex(0xFFF8EC));
    board->emission = Color(0.25f, 0.24f, 0.22f);
    const auto track = kit::Flat("MeterTrack", Color::hex(0xE8484A));
    track->emission = Color(0.25f, 0.05f, 0.05f);
    const auto green = kit::Flat("MeterGreen", Color::hex(0x3CCB5A));
    green->emission = Color(0.05f, 0.3f, 0.1f);
    const auto pointer = kit::Flat("MeterArrow", Color::hex(0x2B2B33));
    pointer->emission = Color(0.1f, 0.1f, 0.12f);

    const float trackMiddle = (kTrackLeft + kTrackRight) * 0.5f;
    const float trackLength = kTrackRight - kTrackLeft;
    const Vec3 arrowStart{kTrackLeft, kMeterY + kArrowLift, kMeterZ + 0.03f};

    engine::GameObject& arrow = kit::Empty(scene, "Arrow", &kitchen, {arrowStart});
    arrow.setTag(std::string(Meter::kArrowTag));
    // A downward triangle with a short stem, flat to the camera.
    kit::Shape(scene, "ArrowHead", &arrow.transform(), arrowHead(), pointer,
               {{0.0f, -0.045f, 0.0f}, Vec3(1.4f)});
    kit::Shape(scene, "ArrowStem", &arrow.transform(), kit::BoxMesh(), pointer,
               {{0.0f, 0.04f, 0.0f}, {0.035f, 0.08f, 0.02f}});
    arrow.addComponent<engine::Rigidbody>().setKinematic(true);
    arrow.addComponent<engine::BoxCollider>(Vec3(0.02f, 0.3f, 0.2f), Vec3(0.0f, -kArrowLift, -0.03f))
        .setTrigger(true);
    arrow.setActive(false);
    level.Arrow = arrow;

    // The green areas along one track, each swinging the arrow at its own pace.
    const float width = MeterTuning::kGreenAreaWidth;
    for (const MeterTuning::GreenArea& tuned : MeterTuning::kGreenAreas) {
        const Vec3 at{kTrackLeft + tuned.centre, kMeterY, kMeterZ};
        engine::GameObject& area = kit::Empty(scene, "Meter", &kitchen, {at});
        const Vec3 toMiddle{trackMiddle - at.x, 0.0f, 0.0f};
        kit::Shape(scene, "MeterBoard", &area.transform(), kit::BoxMesh(), board,
                   {toMiddle + Vec3(0.0f, 0.03f, -0.03f), {trackLength + 0.16f, 0.36f, 0.02f}});
        kit::Shape(scene, "MeterTrack", &area.transform(), kit::BoxMesh(), track,
                   {toMiddle, {trackLength, 0.12f, 0.03f}});
        kit::Shape(scene, "GreenArea", &area.transform(), kit::BoxMesh(), green,
                   {{0.0f, 0.0f, 0.01f}, {width, 0.14f, 0.03f}});
        area.addComponent<engine::BoxCollider>(Vec3(width, 0.2f, 0.2f)).setTrigger(true);
        Meter& meter = area.addComponent<Meter>();
        meter.Arrow = arrow;
        meter.Speed = tuned.passSeconds;
        meter.Path = {arrowStart, {kTrackRight, arrowStart.y, arrowStart.z}};
        area.setActive(false);
        level.Meter.emplace_back(meter);
    }
}

void tuneEffects(PancakeLevelManager& level) {
    if (engine::ParticleSystem* hearts = level.HeartPoof.get()) {
        hearts->settings().sprite = heartSprite();
        hearts->settings().startSize = {0.08f, 0.14f};
        hearts->settings().startSpeed = {0.6f, 1.1f};
        hearts->settings().gravityModifier = -0.05f;
    }
}

void bindCookButton(PancakeLevelManager& level, engine::Button& button) {
    button.addListener([self = engine::Ref<PancakeLevelManager>(level)] {
        if (self) {
            self->ClickCookButton();
        }
    });
}

}  // namespace

void BuildCooking(Parts& parts, const Canvases& canvases) {
    engine::Transform* kitchen = parts.scene1.find("Kitchen");
    engine::Transform& root = kitchen ? *kitchen : parts.scene1;
    const auto batter = kit::Flat("Batter", kBatter);

    buildPanColliders(parts, root);
    engine::Animator& dough = buildPancake(parts, root, batter);
    buildDispenser(parts, root, batter, dough);
    buildCoveragePoints(parts, root);
    buildMeter(parts, root);
    tuneEffects(parts.level);
    bindCookButton(parts.level, canvases.cook);
}

}  // namespace game::kitchen_scene
