/*
 * Attaches ready-tuned components to objects that callers hand in, and builds two larger pieces
 * from scratch: a settings panel and a pond with a floating duck. The panel is put together from
 * small helpers that stack up: element places a rectangle, picture and label draw in it, buttonOn
 * makes it pressable, and addSwitch pairs two such buttons. The duck and the pond's rim are made
 * of meshPart pieces. No state is kept between calls; what must outlive a call lives in the
 * scene's objects and in the listeners, which hold their own copies of the actions.
 */
#include "scenes/presentation_placement.hpp"

#include <string>
#include <utility>

#include "art/feel_art.hpp"
#include "art/settings_art.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/image.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "presentation/float_boat.hpp"
#include "presentation/texture_ofsset_anim.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

// Each label starts in this colour; a caller that wants another sets it on the returned text, as
// the Rate label does.
const engine::Color kInk = engine::Color::hex(0x7A4A25);

// The defaults centre a 100 by 100 element on its parent, so callers name only what differs.
// Positions count from the anchors with y upwards: the title at y 370 is near the top of the 960
// high card, whose upper edge is at 480.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

// When the anchors lie apart, the size is added to the stretched span instead of being the whole
// size. The settings panel therefore passes {0, 0} with anchors from {0, 0} to {1, 1} to cover its
// parent exactly; leaving the default size there would make it 100 units too large each way.
GameObject& element(engine::Scene& scene, const std::string& name, GameObject& parent, const Layout& layout) {
    GameObject& object = scene.createObject(name, &parent.transform());
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors(layout.anchorMin, layout.anchorMax);
    rect.setPivot(layout.pivot);
    rect.setSizeDelta(layout.size);
    rect.setAnchoredPosition(layout.position);
    return object;
}

GameObject& picture(engine::Scene& scene, const std::string& name, GameObject& parent, const Layout& layout,
                    engine::UiSprite sprite) {
    GameObject& object = element(scene, name, parent, layout);
    object.addComponent<engine::UiImage>().setSprite(std::move(sprite));
    return object;
}

engine::Text& label(engine::Scene& scene, const std::string& name, GameObject& parent, const Layout& layout,
                    std::string text, float size, engine::TextAnchor alignment) {
    auto& label = element(scene, name, parent, layout).addComponent<engine::Text>();
    label.setText(std::move(text));
    label.setFontSize(size);
    label.setBold(true);
    label.setColor(kInk);
    label.setAlignment(alignment);
    // Text takes no presses, so a label lying over a button, such as the one on the Rate button,
    // leaves the press to the picture beneath it.
    label.setRaycastTarget(false);
    return label;
}

// Both functions are taken by value and moved into the listener, so the caller's originals may go
// away once this returns. Feedback runs before the action, and either may be empty: calling an
// empty std::function would throw, hence the tests.
engine::Button& buttonOn(GameObject& object, std::function<void()> feedback, std::function<void()> press) {
    auto& button = object.addComponent<engine::Button>();
    button.addListener([feedback = std::move(feedback), press = std::move(press)] {
        if (feedback) {
            feedback();
        }
        if (press) {
            press();
        }
    });
    return button;
}

// Two faces at one place; pressing the shown one runs its action and shows the other.
void addSwitch(engine::Scene& scene, GameObject& card, const std::string& name, float y, SettingsIcon icon,
               const SettingsSwitchActions& actions, const std::function<void()>& feedback,
               GameObject*& onFace, GameObject*& offFace) {
    // The name serves both as the text shown and as the stem of the object names: "Music" gives
    // "Music Label", "Music On" and "Music Off".
    label(scene, name + " Label", card, {.position = {-130, y}, .size = {360, 110}}, name, 60,
          engine::TextAnchor::MiddleLeft);
    const Layout place{.position = {200, y}, .size = {150, 150}};
    onFace = &picture(scene, name + " On", card, place, paintSwitchFace(icon, true));
    offFace = &picture(scene, name + " Off", card, place, paintSwitchFace(icon, false));
    // Exactly one face is active at a time, and a new switch shows the on face. A caller that
    // needs it to start off has to swap the two faces itself through the returned pointers.
    offFace->setActive(false);
    // The listeners copy these references rather than capture onFace and offFace, which refer to
    // the caller's variables and may be gone by the time a press comes.
    Ref<GameObject> on = *onFace;
    Ref<GameObject> off = *offFace;
    // A press runs the feedback, then the action, then the swap. An empty action still lets the
    // faces change, and the action still runs when a face is no longer there to swap.
    buttonOn(*onFace, feedback, [on, off, turnOff = actions.TurnOff] {
        if (turnOff) {
            turnOff();
        }
        if (on && off) {
            on->setActive(false);
            off->setActive(true);
        }
    });
    buttonOn(*offFace, feedback, [on, off, turnOn = actions.TurnOn] {
        if (turnOn) {
            turnOn();
        }
        if (on && off) {
            off->setActive(false);
            on->setActive(true);
        }
    });
}

