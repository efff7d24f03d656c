/*
 * Builds the kitchen's overlays as separate canvases under parts.scene1, so that the steps of the
 * cycle can show and hide them one by one. Each builder stores what the controller needs in
 * parts.level: the canvas itself, or for the coins just the label. The coins, order, normal
 * customer and store canvases are left active; the others are switched off once their children
 * exist. The normal panel's Cook and the VIP panel's No thanks call the controller directly, while
 * the remaining buttons get no handler here and are returned by BuildCanvases.
 */
#include "art/feel_art.hpp"
#include "art/ui_art.hpp"
#include "kitchen/payout_tuning.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "presentation/animate_image_alpha.hpp"
#include "presentation/fortune_wheel_slider_image.hpp"
#include "presentation/ui_rotate_constant.hpp"
#include "presentation/ui_texture_animate.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/screen_layout.hpp"
#include "scenes/show_on_enable.hpp"
#include "scenes/upgrade_backdrop.hpp"
#include "scenes/upgrade_progress.hpp"
#include "shop/shop_tuning.hpp"

namespace game::kitchen_scene {
namespace {

using engine::Color;
using engine::Vec2;
using kit::Box;

const Color kInk = Color::hex(0x3A2E2A);
const Color kCream = Color::hex(0xFFF8EC);
// Shared beyond cooking: the Collect button uses this colour too, and kGood paints Serve VIP,
// Triple coins, Claim and the fill of the progress bar.
const Color kCook = Color::hex(0xF28C28);
const Color kGood = Color::hex(0x2FA84F);
const Color kQuiet = Color::hex(0x8E8A99);
const Color kGold = Color::hex(0xC98A0B);
const Color kShade = Color(0.0f, 0.0f, 0.0f, 0.55f);

// Anchors are fractions of the parent with y counted upward, so a box hung from a top anchor moves
// down with a negative offset and one on kBottom moves up with a positive offset.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
using layout::kAboveBanner;
using layout::kMinPress;

// Runs a controller operation from a button, as long as the controller is alive.
std::function<void()> call(PancakeLevelManager& level, void (PancakeLevelManager::*operation)()) {
    // The member pointer lets one helper serve any controller operation that takes no arguments.
    // The lambda holds a Ref rather than the reference it was given, because the button may be
    // pressed after the controller is gone.
    return [self = engine::Ref<PancakeLevelManager>(level), operation] {
        if (self) {
            (self.get()->*operation)();
        }
    };
}

engine::UiImage& panel(engine::Scene& scene, const char* name, engine::Transform& parent, Box box,
                       Color color = kCream) {
    // The sprite is made for the box's own size, so the corners keep their radius of 48 whatever
    // the panel measures.
    return kit::Image(scene, name, parent, box, art::RoundedPanel(box.size, 48.0f), color);
}

// A panel filling the screen behind a dialog, so presses cannot reach the counter.
void shade(engine::Scene& scene, engine::Transform& canvas) {
    auto& backdrop =
        kit::Image(scene, "Shade", canvas, {kCentre, {0.0f, 0.0f}, {1080.0f, 1920.0f}}, {}, kShade);
    // With the anchors stretched to the parent's corners the size counts as an addition to the
    // parent's, so the 1080 by 1920 given above has to be set to zero; otherwise the backdrop
    // would be larger than the canvas by that much.
    auto& rect = *backdrop.rectTransform();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
}

// Lays everything out from the box's height. For the 330 by 110 pill the corner radius is 55, the
// coin is 99 wide and spans 5.5 to 104.5, and the label starts at 115.5 and is 198 wide, ending
// 16.5 short of the right edge. The new label is handed back through `label`, which the caller
// passes as the controller's own field.
void coinPill(engine::Scene& scene, engine::Transform& parent, const char* name, const char* labelName,
              Box box, engine::Ref<engine::Text>& label) {
    engine::UiImage& pill =
        kit::Image(scene, name, parent, box, art::RoundedPanel(box.size, box.size.y * 0.5f),
                   Color(0.16f, 0.12f, 0.1f, 0.7f));
    kit::Image(scene, "CoinIcon", pill.transform(),
               {{0.0f, 0.5f}, {box.size.y * 0.5f, 0.0f}, Vec2(box.size.y * 0.9f)}, art::Coin());
    label = kit::Label(scene, labelName, pill.transform(),
                       {{0.0f, 0.5f},
                        {box.size.y * 1.05f, 0.0f},
                        {box.size.x - box.size.y * 1.2f, box.size.y},
                        {0.0f, 0.5f}},
                       "0", box.size.y * 0.5f, Color::white, true);
    label->setAlignment(engine::TextAnchor::MiddleLeft);
}

// The glow is created before the pill because later siblings draw on top. Its box reaches about 70
// units past the pill on every side, so the two positions have to be changed together. It starts
// fully transparent and inactive, and takes no presses.
void buildCoins(Parts& parts) {
    engine::GameObject& canvas = kit::Canvas(parts.scene, "CoinsCanvas", &parts.scene1, 1);
    const Box pill{kTopLeft, {40.0f, -48.0f}, {330.0f, 110.0f}, {0.0f, 1.0f}};
    // Behind the pill: it glows up as coins come in (shown to play, it hides itself when done).
    engine::UiImage& glow = kit::Image(parts.scene, "CoinGlow", canvas.transform(),
                                       {kTopLeft, {-30.0f, 20.0f}, {470.0f, 250.0f}, {0.0f, 1.0f}},
                                       art::WarmGlow(), Color::clear);
    glow.setRaycastTarget(false);
    auto& fade = glow.gameObject().addComponent<AnimateImageAlpha>();
    fade.timeTo = 0.3f;
    fade.image = glow;
    glow.gameObject().setActive(false);
    coinPill(parts.scene, canvas.transform(), "CoinsPill", "Coinstext", pill, parts.level.Coinstext);
}

void buildOrder(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "OrderCanvas", &parts.scene1, 2);
    parts.level.OrderCanvas = canvas;
    // To the right of the head customer's face, below the faces further back, its tail at the face; the
    // order's icons go in its content, right of the tail.
    const Box bubbleBox{kTop, {320.0f, -590.0f}, {420.0f, 264.0f}};
    engine::UiImage& bubble =
        kit::Image(scene, "OrderBubble", canvas.transform(), bubbleBox, art::SideSpeechBubble());
    // The content is 374 wide and shifted 23 right of the bubble's centre, so it covers 46 to 420
    // of the 420 units and leaves the first 46 to the tail.
    engine::RectTransform& content =
        kit::Rect(scene, "Content", bubble.transform(), {kCentre, {23.0f, 0.0f}, {374.0f, 264.0f}});
    kit::Label(scene, "OrderTitle", content.transform(), {kTop, {0.0f, -46.0f}, {360.0f, 50.0f}},
               "My order:", 34.0f, kInk, true);
}

// This canvas stays active after the build, unlike the VIP one that takes the same place above the
// banner.
void buildNormalPanel(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "NormalCustomerCanvas", &parts.scene1, 3);
    parts.level.NormalCustomerCanvas = canvas;
    engine::UiImage& card = panel(scene, "CustomerPanel", canvas.transform(),
                                  {kBottom, {0.0f, kAboveBanner}, {980.0f, 300.0f}, {0.5f, 0.0f}});
    kit::Label(scene, "Prompt", card.transform(), {kTop, {0.0f, -56.0f}, {900.0f, 70.0f}},
               "A hungry customer!", 44.0f, kInk, true);
    kit::PushButton(scene, "CookBtn", card.transform(),
                    {kBottom, {0.0f, 40.0f}, {560.0f, 150.0f}, {0.5f, 0.0f}}, "Cook", kCook,
                    call(parts.level, &PancakeLevelManager::Onclick_CookBtn));
}

