/*
 * Builds what shows an order and how well it was met: the order icons, the verdict rows, the
 * served items, the emoji and the praise. Each step makes objects in the scene and stores
 * references to them in the level manager, or in the order manager and text effect made here.
 * Almost nothing shows at first: images have no size or no scale, served items are inactive, and
 * the particle systems do not play on awake. Other code starts them through the stored references.
 */
#include <memory>
#include <string>
#include <vector>

#include "art/order_art.hpp"
#include "art/ui_art.hpp"
#include "kitchen/order_manager.hpp"
#include "kitchen/text_effect.hpp"
#include "platform/core/log.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using kit::Box;

const Color kInk = Color::hex(0x3A2E2A);
// With this anchor y counts from the parent's top edge, so offsets that go down into a panel are
// negative. kCentre counts from the middle, where a positive y goes up.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};

// Where the pan and the kitchen plate stand; the emoji rise from the pan, the praise sparkles from the
// plate.
constexpr Vec3 kPanAt{34.97f, -0.56f, -0.13f};
// Both positions are local to the Kitchen object, the parent of the effects placed from them. The
// x and z here match kPancakeAt in the serving stages, so moving the plate means changing both.
constexpr Vec3 kKitchenPlateAt{32.58f, -0.585f, -0.9f};

// Makes an image without a sprite, to be filled in later. Keeping the aspect lets pictures of
// different proportions share one box, and with raycasts off the icon does not take presses meant
// for a control beneath it.
engine::UiImage& icon(engine::Scene& scene, const char* name, engine::Transform& parent, Box box) {
    engine::UiImage& image = kit::Image(scene, name, parent, box, {});
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    return image;
}

// The syrup and topping icons side by side with a plus between them.
void orderIcons(engine::Scene& scene, engine::Transform& card, float y, float iconSize, float apart,
                engine::Ref<engine::UiImage>& syrup, engine::Ref<engine::UiImage>& topping,
                const char* prefix) {
    // The prefix "Order" gives OrderSyrupImage, a name buildResultRows also uses under the result
    // panel, so a search for it has to start from the right parent.
    const std::string name(prefix);
    syrup = icon(scene, (name + "SyrupImage").c_str(), card, {kTop, {-apart, y}, Vec2(iconSize)});
    // The plus has a box half an icon wide. In the bubble the 120-wide icons are centred at -100
    // and 100, so their inner edges are at -40 and 40, and the 60-wide plus fits between them.
    kit::Label(scene, name + "Plus", card, {kTop, {0.0f, y}, Vec2(iconSize * 0.5f)}, "+", iconSize * 0.4f,
               kInk, true);
    topping = icon(scene, (name + "ToppingImage").c_str(), card, {kTop, {apart, y}, Vec2(iconSize)});
}

// Makes the order manager and gives it the menu, the pictures it picks from and the two pairs of
// images it shows them in. The images sit in the canvases' OrderBubble/Content and OrderNote,
// which must already exist under those names.
OrderManager& buildOrder(Parts& parts) {
    engine::Scene& scene = parts.scene;
    OrderManager& orders = scene.createObject("OrderManager", &parts.scene1).addComponent<OrderManager>();
    parts.level.OrderManager = orders;
    orders.menu = &parts.menu;
    // Both lists are filled in the menu's syrup order, so index i means the same syrup in the
    // bubble and on the note. Adding to one list without the other would break that match.
    for (int i = 0; i < parts.menu.syrupOrderCount(); ++i) {
        const engine::UiSprite icon = parts.menu.syrupOrder(i)->icon();
        orders.SyrupsImages.push_back(icon);
        orders.SyrupsNoteImages.push_back(icon);
    }
    for (int i = 0; i < parts.menu.toppingOrderCount(); ++i) {
        const engine::UiSprite icon = parts.menu.toppingOrder(i)->icon();
        orders.SweetsImages.push_back(icon);
        orders.ToppingNoteImages.push_back(icon);
    }
    // In the bubble beside the head customer, under its title.
    orderIcons(scene, kit::MustFind(parts.level.OrderCanvas->transform(), "OrderBubble/Content"), -160.0f,
               120.0f, 100.0f, orders.SyrupOrderImage, orders.ToppingOrderImage, "Order");
    // On the note the kitchen shows during syrup and topping.
    orderIcons(scene, kit::MustFind(parts.level.OrderNoteCanvas->transform(), "OrderNote"), -176.0f, 118.0f,
               84.0f, orders.SyrupNoteImage, orders.ToppingNoteImage, "Note");
    // The result's syrup and topping rows show the order's counter icons.
    parts.level.SyrupImage = orders.SyrupOrderImage;
    parts.level.SweetsImage = orders.ToppingOrderImage;
    return orders;
}