// Makes a new material on each call, so parts that should share one must be given the same
// pointer, as the duck's yellow parts are.
std::shared_ptr<engine::Material> plain(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    return material;
}

// Position and scale are relative to the parent, and the scale also stretches whatever is hung
// under the part. Pieces that must keep their shape therefore belong under an unscaled parent.
GameObject& meshPart(engine::Scene& scene, const std::string& name, GameObject& parent, engine::Mesh mesh,
                     const std::shared_ptr<engine::Material>& material, engine::Vec3 position,
                     engine::Vec3 scale = engine::Vec3(1)) {
    GameObject& part = scene.createObject(name, &parent.transform());
    part.transform().setLocalPosition(position);
    part.transform().setLocalScale(scale);
    part.addComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(std::move(mesh)), material);
    return part;
}

}  // namespace

// Grows the button by at most 8 percent if the multiplier is applied as given: a 100 unit width
// goes to 108. It is set to start by itself, so the caller has nothing to trigger.
UIPulsingEffect& addPulse(engine::GameObject& button) {
    auto& pulse = button.addComponent<UIPulsingEffect>();
    pulse.duration = 0.8f;
    pulse.delay = 0.4f;
    pulse.scaleMultiplier = 1.08f;
    pulse.startAutomaticly = true;
    return pulse;
}

// The angles lie evenly about zero, so the badge swings 8 degrees to either side of upright, 16 in
// all.
UIShaker& addBadgeWobble(engine::GameObject& badge) {
    auto& shaker = badge.addComponent<UIShaker>();
    shaker.duration = 0.6f;
    shaker.delay = 1.2f;
    shaker.fromAngle = -8;
    shaker.toAngle = 8;
    shaker.startAutomaticly = true;
    return shaker;
}

// The icon's UiImage is looked up once, here, so it has to be on the object before this call.
// Unlike the pulse and the wobble, nothing here asks for an automatic start.
UIRotateScale& addCoinPopIn(engine::GameObject& coinIcon) {
    auto& pop = coinIcon.addComponent<UIRotateScale>();
    pop.duration = 1.2f;
    pop.image = coinIcon.getComponent<engine::UiImage>();
    return pop;
}

// Takes over a CanvasGroup the panel already has and adds one only when there is none, so settings
// made on an existing group are kept and the fade works on that same group.
CanvasGroubAlphaAnim& addPanelFade(engine::GameObject& panel, float seconds) {
    auto* group = panel.getComponent<engine::CanvasGroup>();
    if (!group) {
        group = &panel.addComponent<engine::CanvasGroup>();
    }
    auto& fade = panel.addComponent<CanvasGroubAlphaAnim>();
    fade.timeAll = seconds;
    fade.canvasGroup = group;
    return fade;
}

