/*
 * Puts together a customer from simple shapes and gives it a walking motion made in code. Legs and
 * shoes hang on the root, the rest on a child named Body or on the head inside it; WalkCycle looks
 * that child up by name and moves only it, so the feet stay put while the upper part bobs and
 * sways. The walk parameter on the figure's Animator decides which way the motion eases.
 */
#include "scenes/customer_figure.hpp"

#include <cmath>

#include "customers/customers_manager.hpp"
#include "scenes/scene_kit.hpp"

namespace game {
namespace {

using engine::Vec3;

// The walk's weight moves between 0 and 1 at this rate, so a full change takes a sixth of a
// second.
constexpr float kSettlePerSecond = 6.0f;

}  // namespace

// Returns a closure that keeps its own Gait between calls. Phase, weight and rest position belong
// to one figure, so a clip must not be shared between figures.
engine::AnimationClip WalkCycle(WalkStyle style) {
    struct Gait {
        float phase = 0.0f;
        float weight = 0.0f;
        bool measured = false;
        engine::Vec3 rest{0.0f};
    };
    return [gait = Gait{}, style](engine::Animator& animator, engine::GameObject& object,
                                  float deltaTime) mutable {
        // Without a Body child the clip does nothing.
        engine::Transform* body = object.transform().find("Body");
        if (!body) {
            return;
        }
        // The rest position is taken once, before the clip has moved the body; read again each
        // frame it would include the last bob, and the body would climb.
        if (!gait.measured) {
            gait.rest = body->localPosition();
            gait.measured = true;
        }
        const bool walking = animator.getBool(CustomersManager::kWalkParameter);
        // Ease in and out of the step so a figure never snaps between standing and walking.
        gait.weight = engine::moveTowards(gait.weight, walking ? 1.0f : 0.0f, kSettlePerSecond * deltaTime);
        // The phase stands still once the weight is 0, and later steps go on from there.
        if (gait.weight > 0.0f) {
            gait.phase += deltaTime * style.stepsPerSecond * 6.2831853f;
        }
        const float step = std::sin(gait.phase);
        // One turn of the phase gives two bobs but one sway to each side: in the default style, at
        // a sine of -1 and full weight, the body is still 0.05 up while it leans -5 degrees. With
        // the weight at 0 it is back at rest.
        body->setLocalPosition(gait.rest +
                               engine::Vec3(0.0f, std::abs(step) * style.bobHeight * gait.weight, 0.0f));
        body->setLocalEulerAngles({0.0f, 0.0f, step * style.swayDegrees * gait.weight});
    };
}

engine::GameObject& BuildCustomerFigure(engine::Scene& scene, std::string name, engine::Transform* parent,
                                        const CustomerLook& look) {
    using kit::Pose;
    // The materials use name first, as it is moved into the object further down and must not be
    // read after that.
    const auto shirt = kit::Flat(name + "Shirt", look.shirt);
    const auto skin = kit::Flat(name + "Skin", look.skin);
    const auto hair = kit::Flat(name + "Hair", look.hair);
    // Shared by every figure, so their faces and legs go in one draw each.
    static const auto trousers = kit::Flat("Trousers", engine::Color::hex(0x3B4A6B));
    static const auto eyes = kit::Flat("Eyes", engine::Color::hex(0x222222));
    static const auto sparkle = kit::Flat("EyeSparkle", engine::Color::hex(0xFFFFFF));
    static const auto cheeks = kit::Flat("Cheeks", engine::Color::hex(0xF29A9A));
    static const auto mouth = kit::Flat("Mouth", engine::Color::hex(0x7A2E2E));
    static const auto shoes = kit::Flat("Shoes", engine::Color::hex(0x2B2B33));

    engine::GameObject& figure = scene.createObject(std::move(name), parent);
    engine::Transform* root = &figure.transform();
    kit::Shape(scene, "LeftLeg", root, kit::CylinderMesh(), trousers,
               {{-0.1f, 0.25f, 0.0f}, {0.14f, 0.5f, 0.14f}});
    kit::Shape(scene, "RightLeg", root, kit::CylinderMesh(), trousers,
               {{0.1f, 0.25f, 0.0f}, {0.14f, 0.5f, 0.14f}});
    for (float side : {-1.0f, 1.0f}) {
        kit::Shape(scene, "Shoe", root, kit::BeadMesh(), shoes,
                   {{side * 0.1f, 0.03f, 0.03f}, {0.15f, 0.08f, 0.22f}});
    }

    // WalkCycle finds this object by its name, so renaming it stops the walk.
    engine::GameObject& body = kit::Empty(scene, "Body", root, {{0.0f, 0.45f, 0.0f}});
    engine::Transform* torso = &body.transform();
    kit::Shape(scene, "Torso", torso, kit::CapsuleMesh(), shirt, {{0.0f, 0.38f, 0.0f}, {0.46f, 0.4f, 0.36f}});
    kit::Shape(scene, "LeftArm", torso, kit::CapsuleMesh(), shirt,
               {{-0.27f, 0.42f, 0.0f}, {0.11f, 0.22f, 0.11f}, {0.0f, 0.0f, -12.0f}});
    kit::Shape(scene, "RightArm", torso, kit::CapsuleMesh(), shirt,
               {{0.27f, 0.42f, 0.0f}, {0.11f, 0.22f, 0.11f}, {0.0f, 0.0f, 12.0f}});
    for (float side : {-1.0f, 1.0f}) {
        kit::Shape(scene, "Hand", torso, kit::BeadMesh(), skin, {{side * 0.32f, 0.2f, 0.02f}, Vec3(0.1f)});
    }
    // Children take on the head's scale of 0.36: an eye of 0.12 comes out about 0.043 across.
    engine::GameObject& head =
        kit::Shape(scene, "Head", torso, kit::SphereMesh(), skin, {{0.0f, 0.98f, 0.0f}, engine::Vec3(0.36f)});
    engine::Transform* face = &head.transform();
    // Face details are children of the head, in its unit space: +z is the front.
    kit::Shape(scene, "LeftEye", face, kit::BeadMesh(), eyes, {{-0.17f, 0.08f, 0.44f}, engine::Vec3(0.12f)});
    kit::Shape(scene, "RightEye", face, kit::BeadMesh(), eyes, {{0.17f, 0.08f, 0.44f}, engine::Vec3(0.12f)});
    kit::Shape(scene, "LeftCheek", face, kit::BeadMesh(), cheeks,
               {{-0.27f, -0.1f, 0.38f}, {0.14f, 0.09f, 0.08f}});
    kit::Shape(scene, "RightCheek", face, kit::BeadMesh(), cheeks,
               {{0.27f, -0.1f, 0.38f}, {0.14f, 0.09f, 0.08f}});
    // A glint in each eye and a small smile: the faces read from the back of the line.
    for (float side : {-1.0f, 1.0f}) {
        // The 0.025 is added on both sides, not mirrored, so the glint sits on the same side of
        // either eye.
        kit::Shape(scene, "EyeSparkle", face, kit::BeadMesh(), sparkle,
                   {{side * 0.17f + 0.025f, 0.115f, 0.5f}, Vec3(0.04f)});
    }
    kit::Shape(scene, "Mouth", face, kit::BeadMesh(), mouth, {{0.0f, -0.16f, 0.46f}, {0.12f, 0.05f, 0.05f}});
    kit::Shape(scene, "Hair", face, kit::SphereMesh(), hair, {{0.0f, 0.2f, -0.06f}, {1.06f, 0.75f, 1.02f}});

    if (look.vip) {
        const auto gold = kit::Flat("CrownGold", engine::Color::hex(0xF7C325));
        gold->emission = engine::Color::hex(0x3A2A00);
        const auto ruby = kit::Flat("CrownRuby", engine::Color::hex(0xD8283C));
        engine::GameObject& crown = kit::Empty(scene, "Crown", face, {{0.0f, 0.56f, 0.0f}});
        kit::Shape(scene, "Band", &crown.transform(), kit::CylinderMesh(), gold,
                   {engine::Vec3(0.0f), {0.62f, 0.18f, 0.62f}});
        for (int i = 0; i < 5; ++i) {
            // Five points 72 degrees apart; the first, at angle 0, is at the front (+z), above the
            // jewel.
            const float angle = glm::radians(72.0f * i);
            kit::Shape(scene, "Point", &crown.transform(), kit::BeadMesh(), gold,
                       {{0.28f * std::sin(angle), 0.16f, 0.28f * std::cos(angle)}, engine::Vec3(0.13f)});
        }
        kit::Shape(scene, "Jewel", &crown.transform(), kit::BeadMesh(), ruby,
                   {{0.0f, 0.02f, 0.31f}, engine::Vec3(0.1f)});
        kit::Shape(scene, "Sash", torso, kit::BoxMesh(), ruby,
                   {{0.0f, 0.45f, 0.185f}, {0.12f, 0.62f, 0.02f}, {0.0f, 0.0f, 35.0f}});
    }

    auto& animator = figure.addComponent<engine::Animator>();
    // A new clip for each figure, so its steps don't mix with another's.
    animator.addState("Walk", WalkCycle());
    return figure;
}

}  // namespace game