// Three cells side by side, flip, syrup and topping, each an item icon with its verdict face on its lower
// right corner. Everything starts at size 0 and pops up with the verdicts.
void buildResultRows(Parts& parts) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    level.SadEvaluationSprite = art::SadFace();
    level.AngryEvaluationSprite = art::AngryFace();
    level.GoodEvaluationSprite = art::GoodFace();
    level.HeartEyesEvaluationSprite = art::HeartEyesFace();

    engine::Transform& panel = kit::MustFind(level.ResultCanvas->transform(), "ResultPanel");
    kit::Label(scene, "ResultTitle", panel, {kTop, {0.0f, -62.0f}, {700.0f, 64.0f}}, "Order check", 48.0f,
               kInk, true);
    // The last two members are references to the controller's own fields, so assigning through a
    // const Row still writes into the level manager.
    struct Row {
        const char* icon;
        const char* face;
        float x;
        float iconSize;
        engine::Ref<engine::UiImage>& iconImage;
        engine::Ref<engine::UiImage>& faceImage;
    };
    // The icon size in this table is not given to the images, which start at 0. It serves to place
    // the face where the icon's corner will be once it has grown.
    const Row rows[] = {
        {"OrderFlippingImage", "FlippingStateImage", -220.0f, 250.0f, level.OrderFlippingImage,
         level.FlippingStateImage},
        {"OrderSyrupImage", "SyrupStateImage", 30.0f, 190.0f, level.OrderSyrupImage, level.SyrupStateImage},
        {"OrderSweetsImage", "SweetsStateImage", 250.0f, 190.0f, level.OrderSweetsImage,
         level.SweetsStateImage},
    };
    constexpr float kRowY = -290.0f;
    for (const Row& row : rows) {
        row.iconImage = icon(scene, row.icon, panel, {kTop, {row.x, kRowY}, Vec2(0.0f)});
        // For the flip cell, 250 * 0.4 gives 100, so the face is placed at x -220 + 100 = -120 and
        // y -290 - 100 = -390. For the syrup cell, 190 * 0.4 gives 76, so it is at 106 and -366.
        const float corner = row.iconSize * 0.4f;
        row.faceImage = icon(scene, row.face, panel, {kTop, {row.x + corner, kRowY - corner}, Vec2(0.0f)});
    }
    // The flip picture is the same whatever was ordered, so it can be set now, once the loop has
    // filled the reference. The syrup and topping icons stay blank because they depend on the
    // order.
    level.OrderFlippingImage->setSprite(art::FlipIcon());
}

// The served syrup and topping: empty until the controller copies onto the shown one what the player
// poured or shook, each drop and piece where it lies on the pancake. The holder rides on the plate.
void buildServedItems(Parts& parts) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    engine::GameObject& holder = kit::Empty(scene, "ServedItems", &level.CustomerScene->transform());
    level.ServedItems = holder;
    const auto served = [&](const char* name) {
        engine::GameObject& object = kit::Empty(scene, name, &holder.transform());
        object.setActive(false);
        return engine::Ref<engine::GameObject>(object);
    };
    level.CocolateSyrup = served("CocolateSyrup");
    level.StrawberrySyrup = served("StrawberrySyrup");
    level.MapleSyrup = served("MapleSyrup");
    level.HotSyrup = served("HotSyrup");
    level.CocolateTopping = served("CocolateTopping");
    level.StrawberryTopping = served("StrawberryTopping");
    level.BlueberryTopping = served("BlueberryTopping");
    level.SprinklesTopping = served("SprinklesTopping");
    // The holder is switched off as well as the items in it, so showing a served item means
    // switching on both.
    holder.setActive(false);
}

// Passes on the image without its UI size, because the particles take their size from startSize.
engine::Sprite worldSprite(const engine::UiSprite& picture) {
    return engine::Sprite::of(picture.image);
}

// A handful of faces rising from the pan and fading.
engine::ParticleSystem& emoji(Parts& parts, engine::Transform& kitchen, const char* name,
                              const engine::UiSprite& face) {
    engine::ParticleSettings s;
    s.playOnAwake = false;
    s.looping = false;
    s.duration = 0.6f;
    // With no steady rate, the faces come from the burst alone, and without looping one play gives
    // one handful.
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 3, 2, 0.25f}};
    s.startLifetime = {1.1f, 1.5f};
    s.startSpeed = {0.7f, 1.1f};
    s.startSize = {0.16f, 0.21f};
    s.gravityModifier = 0.03f;
    s.shape = engine::EmitterShape::Cone;
    s.angle = 35.0f;
    s.radius = 0.15f;
    s.startTint = Color::white;
    s.endTint = Color::white.withAlpha(0.0f);
    s.sprite = worldSprite(face);
    // The turn of -90 degrees about x takes the cone's forward axis, +z, to +y, so the faces go up
    // from just above the pan rather than sideways.
    engine::GameObject& object = kit::Empty(
        parts.scene, name, &kitchen, {kPanAt + Vec3(0.0f, 0.2f, 0.0f), Vec3(1.0f), {-90.0f, 0.0f, 0.0f}});
    return object.addComponent<engine::ParticleSystem>(std::move(s));
}