// Builds the gear and the panel side by side under one canvas, with the card and all its controls
// inside the panel. Switching the panel object on or off thus shows or hides everything but the
// gear.
SettingsPanel addSettingsPanel(engine::Scene& scene, const SettingsPanelActions& actions, int sortOrder) {
    SettingsPanel made;
    made.Root = &scene.createObject("SettingsCanvas");
    auto& canvas = made.Root->addComponent<engine::Canvas>();
    canvas.setSortOrder(sortOrder);
    canvas.setScaleMode(engine::Canvas::ScaleMode::Expand);
    made.Manager = &made.Root->addComponent<UIManager>();
    made.Controller = &made.Root->addComponent<SettingsPanelController>();
    made.Controller->Manager = made.Manager;
    // The gear and close listeners each copy this reference. They must not capture made, a local
    // that ends with this function, while presses come later.
    Ref<SettingsPanelController> controller = *made.Controller;
    const auto& feedback = actions.ButtonFeedback;

    // Anchor and pivot are both the top right corner, so the gear's own corner sits 36 units in
    // from the canvas's top and right edges.
    made.GearButton = &picture(scene, "Settings Button", *made.Root,
                               {.anchorMin = {1, 1},
                                .anchorMax = {1, 1},
                                .pivot = {1, 1},
                                .position = {-36, -36},
                                .size = {140, 140}},
                               paintGearButton());
    buttonOn(*made.GearButton, feedback, [controller] {
        if (controller) {
            controller->Open();
        }
    });

    // The dimmed backdrop fills the screen and takes every press while the panel is open.
    made.Panel = &element(scene, "Settings Panel", *made.Root,
                          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    made.Panel->addComponent<engine::UiImage>().setColor({0, 0, 0, 0.55f});
    addPanelFade(*made.Panel, 0.25f);
    // The controller needs both its manager and this panel set before the gear or close button can
    // usefully call it.
    made.Controller->Panel = made.Panel;

    made.Card = &picture(scene, "Settings Card", *made.Panel, {.size = {800, 960}}, paintSettingsCard());
    GameObject& card = *made.Card;
    label(scene, "Settings Title", card, {.position = {0, 370}, .size = {600, 120}}, "Settings", 76,
          engine::TextAnchor::MiddleCenter);
    // Rows are 170 units apart and the faces 150 high, which leaves 20 between them. The last
    // row's faces end at y -225 and the Rate button begins at -239, so another row needs the card
    // laid out anew.
    addSwitch(scene, card, "Music", 190, SettingsIcon::Music, actions.Music, feedback, made.MusicOnButton,
              made.MusicOffButton);
    addSwitch(scene, card, "Sound", 20, SettingsIcon::SoundEffects, actions.SoundEffects, feedback,
              made.SFXOnButton, made.SFXOffButton);
    addSwitch(scene, card, "Haptics", -150, SettingsIcon::Haptics, actions.Haptics, feedback,
              made.HapticsOnButton, made.HapticsOffButton);

    // Without a Rate action there is no button at all, and made.RateButton keeps the value
    // SettingsPanel gives it.
    if (actions.Rate) {
        made.RateButton = &picture(scene, "Rate Button", card, {.position = {0, -330}, .size = {520, 182}},
                                   paintRateButton());
        buttonOn(*made.RateButton, feedback, actions.Rate);
        label(scene, "Rate Label", *made.RateButton, {.position = {40, 8}, .size = {360, 120}}, "Rate us", 64,
              engine::TextAnchor::MiddleCenter)
            .setColor(engine::Color::white);
    }

    // The pivot is the button's centre, 40 units in from the card's corner. With a half size of 65
    // the button stands out 25 units past the card's top and right edges.
    made.CloseButton = &picture(scene, "Close Button", card,
                                {.anchorMin = {1, 1},
                                 .anchorMax = {1, 1},
                                 .pivot = {0.5f, 0.5f},
                                 .position = {-40, -40},
                                 .size = {130, 130}},
                                paintCloseButton());
    buttonOn(*made.CloseButton, feedback, [controller] {
        if (controller) {
            controller->Close();
        }
    });

    // The panel starts closed. The gear hangs from the canvas root, not from the panel, so it
    // stays on screen to open it.
    made.Panel->setActive(false);
    return made;
}

BillBoard& addBillboard(engine::GameObject& sign) {
    return sign.addComponent<BillBoard>();
}

Rotate& addTurning(engine::GameObject& prop, float degreesPerSecond, engine::Vec3 axis) {
    auto& rotate = prop.addComponent<Rotate>();
    rotate.speed = degreesPerSecond;
    rotate.axis = axis;
    return rotate;
}

SinWaveMovment& addBobbing(engine::GameObject& prop, float magnitude) {
    auto& bob = prop.addComponent<SinWaveMovment>();
    bob.magnitude = magnitude;
    return bob;
}

RotateAround& addOrbit(engine::GameObject& prop, engine::GameObject& centre, float degreesPerFrame) {
    auto& orbit = prop.addComponent<RotateAround>();
    orbit.target = centre;
    orbit.speed = degreesPerFrame;
    return orbit;
}

RandomMaterial& addRandomMaterial(engine::GameObject& prop,
                                  std::vector<std::shared_ptr<engine::Material>> materials) {
    auto& random = prop.addComponent<RandomMaterial>();
    random.materials = std::move(materials);
    return random;
}

RandomMesh& addRandomMesh(engine::GameObject& prop, std::vector<std::shared_ptr<const engine::Mesh>> meshes) {
    auto& random = prop.addComponent<RandomMesh>();
    random.meshes = std::move(meshes);
    return random;
}

// The SpriteRenderer is looked up here, so it must already be on the prop when this is called.
RandomSprite& addRandomSprite(engine::GameObject& prop, std::vector<engine::Sprite> sprites) {
    auto& random = prop.addComponent<RandomSprite>();
    random.images = std::move(sprites);
    random.image = prop.getComponent<engine::SpriteRenderer>();
    return random;
}

RandomAnimatorController& addRandomAnimation(engine::GameObject& prop,
                                             std::vector<AnimatorController> controllers) {
    auto& random = prop.addComponent<RandomAnimatorController>();
    random.runtimeAnimatorControllers = std::move(controllers);
    return random;
}

DuckPond addDuckPond(engine::Scene& scene, engine::Vec3 surface, float radius, engine::Transform* parent) {
    DuckPond made;
    made.Pond = &scene.createObject("Pond", parent);
    // The surface is a world position, whatever the parent. The duck's water level below is copied
    // from the same height, so moving the pond afterwards would leave that level behind.
    made.Pond->transform().setPosition(surface);
    auto water = plain("Pond Water", engine::Color::white);
    water->mainTexture = art::WaterRipples();
    water->mainTextureScale = {2, 2};
    auto& renderer = made.Pond->addComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::discMesh(radius, 40)), water);
    auto& scroll = made.Pond->addComponent<TextureOfssetAnim>();
    scroll.speed = {0.03f, 0.015f};
    // The scroll is handed the pond's own renderer, which is why the renderer is added first.
    scroll.meshRenderer = &renderer;
    meshPart(scene, "Pond Rim", *made.Pond, engine::torusMesh(radius, 0.08f, 40, 10),
             plain("Pond Stone", engine::Color::hex(0x9C9487)), {0, 0, 0});

    // The duck settles where the push balances gravity: its centre on the water line, half under water.
    made.Duck = &scene.createObject("Rubber Duck", &made.Pond->transform());
    // The duck starts 0.25 above the water and three tenths of the radius from the centre, 0.3 for
    // a radius of 1. Only its height can change after that, since the constraints hold x, z and
    // rotation.
    made.Duck->transform().setLocalPosition({radius * 0.3f, 0.25f, 0});
    made.Duck->transform().setLocalEulerAngles({0, 40, 0});
    made.Duck->addComponent<engine::SphereCollider>(0.14f);
    auto& body = made.Duck->addComponent<engine::Rigidbody>();
    body.setDrag(0.5f);
    // It bobs in place: no drifting off the pond, no rolling over.
    body.setConstraints(engine::RigidbodyConstraints::FreezeRotation |
                        engine::RigidbodyConstraints::FreezePositionX |
                        engine::RigidbodyConstraints::FreezePositionZ);
    made.Float = &made.Duck->addComponent<FloatBoat>();
    made.Float->rg = &body;
    made.Float->waterLevel = surface.y;
    made.Float->floatHeight = 0.2f;
    made.Float->bounceDamp = 0.08f;
    // The range is even about zero, so it favours neither up nor down.
    made.Float->randomRange = {-0.3f, 0.3f};

    const auto yellow = plain("Duck Yellow", engine::Color::hex(0xFFD23F));
    // The stretch is on this part alone. Tail and head hang from the duck itself, because under
    // the body they would be flattened and lengthened with it.
    meshPart(scene, "Duck Body", *made.Duck, engine::sphereMesh(0.15f), yellow, {0, 0, 0},
             {1.0f, 0.75f, 1.3f});
    meshPart(scene, "Duck Tail", *made.Duck, engine::sphereMesh(0.06f), yellow, {0, 0.07f, -0.17f});
    // Beak and eyes are children of the head, so their positions count from its centre and they
    // follow when it is moved.
    GameObject& head =
        meshPart(scene, "Duck Head", *made.Duck, engine::sphereMesh(0.085f), yellow, {0, 0.15f, 0.12f});
    meshPart(scene, "Duck Beak", head, engine::boxMesh({0.07f, 0.025f, 0.08f}),
             plain("Duck Beak", engine::Color::hex(0xF28C28)), {0, -0.01f, 0.1f});
    const auto black = plain("Duck Eye", engine::Color::hex(0x1E1A17));
    // The eye's centre is about 0.085 from the head's centre, which is the head's radius, so half
    // of each eye shows. A change to the head's size needs new offsets for the eyes and beak.
    meshPart(scene, "Duck Eye L", head, engine::sphereMesh(0.014f), black, {-0.045f, 0.03f, 0.065f});
    meshPart(scene, "Duck Eye R", head, engine::sphereMesh(0.014f), black, {0.045f, 0.03f, 0.065f});
    return made;
}

}  // namespace game
