/*
 * Checks the UiSystem from the outside: which elements a screen point hits, which quads come out
 * for drawing, what the dump records and which setups are reported in the log. Most tests lay out
 * a small canvas through UiFixture, change one property and query the system again. Raycasts list
 * the topmost element first, while quads come in drawing order with the topmost last. Sizes are
 * given in canvas units and results in pixels, and at the fixture's half scale 400 units become
 * 200 px.
 */
#include "platform/ui/ui_system.hpp"

#include <gtest/gtest.h>

#include "platform/render/image.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiFixture;

// Keeps the order it is given, so comparing the result checks the stacking as well as which
// elements were hit.
std::vector<std::string> names(const std::vector<Graphic*>& graphics) {
    std::vector<std::string> out;
    for (const Graphic* g : graphics) {
        out.push_back(g->gameObject().name());
    }
    return out;
}

UiImage& image(RectTransform& rect, Color color = Color::white) {
    auto& img = rect.gameObject().addComponent<UiImage>();
    img.setColor(color);
    return img;
}

// Back fills the window; Panel sits in the middle with Icon inside it.
struct Stack {
    UiFixture f;
    UiImage* back;
    UiImage* panel;
    UiImage* icon;
    // The middle of the 540 x 960 window in screen pixels, where all three images overlap.
    Vec2 centre{270, 480};