// Returns the Serve VIP button without a handler. The card is 470 high and the prompt's lower edge
// lies 310 above its bottom, while this button starts at 170, so kMinPress can be at most 140
// before the two overlap.
engine::Button& buildVipPanel(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "VipCustomerCanvas", &parts.scene1, 3);
    parts.level.VipCustomerCanvas = canvas;
    engine::UiImage& card = panel(scene, "VipPanel", canvas.transform(),
                                  {kBottom, {0.0f, kAboveBanner}, {980.0f, 470.0f}, {0.5f, 0.0f}});
    kit::Image(scene, "LeftStar", card.transform(), {kTop, {-330.0f, -70.0f}, {90.0f, 90.0f}}, art::Star());
    kit::Image(scene, "RightStar", card.transform(), {kTop, {330.0f, -70.0f}, {90.0f, 90.0f}}, art::Star());
    kit::Label(scene, "VipTitle", card.transform(), {kTop, {0.0f, -70.0f}, {560.0f, 80.0f}}, "VIP customer!",
               52.0f, kGold, true);
    // The wording comes from PayoutTuning, so the offer is changed there and not in this layout.
    kit::Label(scene, "VipPrompt", card.transform(), {kTop, {0.0f, -135.0f}, {900.0f, 50.0f}},
               PayoutTuning::vipOfferText(), 32.0f, kInk);
    // The leading spaces in the caption make room for the badge, which covers 35 to 125 units from
    // the button's left edge.
    engine::Button& watch = kit::PushButton(scene, "WatchAdButton", card.transform(),
                                            {kBottom, {0.0f, 170.0f}, {620.0f, kMinPress}, {0.5f, 0.0f}},
                                            "   Serve VIP", kGood, {});
    kit::Image(scene, "AdBadge", watch.transform(), {{0.0f, 0.5f}, {80.0f, 0.0f}, {90.0f, 90.0f}},
               art::AdBadge());
    kit::PushButton(scene, "NoThanksButton", card.transform(),
                    {kBottom, {0.0f, 24.0f}, {400.0f, kMinPress}, {0.5f, 0.0f}}, "No thanks", kQuiet,
                    call(parts.level, &PancakeLevelManager::OnClick_NoThanksButtons));
    // Hidden because the normal customer's card starts out visible in the same place.
    canvas.setActive(false);
    return watch;
}