// Makes one system for each face, because a system's settings carry a single sprite, and groups
// them by mood for the controller.
void buildEmojis(Parts& parts) {
    engine::Transform& kitchen = kit::MustFind(parts.scene1, "Kitchen");
    PancakeLevelManager& level = parts.level;
    level.GoodEmojis = {emoji(parts, kitchen, "GoodEmojis", art::GoodFace()),
                        emoji(parts, kitchen, "HeartEyesEmojis", art::HeartEyesFace())};
    level.BadEmojis = {emoji(parts, kitchen, "AngryEmojis", art::AngryFace()),
                       emoji(parts, kitchen, "SadEmojis", art::SadFace())};
}

// The counter's confetti and hearts get their pictures.
void dressVerdictEffects(PancakeLevelManager& level) {
    // Either effect may be unset and is then skipped. The settings are edited in place through a
    // reference, and the white start colour lets the picture's own colours show untinted.
    if (level.ConfettiShower) {
        auto& confetti = level.ConfettiShower->settings();
        confetti.sprite = worldSprite(art::Confetti());
        confetti.startColor = Color::white;
        confetti.startSize = {0.05f, 0.08f};
    }
    if (level.HeartStream) {
        auto& hearts = level.HeartStream->settings();
        hearts.sprite = worldSprite(art::Heart());
        hearts.startColor = Color::white;
        hearts.startSize = {0.06f, 0.1f};
    }
}

// Gives the text effect a picture, a line of text and a burst of stars. Each Has flag is set
// together with the reference it speaks for, so keep them in step when removing one.
void buildPraise(Parts& parts) {
    engine::Scene& scene = parts.scene;
    TextEffect& effect = scene.createObject("TextEffect", &parts.scene1).addComponent<TextEffect>();
    parts.level.TextEffect = effect;
    engine::GameObject& canvas = kit::Canvas(scene, "PraiseCanvas", &parts.scene1, 4);

    engine::UiImage& picture =
        icon(scene, "PraisePicture", canvas.transform(), {kCentre, {0.0f, 560.0f}, Vec2(240.0f)});
    // The picture keeps its full box and is hidden by a zero scale, unlike the result rows, which
    // start with a zero size. The text below does the same.
    picture.transform().setLocalScale(Vec3(0.0f));
    effect.HasImage = true;
    effect.Image = picture;
    effect.Images = {art::HeartEyesFace(), art::GoodFace(), art::Star()};

    engine::Text& text =
        kit::Label(scene, "PraiseText", canvas.transform(), {kCentre, {0.0f, 360.0f}, {1000.0f, 180.0f}}, "",
                   130.0f, Color::hex(0xF26B1D), true);
    text.transform().setLocalScale(Vec3(0.0f));
    effect.HasText = true;
    effect.Text = text;
    // A new quote has to fit the text's box of 1000 by 180 at size 130.
    effect.TextQuotes = {"Yummy!", "Delicious!", "Perfect!", "Tasty!", "So sweet!", "Great job!"};

    engine::ParticleSettings s;
    s.playOnAwake = false;
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 40, 1, 0.01f}};
    s.startLifetime = {0.7f, 1.2f};
    s.startSpeed = {0.8f, 1.6f};
    s.startSize = {0.08f, 0.13f};
    s.gravityModifier = 0.2f;
    // A sphere throws the stars out in all directions, so this pose needs no rotation, unlike the
    // emoji's cone.
    s.shape = engine::EmitterShape::Sphere;
    s.radius = 0.1f;
    s.endTint = Color::white.withAlpha(0.0f);
    s.sprite = worldSprite(art::Star());
    engine::GameObject& sparkles =
        kit::Empty(scene, "PraiseSparkles", &kit::MustFind(parts.scene1, "Kitchen"),
                   {kKitchenPlateAt + Vec3(0.0f, 0.15f, 0.0f)});
    effect.HasParticles = true;
    effect.ParticleSystem = sparkles.addComponent<engine::ParticleSystem>(std::move(s));
}

}  // namespace

// The steps do not read one another's results. What they rely on was built earlier: the order,
// note and result canvases, CustomerScene, and the Kitchen object under scene1.
void BuildOrdersAndResult(Parts& parts) {
    buildOrder(parts);
    buildResultRows(parts);
    buildServedItems(parts);
    buildEmojis(parts);
    dressVerdictEffects(parts.level);
    buildPraise(parts);
}

}  // namespace game::kitchen_scene