    Stack() {
        // Anchors at opposite corners with no extra size make Back follow the whole window. It is
        // created before Panel, which therefore lies on top of it.
        back = &image(f.element("Back", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
        // 400 units are 200 px, so Panel spans 170..370 x 380..580; Icon's 100 units give 245..295
        // x 455..505.
        panel = &image(f.box("Panel", {0, 0}, {400, 400}));
        icon = &image(f.box("Icon", {0, 0}, {100, 100}, &panel->transform()));
    }
};

TEST(UiRaycast, ReturnsEveryTargetUnderThePointTopmostFirst) {
    Stack s;
    EXPECT_EQ(names(s.f.ui->raycast(s.centre)), (std::vector<std::string>{"Icon", "Panel", "Back"}));
    // Outside the icon but inside the panel.
    EXPECT_EQ(names(s.f.ui->raycast({270 + 60, 480})), (std::vector<std::string>{"Panel", "Back"}));
    // Only Back reaches this corner, and one target is enough.
    EXPECT_TRUE(s.f.ui->pointerOverUi({5, 5}));
}

TEST(UiRaycast, LeavesOutElementsThatCannotBeHit) {
    struct Case {
        const char* name;
        std::function<void(Stack&)> change;
        std::vector<std::string> hits;
    };
    // A CanvasGroup on Panel governs Panel and its child Icon together, so letting raycasts
    // through there leaves only Back. Visibility plays no part in hits: neither zero alpha nor a
    // clear colour takes an element out.
    const std::vector<Case> cases = {
        {"inactive icon", [](Stack& s) { s.icon->gameObject().setActive(false); }, {"Panel", "Back"}},
        {"disabled icon component", [](Stack& s) { s.icon->setEnabled(false); }, {"Panel", "Back"}},
        {"icon not a raycast target", [](Stack& s) { s.icon->setRaycastTarget(false); }, {"Panel", "Back"}},
        {"panel in a group that lets raycasts through",
         [](Stack& s) { s.panel->gameObject().addComponent<CanvasGroup>().setBlocksRaycasts(false); },
         {"Back"}},
        {"panel in a zero-alpha group that lets raycasts through",
         [](Stack& s) {
             // Paired with the next case, which has zero alpha alone: it is the raycast flag that
             // removes the hits, not the alpha.
             auto& g = s.panel->gameObject().addComponent<CanvasGroup>();
             g.setAlpha(0);
             g.setBlocksRaycasts(false);
         },
         {"Back"}},
        {"panel in a zero-alpha group that blocks",
         [](Stack& s) { s.panel->gameObject().addComponent<CanvasGroup>().setAlpha(0); },
         {"Icon", "Panel", "Back"}},
        {"disabled group has no effect",
         [](Stack& s) {
             auto& g = s.panel->gameObject().addComponent<CanvasGroup>();
             // Turned off together with its group, this flag must not hide Panel or Icon from the
             // raycast.
             g.setBlocksRaycasts(false);
             g.setEnabled(false);
         },
         {"Icon", "Panel", "Back"}},
        {"transparent image still catches the pointer",
         [](Stack& s) { s.icon->setColor(Color::clear); },
         {"Icon", "Panel", "Back"}},
        {"inactive canvas", [](Stack& s) { s.f.canvas->gameObject().setActive(false); }, {}},
        {"turned icon still covers its centre",
         [](Stack& s) {
             s.icon->rectTransform()->setSizeDelta({400, 10});
             s.icon->transform().setLocalEulerAngles({0, 0, 90});
         },
         {"Icon", "Panel", "Back"}},
    };
    for (const auto& c : cases) {
        // A new Stack for each case keeps one change from leaking into the next.
        Stack s;
        c.change(s);
        EXPECT_EQ(names(s.f.ui->raycast(s.centre)), c.hits) << c.name;
        // pointerOverUi must agree with the raycast, including the inactive canvas, where the list
        // is empty.
        EXPECT_EQ(s.f.ui->pointerOverUi(s.centre), !c.hits.empty()) << c.name;
    }
    // Turned a quarter, the thin icon covers a point above the centre and no longer one beside it.
    Stack s;
    s.icon->rectTransform()->setSizeDelta({400, 10});
    s.icon->transform().setLocalEulerAngles({0, 0, 90});
    // 400 x 10 units are 200 x 5 px, and upright that covers 267.5..272.5 x 380..580. So (270,
    // 560) hits the icon and (350, 480) misses it, although the unturned rectangle would give the
    // opposite.
    EXPECT_EQ(names(s.f.ui->raycast({270, 480 + 80})), (std::vector<std::string>{"Icon", "Panel", "Back"}));
    EXPECT_EQ(names(s.f.ui->raycast({270 + 80, 480})), (std::vector<std::string>{"Panel", "Back"}));
}

TEST(UiRaycast, HigherSortOrderCanvasIsOnTop) {
    Stack s;
    GameObject& overlay = s.f.scene().createObject("Overlay");
    auto& canvas = overlay.addComponent<Canvas>();
    GameObject& popup = s.f.scene().createObject("Popup", &overlay.transform());
    // No anchors or position are set, and the popup still has to cover the centre for the raycasts
    // below.
    popup.addComponent<RectTransform>().setSizeDelta({50, 50});
    popup.addComponent<UiImage>();

    canvas.setSortOrder(1);
    EXPECT_EQ(names(s.f.ui->raycast(s.centre)), (std::vector<std::string>{"Popup", "Icon", "Panel", "Back"}));
    // The sort order moves a canvas as a whole: at -1 the popup falls below even Back, the lowest
    // element of the other canvas.
    canvas.setSortOrder(-1);
    EXPECT_EQ(names(s.f.ui->raycast(s.centre)), (std::vector<std::string>{"Icon", "Panel", "Back", "Popup"}));
    // Equal orders keep scene order: the later canvas is on top.
    canvas.setSortOrder(0);
    EXPECT_EQ(names(s.f.ui->raycast(s.centre)), (std::vector<std::string>{"Popup", "Icon", "Panel", "Back"}));
}

TEST(UiFlatten, QuadsInDrawingOrderWithGroupAlpha) {
    Stack s;
    s.back->setColor({0.2f, 0.4f, 0.6f, 1});
    s.panel->setColor({1, 1, 1, 0.5f});
    auto& group = s.panel->gameObject().addComponent<CanvasGroup>();
    // The group's alpha multiplies that of Panel and its children: Panel gets 0.5 * 0.5 = 0.25,
    // Icon and Second 1 * 0.5 = 0.5. Back lies outside the group and keeps 1.
    group.setAlpha(0.5f);
    RectTransform& second = s.f.box("Second", {0, 0}, {10, 10}, &s.panel->transform());
    image(second, Color::red);

    std::vector<ScreenQuad> quads;
    s.f.ui->collectQuads(quads);
    // Parents come before their children and siblings in creation order: Back, Panel, Icon,
    // Second. Stopping here on a wrong count keeps the indexing below in bounds.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, Vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(quads[1].color, Vec4(1, 1, 1, 0.25f));
    EXPECT_EQ(quads[2].color, Vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(quads[3].color, Vec4(1, 0, 0, 0.5f));
    // Back covers the window; corners run bottom left, bottom right, top right, top left.
    EXPECT_EQ(quads[0].corners[0], Vec2(0, 0));
    EXPECT_EQ(quads[0].corners[2], Vec2(540, 960));
    EXPECT_EQ(quads[1].corners[0], Vec2(170, 380));
    // An image without a sprite is a plain coloured quad with no picture.
    EXPECT_EQ(quads[0].image, nullptr);

    // Fully transparent elements draw nothing; their children still draw.
    s.panel->setColor(Color::clear);
    quads.clear();
    s.f.ui->collectQuads(quads);
    EXPECT_EQ(quads.size(), 3u);
    // Unlike Panel's own clear colour, the group's zero reaches the children too, so only Back is
    // left.
    group.setAlpha(0);
    quads.clear();
    s.f.ui->collectQuads(quads);
    EXPECT_EQ(quads.size(), 1u);
}

TEST(UiFlatten, RotationAndScaleAreApplied) {
    UiFixture f;
    RectTransform& r = f.box("r", {0, 0}, {200, 100});
    image(r);
    r.transform().setLocalEulerAngles({0, 0, 90});
    r.transform().setLocalScale({2, 2, 1});
    std::vector<ScreenQuad> quads;
    f.ui->collectQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    // Doubled and at half canvas scale, the box is 200 x 100 px, so its bottom left corner is
    // (-100, -50) from the centre. A quarter turn anticlockwise takes that to (50, -100). Corners
    // keep their place in the list when turned, so corner 0 is now at the lower right on screen.
    EXPECT_NEAR(quads[0].corners[0].x, 270 + 50, 1e-3);
    EXPECT_NEAR(quads[0].corners[0].y, 480 - 100, 1e-3);
    EXPECT_NEAR(quads[0].corners[2].x, 270 - 50, 1e-3);
    EXPECT_NEAR(quads[0].corners[2].y, 480 + 100, 1e-3);
}

TEST(UiFlatten, SpritesFillAndPreserveAspect) {
    UiFixture f;
    auto picture = std::make_shared<Image>(40, 20, Color::white);
    RectTransform& r = f.box("bar", {0, 0}, {400, 400});
    UiImage& img = image(r);
    // The sprite shows the right half of the picture, u from 0.5 to 1, and carries version 7,
    // which has to reach the quad unchanged.
    img.setSprite(UiSprite{picture, {0.5f, 0, 1, 1}, {40, 20}, 7});

    std::vector<ScreenQuad> quads;
    f.ui->collectQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].image.get(), picture.get());
    EXPECT_EQ(quads[0].imageVersion, 7u);
    EXPECT_EQ(quads[0].uv, Vec4(0.5f, 0, 1, 1));

    img.setType(UiImage::Type::Filled);
    img.setFillAmount(0.25f);
    quads.clear();
    f.ui->collectQuads(quads);
    EXPECT_EQ(quads[0].corners[0], Vec2(170, 380));
    // A quarter of the 200 px width is 50 px, giving 170 + 50 = 220. The uv is cut by the same
    // share, 0.5 + 0.25 * 0.5 = 0.625, so the sprite is cropped and not squeezed.
    EXPECT_EQ(quads[0].corners[1], Vec2(220, 380));
    EXPECT_EQ(quads[0].uv, Vec4(0.5f, 0, 0.625f, 1));
    img.setFillAmount(-3);
    EXPECT_EQ(img.fillAmount(), 0);
    quads.clear();
    f.ui->collectQuads(quads);
    // The amount was clamped to 0, and a fill of no width gives no quad at all.
    EXPECT_TRUE(quads.empty());

    // A 2:1 sprite in a square keeps its shape, centred by the pivot.
    img.setType(UiImage::Type::Simple);
    // The fill amount is still 0 here; the Simple type set above ignores it, so the quad has its
    // full width again.
    img.setPreserveAspect(true);
    quads.clear();
    f.ui->collectQuads(quads);
    // 200 px wide at 2:1 is 100 px high, so y runs 430..530 around the centre 480. The shape
    // follows the 40 x 20 size and not the uv region, which is 20 x 20 and would fill the square.
    EXPECT_EQ(quads[0].corners[0], Vec2(170, 430));
    EXPECT_EQ(quads[0].corners[2], Vec2(370, 530));
}

TEST(UiDump, RecordsEveryElementWithItsKeysAndWindowFractions) {
    UiFixture f;
    // Anchor and pivot are both top left, so the position is the offset of that corner: 108 and
    // 192 units are 54 and 96 px, a tenth of 540 and of 960.
    RectTransform& panel = f.element("Panel", nullptr, {0, 1}, {0, 1}, {0, 1}, {108, -192}, {540, 960});
    image(panel);
    RectTransform& cook = f.box("Cook", {0, 0}, {200, 100}, &panel.transform());
    image(cook);
    cook.gameObject().addComponent<Button>().setInteractable(false);
    RectTransform& label = f.box("Label", {0, 0}, {200, 100}, &cook.transform());
    label.gameObject().addComponent<RichText>().setText("<b>Cook</b> <color=#ff0000>now</color>");
    RectTransform& hidden = f.box("Hidden", {0, 0}, {10, 10}, &panel.transform());
    // Inactive elements are still recorded, with active set to false, so this one counts among the
    // five.
    hidden.gameObject().setActive(false);

    const auto records = f.ui->dump();
    ASSERT_EQ(records.size(), 5u);
    // nlohmann::json iterates an object's keys in alphabetical order, so the expected lists have
    // to be sorted that way.
    const auto keys = [](const nlohmann::json& j) {
        std::vector<std::string> out;
        for (const auto& [key, value] : j.items()) {
            out.push_back(key);
        }
        return out;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(records[0]), (Keys{"active", "name", "path", "rect"}));
    EXPECT_EQ(records[0]["name"], "Canvas");
    // A rect is left, top, width and height as fractions of the window, with top measured
    // downwards from the upper edge.
    EXPECT_EQ(records[0]["rect"], nlohmann::json({0, 0, 1, 1}));

    EXPECT_EQ(records[1]["path"], "Canvas/Panel");
    // Its top-left corner sits a tenth of the window in from the top-left; it is half the window in size.
    EXPECT_EQ(records[1]["rect"], nlohmann::json({0.1, 0.1, 0.5, 0.5}));

    // The interactable key appears for the object with a Button, and text further down for the one
    // with a label; plain elements have neither.
    EXPECT_EQ(keys(records[2]), (Keys{"active", "interactable", "name", "path", "rect"}));
    EXPECT_EQ(records[2]["path"], "Canvas/Panel/Cook");
    EXPECT_EQ(records[2]["interactable"], false);
    EXPECT_EQ(records[2]["active"], true);
    const auto& rect = records[2]["rect"];
    // Panel's left edge at 54 px plus half its 270 px width, less half of Cook's 100 px, is 139
    // px. The top works out as 96 + 240 - 25 = 311 px.
    EXPECT_NEAR(rect[0].get<double>(), (0.1 * 540 + 270 * 0.5 - 50) / 540, 1e-4);
    EXPECT_NEAR(rect[1].get<double>(), (0.1 * 960 + 480 * 0.5 - 25) / 960, 1e-4);
    EXPECT_NEAR(rect[2].get<double>(), 100.0 / 540, 1e-4);
    EXPECT_NEAR(rect[3].get<double>(), 50.0 / 960, 1e-4);

    EXPECT_EQ(keys(records[3]), (Keys{"active", "name", "path", "rect", "text"}));
    EXPECT_EQ(records[3]["path"], "Canvas/Panel/Cook/Label");
    // The dump gives the visible text, without the markup tags.
    EXPECT_EQ(records[3]["text"], "Cook now");

    EXPECT_EQ(records[4]["name"], "Hidden");
    EXPECT_EQ(records[4]["active"], false);

    const std::string lines = f.ui->dumpLines();
    // Every record ends in a newline, the last one included, so five records give five newlines
    // and each line parses by itself.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5);
    EXPECT_EQ(nlohmann::json::parse(lines.substr(0, lines.find('\n')))["name"], "Canvas");
}

TEST(UiSystem, RefusesAnEmptyWindow) {
    UiFixture f;
    // One side at zero is enough to refuse the whole size; the valid height of 100 is not taken
    // over either.
    f.ui->setWindowSize({0, 100});
    EXPECT_EQ(f.ui->windowSize(), Vec2(540, 960));
    EXPECT_TRUE(f.harness.log().contains("UI window size must be positive; keeping 540x960"));
}

TEST(UiSystem, CanvasWithoutASystemSaysHowToAddOne) {
    // Uses the bare harness because UiFixture would add the UiSystem whose absence is being
    // tested.
    testing::SceneHarness h;
    h.load([](Scene& s) { s.createObject("Canvas").addComponent<Canvas>(); });
    EXPECT_TRUE(
        h.log().contains("Canvas 'Canvas' has no UiSystem to lay it out and draw it; add one with "
                         "runtime.addSystem(std::make_unique<engine::UiSystem>(runtime))"));
}

TEST(UiSystem, CanvasUnderAGroupAtTheOriginIsQuietAndAMovedParentIsReported) {
    testing::SceneHarness h;
    // Added before the load, so the canvases find a system and the log is not about a missing one.
    h.runtime().addSystem(std::make_unique<UiSystem>(h.runtime()));
    h.load([](Scene& s) {
        GameObject& group = s.createObject("Group");
        s.createObject("Grouped", &group.transform()).addComponent<Canvas>();
        GameObject& moved = s.createObject("Moved");
        // The parent is moved before its canvas is created, so the offset is already there when
        // the canvas starts.
        moved.transform().setPosition({5, 0, 0});
        s.createObject("Shifted", &moved.transform()).addComponent<Canvas>();
    });
    EXPECT_EQ(h.log().count("Canvas 'Grouped' has a moved, turned or scaled parent, which moves it off the "
                            "screen; leave its parents at the origin or make it a scene root object"),
              0);
    // Exactly one report is expected, so a warning repeated for the same canvas would fail as
    // well.
    EXPECT_EQ(h.log().count("Canvas 'Shifted' has a moved, turned or scaled parent, which moves it off the "
                            "screen; leave its parents at the origin or make it a scene root object"),
              1);
}

}  // namespace
}  // namespace engine