// The line toward the diner upgrade with its bar; the bar's marker is the diner's shop front. Mentions the
// triple coins while tripleButton (if any) is shown.
void upgradeProgress(Parts& parts, engine::Transform& parent, Box box,
                     engine::Ref<engine::GameObject> tripleButton) {
    engine::Scene& scene = parts.scene;
    engine::RectTransform& holder = kit::Rect(scene, "UpgradeProgress", parent, box);
    engine::UiImage& strip =
        kit::Image(scene, "ProgressStrip", holder.transform(), {kCentre, Vec2(0.0f), box.size},
                   art::RoundedPanel(box.size, 40.0f), kCream.withAlpha(0.9f));
    strip.setRaycastTarget(false);
    engine::Text& line =
        kit::Label(scene, "ProgressLine", strip.transform(),
                   {kTop, {0.0f, -8.0f}, {box.size.x - 40.0f, 64.0f}, {0.5f, 1.0f}}, "", 30.0f, kInk, true);
    // The bar is 70 units shorter than the strip at either end: a box 820 wide gives a bar of 680.
    // The marker's centre then travels from -340 to 340, and at the ends its 64 units stick out 32
    // past the bar, still within the strip.
    const Vec2 barSize{box.size.x - 140.0f, 22.0f};
    engine::UiImage& bar =
        kit::Image(scene, "ProgressBar", strip.transform(), {kBottom, {0.0f, 18.0f}, barSize, {0.5f, 0.0f}},
                   art::RoundedPanel(barSize, 11.0f), Color::hex(0xE6DCCB));
    bar.setRaycastTarget(false);
    engine::UiImage& fill = kit::Image(scene, "ProgressFill", bar.transform(), {kCentre, Vec2(0.0f), barSize},
                                       art::RoundedPanel(barSize, 11.0f), kGood);
    // A filled image shows part of itself by fraction, so progress can be drawn without resizing
    // the rounded sprite.
    fill.setType(engine::UiImage::Type::Filled);
    fill.setRaycastTarget(false);
    engine::UiImage& marker = kit::Image(scene, "ProgressMarker", bar.transform(),
                                         {kCentre, Vec2(0.0f), Vec2(64.0f)}, art::Store());
    marker.setRaycastTarget(false);
    auto& slide = marker.gameObject().addComponent<FortuneWheelSliderImage>();
    slide.moveRange = {-barSize.x * 0.5f, barSize.x * 0.5f};
    slide.targetRect = marker.rectTransform();

    auto& progress = holder.gameObject().addComponent<UpgradeProgress>();
    // Read at this moment, so the controller's SaveTest has to be set before the canvases are
    // built.
    progress.Save = parts.level.SaveTest;
    progress.Goal = ShopTuning::kUpgradeAfterPaidCustomers;
    progress.Line = line;
    progress.Fill = fill;
    progress.Marker = slide;
    progress.TripleButton = std::move(tripleButton);
    // The component sits on the holder and is given the strip below it, so the strip can be
    // switched off while the component's own object stays active.
    progress.Shown = strip.gameObject();
}

