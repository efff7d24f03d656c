/*
 * Sets the kitchen's buttons, icons and panels in motion, places the settings gear, and builds the
 * scenery around the diner. BuildDressing is the way in and hands the same Parts to each helper in
 * turn; the helpers keep no state of their own. Canvases, the street and the kitchen are looked up
 * by name, so they have to be in the scene before the call. Where such a lookup finds nothing,
 * that effect is left out and the rest goes ahead.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/image.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/presentation_placement.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/settings_wiring.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

struct UiPath {
    const char* canvas;
    const char* path;  // below the canvas
};

// The stated size has to match the entries. Too many fail to compile, while too few leave trailing
// entries with null pointers for uiPart to look up. The same goes for the other tables here.
constexpr std::array<UiPath, 4> kPulsingButtons{{
    {"NormalCustomerCanvas", "CustomerPanel/CookBtn"},
    {"CookingCanvas", "CookButton"},
    {"CollectCanvas", "CollectPanel/CollectButton"},
    {"UpgradeDinerStore", "UpgradePanel/ClaimButton"},
}};
constexpr std::array<UiPath, 2> kAdBadges{{{"VipCustomerCanvas", "VipPanel/WatchAdButton/AdBadge"},
                                           {"CollectCanvas", "CollectPanel/TripleButton/AdBadge"}}};
constexpr std::array<UiPath, 3> kCoinIcons{{
    {"CoinsCanvas", "CoinsPill/CoinIcon"},
    {"CollectCanvas", "CollectPanel/PayoutCoin"},
    {"ShopCanvas", "ShopCurrencyPill/CoinIcon"},
}};
constexpr std::array<const char*, 5> kFadingCanvases{
    {"NormalCustomerCanvas", "VipCustomerCanvas", "ResultCanvas", "CollectCanvas", "UpgradeDinerStore"}};

// Left of the shop button and above the order bubble, in canvas units from the top-right corner.
constexpr engine::Vec2 kGearAt{-230.0f, -40.0f};
constexpr float kGearSize = 130.0f;

// The far side of the street, in the street's own axes (it is turned to face the diner): house fronts
// just beyond the far sidewalk, each taking one of the pastel paints at start.
constexpr float kHouseZ = 9.0f;
struct House {
    float x;
    float width;
    float height;
};
// x is a centre, so it goes together with width: the first house ends at -15.0 + 2.75 = -12.25 and
// the second starts at -9.0 - 2.5 = -11.5. The narrowest gaps are 0.2, so widening a house may
// mean moving its neighbour.
constexpr std::array<House, 7> kHouses{{{-15.0f, 5.5f, 5.0f},
                                        {-9.0f, 5.0f, 6.5f},
                                        {-3.6f, 4.6f, 4.6f},
                                        {1.4f, 4.8f, 7.0f},
                                        {6.6f, 5.2f, 5.4f},
                                        {11.8f, 4.6f, 6.2f},
                                        {17.0f, 5.4f, 4.8f}}};
// The diner's sign on the near sidewalk, seen through the left window.
constexpr Vec3 kSignPoleAt{-0.2f, 0.15f, -5.4f};
constexpr float kSignHeight = 0.8f;
constexpr float kSignSize = 0.5f;

// Finds the canvas by name, then the path below it. A missing canvas and a missing child end the
// same way, in one warning and a null result, so callers must test it.
GameObject* uiPart(engine::Scene& scene, const UiPath& where) {
    GameObject* canvas = scene.find(where.canvas, true);
    engine::Transform* found = canvas ? canvas->transform().find(where.path) : nullptr;
    if (!found) {
        engine::Log::warning(std::string("Kitchen scene: no ") + where.canvas + "/" + where.path +
                             " to dress, so it shows without its effect");
        return nullptr;
    }
    return &found->gameObject();
}

void addUiMotion(engine::Scene& scene) {
    for (const UiPath& where : kPulsingButtons) {
        if (GameObject* button = uiPart(scene, where)) {
            addPulse(*button);
        }
    }
    for (const UiPath& where : kAdBadges) {
        if (GameObject* badge = uiPart(scene, where)) {
            addBadgeWobble(*badge);
        }
    }
    for (const UiPath& where : kCoinIcons) {
        if (GameObject* coin = uiPart(scene, where)) {
            addCoinPopIn(*coin);
        }
    }
    for (const char* name : kFadingCanvases) {
        // Unlike the parts found through uiPart, a missing canvas is passed over without a
        // warning.
        if (GameObject* canvas = scene.find(name, true)) {
            addPanelFade(*canvas);
        }
    }
}

void addSettings(Parts& parts) {
    const SettingsPanel panel = AddGameSettings(parts.scene);
    auto* gear = panel.GearButton->getComponent<engine::RectTransform>();
    gear->setAnchoredPosition(kGearAt);
    gear->setSizeDelta(engine::Vec2(kGearSize));
}

// A round board with a short stack of pancakes and a pat of butter; the picture is the same both ways
// round, as a billboard is seen from its back.
std::shared_ptr<const engine::Image> paintSign() {
    engine::Image image(128, 128);
    engine::fillCircle(image, {64, 64}, 62, Color::hex(0xD9383A));
    engine::fillCircle(image, {64, 64}, 52, Color::hex(0xFFF8EC));
    // Works from the bottom of the stack upwards, with y at 84, 71 and 58, so each pancake covers
    // part of the one below. The darker ellipse goes first and 3 pixels lower, which leaves a rim
    // showing under the lighter top.
    for (int i = 0; i < 3; ++i) {
        const float y = 84.0f - i * 13.0f;
        engine::fillEllipse(image, {64, y + 3}, {36, 9}, Color::hex(0xB8742F));
        engine::fillEllipse(image, {64, y}, {36, 9}, Color::hex(0xE8A85A));
    }
    // Centred, as 55 + 18 / 2 = 64, and painted last so that the stack does not cover it.
    engine::fillRoundedRect(image, {55, 48}, {18, 9}, 3, Color::hex(0xFFE98A));
    return std::make_shared<const engine::Image>(std::move(image));
}

void addStreetView(Parts& parts) {
    engine::Transform* street = parts.scene1.find("Street");
    if (!street) {
        engine::Log::warning("Kitchen scene: no Street, so nothing shows across it");
        return;
    }
    engine::Scene& scene = parts.scene;
    const std::vector<std::shared_ptr<engine::Material>> paints{
        kit::Flat("HousePink", Color::hex(0xF4B6C2)), kit::Flat("HouseMint", Color::hex(0xB5E3D0)),
        kit::Flat("HouseLemon", Color::hex(0xF7E3A1)), kit::Flat("HouseSky", Color::hex(0xB9D7F0)),
        kit::Flat("HouseLilac", Color::hex(0xD6C4EC))};
    const auto roof = kit::Flat("HouseRoof", Color::hex(0x8A5A3C));
    for (const House& house : kHouses) {
        // Half the height as y puts the foot of the box at the street's zero. The first paint is
        // only a starting value, as addRandomMaterial gets the whole list.
        GameObject& front =
            kit::Shape(scene, "House", street, kit::BoxMesh(), paints[0],
                       {{house.x, house.height * 0.5f, kHouseZ}, {house.width, house.height, 2.0f}});
        addRandomMaterial(front, paints);
        // As a child of the front the roof takes on its scale, so these numbers are shares of the
        // house: 0.5 is its top face, and for the first house 1.04 gives a width of 5.72 and 0.06
        // a thickness of 0.3.
        kit::Shape(scene, "HouseRoof", &front.transform(), kit::BoxMesh(), roof,
                   {{0.0f, 0.5f, 0.0f}, {1.04f, 0.06f, 1.1f}});
    }

    kit::Shape(scene, "SignPole", street, kit::CylinderMesh(), kit::Flat("SignPole", Color::hex(0x55555E)),
               {kSignPoleAt + Vec3(0.0f, kSignHeight * 0.5f, 0.0f), {0.08f, kSignHeight, 0.08f}});
    GameObject& sign = scene.createObject("DinerSign", street);
    // The board's centre is at 0.15 + 0.8 + 0.25 = 1.2, so its lower edge meets the top of the
    // pole at 0.95.
    sign.transform().setLocalPosition(kSignPoleAt + Vec3(0.0f, kSignHeight + kSignSize * 0.5f, 0.0f));
    // 128 pixels over 0.5 makes 256 to the unit. The 128 must follow the width of the image in
    // paintSign, or the sign changes size.
    sign.addComponent<engine::SpriteRenderer>(engine::Sprite::of(paintSign(), 128.0f / kSignSize));
    addBillboard(sign);
}

// Balloons tied by the door, each bobbing at its own rate in one of the party colours.
void addBalloons(Parts& parts) {
    engine::Transform* room = parts.level.environment ? &parts.level.environment->transform() : nullptr;
    const std::vector<std::shared_ptr<engine::Material>> colours{
        kit::Flat("BalloonRed", Color::hex(0xFF4D6D)), kit::Flat("BalloonYellow", Color::hex(0xFFD23F)),
        kit::Flat("BalloonBlue", Color::hex(0x4DA3FF)), kit::Flat("BalloonGreen", Color::hex(0x6CCB5F))};
    const auto string = kit::Flat("BalloonString", Color::hex(0xF2F2F2));
    constexpr std::array<Vec3, 3> kAt{{{2.2f, -0.15f, -5.0f}, {2.45f, 0.02f, -5.15f}, {2.36f, -0.3f, -4.9f}}};
    for (std::size_t i = 0; i < kAt.size(); ++i) {
        // The balloon's index also picks its first colour, so there must be at least as many
        // colours as places.
        GameObject& balloon = kit::Shape(parts.scene, "Balloon", room, kit::SphereMesh(), colours[i],
                                         {kAt[i], {0.26f, 0.32f, 0.26f}});
        addRandomMaterial(balloon, colours);
        addBobbing(balloon);
        // Measured in the balloon's own scaled axes: the top of the string is at -1.6 + 1.1 =
        // -0.5, the foot of the sphere, and its real length is 2.2 * 0.32 = 0.704. As a child it
        // bobs along.
        kit::Shape(parts.scene, "BalloonString", &balloon.transform(), kit::CylinderMesh(), string,
                   {{0.0f, -1.6f, 0.0f}, {0.03f, 2.2f, 0.03f}});
    }
}

// An extractor fan on the kitchen wall beside the hood, its blades turning.
void addKitchenFan(Parts& parts) {
    engine::Transform* kitchen = parts.scene1.find("Kitchen");
    if (!kitchen) {
        engine::Log::warning("Kitchen scene: no Kitchen, so its fan is left out");
        return;
    }
    engine::Scene& scene = parts.scene;
    const auto steel = kit::Flat("FanSteel", Color::hex(0xC9CED6));
    const auto vent = kit::Flat("FanVent", Color::hex(0x3A3A42));
    const auto blade = kit::Flat("FanBlade", Color::hex(0xF2F2F2));
    GameObject& fan = kit::Empty(scene, "WallFan", kitchen, {{35.72f, 0.58f, -1.58f}, Vec3(0.75f)});
    kit::Shape(scene, "FanVent", &fan.transform(), kit::CylinderMesh(), vent,
               {engine::Vec3(0.0f), {0.3f, 0.02f, 0.3f}, {90.0f, 0.0f, 0.0f}});
    kit::Shape(scene, "FanRing", &fan.transform(), kit::TorusMesh(), steel,
               {engine::Vec3(0.0f), Vec3(0.3f), {90.0f, 0.0f, 0.0f}});
    kit::Shape(scene, "FanHub", &fan.transform(), kit::CylinderMesh(), steel,
               {{0.0f, 0.0f, 0.02f}, {0.05f, 0.03f, 0.05f}, {90.0f, 0.0f, 0.0f}});
    // The blades get a parent of their own, so they turn while the vent, ring and hub stay still.
    GameObject& rotor = kit::Empty(scene, "FanRotor", &fan.transform());
    for (int i = 0; i < 3; ++i) {
        // Arms at 0, 120 and 240 degrees let one blade offset serve all three. Each blade runs
        // from 0.015 to 0.115 along its arm, so it starts inside the hub, whose radius is 0.025.
        GameObject& arm = kit::Empty(scene, "FanArm", &rotor.transform(),
                                     {engine::Vec3(0.0f), Vec3(1.0f), {0.0f, 0.0f, 120.0f * i}});
        kit::Shape(scene, "FanBlade", &arm.transform(), kit::BoxMesh(), blade,
                   {{0.0f, 0.065f, 0.015f}, {0.07f, 0.1f, 0.01f}});
    }
    addTurning(rotor, 240.0f, {0.0f, 0.0f, 1.0f});
}

}  // namespace

void BuildDressing(Parts& parts) {
    addUiMotion(parts.scene);
    addSettings(parts);
    addStreetView(parts);
    addBalloons(parts);
    addKitchenFan(parts);
}

}  // namespace game::kitchen_scene