// Puts the shop button in the top right corner and the progress strip low on the same canvas, so
// both show and hide together. The strip starts 490 above the banner line, 20 clear of the 470
// high VIP card; a taller card needs a larger offset. It is passed no triple button, as there is
// none on this canvas.
engine::Button& buildStoreButton(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "StoreCanvas", &parts.scene1, 3);
    parts.level.StoreCanvas = canvas;
    engine::UiImage& face = kit::Image(scene, "StoreButton", canvas.transform(),
                                       {kTopRight, {-40.0f, -40.0f}, {170.0f, 170.0f}, {1.0f, 1.0f}},
                                       art::RoundedPanel({170.0f, 170.0f}, 40.0f), kCream);
    engine::Button& store = face.gameObject().addComponent<engine::Button>();
    kit::Image(scene, "StoreIcon", face.transform(), {kCentre, {0.0f, 14.0f}, {120.0f, 120.0f}},
               art::Store());
    kit::Label(scene, "StoreLabel", face.transform(), {kBottom, {0.0f, 10.0f}, {160.0f, 40.0f}, {0.5f, 0.0f}},
               "Shop", 30.0f, kInk, true);
    // Shown with the customer panels, above the taller VIP one.
    upgradeProgress(parts, canvas.transform(),
                    {kBottom, {0.0f, kAboveBanner + 490.0f}, {820.0f, 130.0f}, {0.5f, 0.0f}}, {});
    return store;
}

// Canvases the later steps of the cycle show; they start hidden.
engine::Button& buildCookingCanvas(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "CookingCanvas", &parts.scene1, 3);
    parts.level.CookingCanvas = canvas;
    // Made with an empty handler; the caller attaches the action to the returned button.
    engine::Button& cook = kit::PushButton(
        scene, "CookButton", canvas.transform(),
        {kBottom, {0.0f, kAboveBanner + 70.0f}, {520.0f, 150.0f}, {0.5f, 0.0f}}, "Cook!", kCook, {});
    canvas.setActive(false);
    return cook;
}

void buildResultCanvas(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "ResultCanvas", &parts.scene1, 4);
    parts.level.ResultCanvas = canvas;
    // Below the served plate, so the customer and the plate stay in view while the verdicts pop up.
    panel(scene, "ResultPanel", canvas.transform(),
          {kBottom, {0.0f, kAboveBanner}, {760.0f, 520.0f}, {0.5f, 0.0f}});
    canvas.setActive(false);
}

// Carries both payout buttons out of one builder. The members are references, so they are valid
// only as long as the scene's objects are.
struct CollectButtons {
    engine::Button& collect;
    engine::Button& triple;
};

CollectButtons buildCollectCanvas(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "CollectCanvas", &parts.scene1, 5);
    parts.level.CollectCanvas = canvas;
    // Built first so that it lies behind the card and the card's buttons still get their presses.
    shade(scene, canvas.transform());
    engine::UiImage& card =
        panel(scene, "CollectPanel", canvas.transform(), {kCentre, {0.0f, 0.0f}, {860.0f, 880.0f}});
    kit::Label(scene, "CollectTitle", card.transform(), {kTop, {0.0f, -80.0f}, {760.0f, 90.0f}},
               "Customer paid!", 60.0f, kInk, true);
    kit::Image(scene, "PayoutCoin", card.transform(), {kCentre, {-150.0f, 150.0f}, {150.0f, 150.0f}},
               art::Coin());
    // Sparkles burst over the coin each time the screen comes up.
    engine::UiImage& sparkle = kit::Image(scene, "PayoutSparkle", card.transform(),
                                          {kCentre, {-150.0f, 150.0f}, {300.0f, 300.0f}}, {});
    sparkle.setRaycastTarget(false);
    auto& frames = sparkle.gameObject().addComponent<UITextureAnimate>();
    frames.sprites = art::SparkleFrames();
    frames.duration = 0.9f;
    frames.image = sparkle;
    // The component sits on the canvas and not on the sparkle, so the burst is started by the
    // canvas being switched on, even if the sparkle itself is inactive by then.
    canvas.addComponent<ShowOnEnable>().Objects = {sparkle.gameObject()};
    // A rich text is used because the amount carries bold tags. It is aligned left from 80 units
    // left of the centre, next to the coin's right edge at 75, so longer sums grow away from the
    // coin.
    auto& earned =
        kit::Rect(scene, "EarnedCoinsValue", card.transform(), {kCentre, {80.0f, 150.0f}, {320.0f, 150.0f}})
            .gameObject()
            .addComponent<engine::RichText>();
    earned.setText("<b>0</b>");
    earned.setFontSize(96.0f);
    earned.setColor(kGold);
    earned.setRaycastTarget(false);
    earned.setAlignment(engine::TextAnchor::MiddleLeft);
    parts.level.EarnedCoinsValue = earned;
    // Collect, Triple coins and the progress strip start at 50, 210 and 370 from the card's
    // bottom, steps of 160 that kMinPress must stay below. The triple button is made before the
    // strip because the strip needs a reference to it.
    engine::Button& triple = kit::PushButton(scene, "TripleButton", card.transform(),
                                             {kBottom, {0.0f, 210.0f}, {600.0f, kMinPress}, {0.5f, 0.0f}},
                                             "   Triple coins", kGood, {});
    engine::Button& collect =
        kit::PushButton(scene, "CollectButton", card.transform(),
                        {kBottom, {0.0f, 50.0f}, {440.0f, kMinPress}, {0.5f, 0.0f}}, "Collect", kCook, {});
    upgradeProgress(parts, card.transform(), {kBottom, {0.0f, 370.0f}, {800.0f, 130.0f}, {0.5f, 0.0f}},
                    triple.gameObject());
    canvas.setActive(false);
    return {collect, triple};
}

engine::Button& buildUpgradeCanvas(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "UpgradeDinerStore", &parts.scene1, 6);
    parts.level.UpgradeDinerStore = canvas;
    // The backdrop fills the screen, so presses cannot reach the counter; rays turn slowly over it.
    AddUpgradeBackdrop(scene, canvas.transform());
    // The rays are a sibling of the card, placed between backdrop and card, so the rotation turns
    // only them and the card stays upright on top.
    engine::UiImage& rays =
        kit::Image(scene, "UpgradeRays", canvas.transform(), {kCentre, Vec2(0.0f), Vec2(1500.0f)},
                   art::Rays(), Color::hex(0xFFE27A).withAlpha(0.7f));
    rays.setRaycastTarget(false);
    auto& turn = rays.gameObject().addComponent<UIRotateConstant>();
    turn.targetRect = rays.rectTransform();
    turn.speed = 18.0f;
    engine::UiImage& card =
        panel(scene, "UpgradePanel", canvas.transform(), {kCentre, {0.0f, 0.0f}, {860.0f, 640.0f}});
    kit::Image(scene, "UpgradeIcon", card.transform(), {kTop, {0.0f, -150.0f}, {190.0f, 190.0f}},
               art::Store());
    kit::Label(scene, "UpgradeTitle", card.transform(), {kCentre, {0.0f, 10.0f}, {780.0f, 140.0f}},
               "Your diner is ready for an upgrade!", 50.0f, kInk, true);
    engine::Button& claim =
        kit::PushButton(scene, "ClaimButton", card.transform(),
                        {kBottom, {0.0f, 60.0f}, {440.0f, 130.0f}, {0.5f, 0.0f}}, "Claim", kGood, {});
    canvas.setActive(false);
    return claim;
}

// The note hangs at the left edge under the coins: the pill ends 158 below the top and the note
// begins at 190, which leaves 32 between them.
void buildOrderNote(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::GameObject& canvas = kit::Canvas(scene, "OrderNoteCanvas", &parts.scene1, 2);
    parts.level.OrderNoteCanvas = canvas;
    engine::UiImage& note =
        kit::Image(scene, "OrderNote", canvas.transform(),
                   {kTopLeft, {40.0f, -190.0f}, {340.0f, 272.0f}, {0.0f, 1.0f}}, art::NoteCard());
    kit::Label(scene, "NoteTitle", note.transform(), {kTop, {0.0f, -62.0f}, {300.0f, 50.0f}}, "Order", 36.0f,
               kInk, true);
    canvas.setActive(false);
}

}  // namespace

// Needs parts.level and parts.scene1 in place, since the builders write to the one and parent
// their canvases to the other.
Canvases BuildCanvases(Parts& parts) {
    buildCoins(parts);
    buildOrder(parts);
    buildNormalPanel(parts);
    engine::Button& serveVip = buildVipPanel(parts);
    engine::Button& store = buildStoreButton(parts);
    engine::Button& cook = buildCookingCanvas(parts);
    buildResultCanvas(parts);
    const CollectButtons payout = buildCollectCanvas(parts);
    engine::Button& claim = buildUpgradeCanvas(parts);
    buildOrderNote(parts);
    // The order has to match the fields of Canvases. All six values are buttons, so the compiler
    // would not notice two of them swapped.
    return {cook, serveVip, payout.collect, payout.triple, claim, store};
}

}  // namespace game::kitchen_scene
