/*
 * Drives a button through simulated pointer input and checks when it clicks, which objects hear
 * the pointer hooks and how its tint follows. ButtonScene builds a small canvas with the button
 * and a second image, and counts clicks through a listener of its own. Input is given to the
 * harness first and takes effect when a frame is stepped, so each test alternates the two. A click
 * needs press and release on the same button, and the button must be interactable at both moments.
 */
#include "platform/ui/button.hpp"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiFixture;

// Records the UI pointer hooks its object receives.
class PointerLog : public Component {
public:
    // Keeps a reference to the caller's list, so that list must stay alive for as long as hooks
    // can arrive.
    explicit PointerLog(std::vector<std::string>& calls) : calls_(calls) {}
    void onPointerDown() override { calls_.push_back(gameObject().name() + ":down"); }
    void onPointerDrag() override { calls_.push_back(gameObject().name() + ":drag"); }
    void onPointerUp() override { calls_.push_back(gameObject().name() + ":up"); }

private:
    std::vector<std::string>& calls_;
};

// A button in the middle of the window (screen 245..295 x 455..505) and a plain image to its left.
struct ButtonScene {
    UiFixture f;
    Button* button;
    UiImage* graphic;
    UiImage* elsewhere;
    int clicks = 0;
    Vec2 on{270, 480};
    Vec2 off{100, 480};
    Vec2 empty{500, 900};

    ButtonScene() {
        RectTransform& rect = f.box("Button", {0, 0}, {100, 100});
        graphic = &rect.gameObject().addComponent<UiImage>();
        button = &rect.gameObject().addComponent<Button>();
        // The listener captures this, so a ButtonScene has to stay where it was built; a copy
        // would go on counting in the original.
        button->addListener([this] { ++clicks; });
        // The canvas runs at half scale, so -340 units are 170 pixels left of the centre at 270.
        // That puts the image around x = 100, where the point for it lies.
        elsewhere = &f.box("Elsewhere", {-340, 0}, {100, 100}).gameObject().addComponent<UiImage>();
    }

    // Press at one point, optionally move through others (a frame each), release at the last.
    void gesture(std::vector<Vec2> points) {
        // The list must not be empty. A single point is both front and back, which makes a plain
        // tap without any move.
        auto& h = f.harness;
        h.press(points.front());
        h.step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            h.move(points[i]);
            h.step();
        }
        // The pointer is already at the last point after the loop; the release repeats it and then
        // gets a frame of its own.
        h.release(points.back());
        h.step();
    }
};

TEST(Button, FiresOnReleaseOverTheButtonItWasPressedOn) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        int clicks;
    };
    // The edge point lies 5 pixels inside the top right corner of the button at (295, 505).
    const Vec2 on{270, 480}, edge{290, 500}, off{100, 480}, empty{500, 900};
    const std::vector<Case> cases = {
        {"tap", {on}, 1},
        {"press and release at its edge", {on, edge}, 1},
        {"slide off and back before letting go", {on, empty, on}, 1},
        {"released outside", {on, empty}, 0},
        {"released over another element", {on, off}, 0},
        {"pressed elsewhere, released over it", {off, on}, 0},
        {"pressed over nothing, released over it", {empty, on}, 0},
    };
    for (const auto& c : cases) {
        // A new scene for each case starts the click count at zero and leaves no press over from
        // the case before.
        ButtonScene s;
        s.gesture(c.points);
        EXPECT_EQ(s.clicks, c.clicks) << c.name;
    }
}

TEST(Button, DoesNotFireUnlessInteractable) {
    const std::vector<std::pair<const char*, std::function<void(ButtonScene&)>>> cases = {
        {"flag off", [](ButtonScene& s) { s.button->setInteractable(false); }},
        {"group not interactable",
         [](ButtonScene& s) { s.f.canvas->gameObject().addComponent<CanvasGroup>().setInteractable(false); }},
        {"component disabled", [](ButtonScene& s) { s.button->setEnabled(false); }},
    };
    for (const auto& [name, change] : cases) {
        ButtonScene s;
        change(s);
        s.gesture({s.on});
        EXPECT_EQ(s.clicks, 0) << name;
        // Calling click() from code has to obey the same conditions as the pointer does.
        s.button->click();
        EXPECT_EQ(s.clicks, 0) << name;
    }
    // Turned off during the press: the release does nothing either.
    ButtonScene s;
    // The press is accepted while the button is still interactable, so the release has to check
    // the state again.
    s.f.harness.press(s.on);
    s.f.harness.step();
    s.button->setInteractable(false);
    s.f.harness.release(s.on);
    s.f.harness.step();
    EXPECT_EQ(s.clicks, 0);
}

TEST(Button, PressAndReleaseInOneFrameStillFires) {
    ButtonScene s;
    s.f.harness.press(s.on);
    // No frame lies between press and release, so code that only compares the held state from
    // frame to frame would miss the tap.
    s.f.harness.release(s.on);
    s.f.harness.step();
    EXPECT_EQ(s.clicks, 1);
}

TEST(Button, ALabelOnTheButtonPassesThePressOnButAnElementAboveItTakesIt) {
    ButtonScene s;
    // The label covers the button completely and is its child, so the press hits the label first
    // and has to be passed up to the button.
    RectTransform& label = s.f.box("Label", {0, 0}, {100, 100}, &s.button->transform());
    label.gameObject().addComponent<Text>().setText("Go");
    s.gesture({s.on});
    EXPECT_EQ(s.clicks, 1);

    // A sibling drawn later covers the button.
    s.f.box("Cover", {0, 0}, {100, 100}).gameObject().addComponent<UiImage>();
    s.gesture({s.on});
    // Still 1: the cover is not a child of the button, so the press it takes goes no further.
    EXPECT_EQ(s.clicks, 1);
}

TEST(Button, ListenersRunInOrderAndOnesAddedDuringARunWaitForTheNextPress) {
    ButtonScene s;
    std::vector<int> order;
    // Adds one more listener each time it runs. Growing the list during a run must neither disturb
    // the loop nor let the newcomer run at once.
    s.button->addListener([&] {
        order.push_back(1);
        s.button->addListener([&] { order.push_back(3); });
    });
    s.button->addListener([&] { order.push_back(2); });
    s.button->click();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The counting listener of ButtonScene, the two added here, and the one added during the run.
    EXPECT_EQ(s.button->listenerCount(), 4);
    order.clear();
    s.gesture({s.on});
    // This run added another listener too, yet 3 appears once because the newest one waits again.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Button, PointerHooksReachTheButtonObjectEvenWhenNotInteractable) {
    ButtonScene s;
    std::vector<std::string> calls;
    s.button->gameObject().addComponent<PointerLog>(calls);
    s.button->setInteractable(false);
    s.gesture({s.on, s.empty});
    // The pointer has left the button, yet drag and release still go to the object that was
    // pressed. Not being interactable holds back the click, not the hooks.
    EXPECT_EQ(calls, (std::vector<std::string>{"Button:down", "Button:drag", "Button:up"}));

    // An element that is no button gets the hooks of presses on itself.
    calls.clear();
    s.elsewhere->gameObject().addComponent<PointerLog>(calls);
    s.gesture({s.off});
    // There is no drag here, because the gesture has one point and never moves.
    EXPECT_EQ(calls, (std::vector<std::string>{"Elsewhere:down", "Elsewhere:up"}));
}

TEST(Button, TintFollowsTheState) {
    ButtonScene s;
    // A default block, which matches the colours of a button that was given none.
    const ColorBlock colors;
    auto& h = s.f.harness;
    EXPECT_EQ(s.graphic->tint(), colors.normal);

    h.move(s.on);
    h.step();
    EXPECT_EQ(s.button->state(), Selectable::State::Highlighted);
    EXPECT_EQ(s.graphic->tint(), colors.highlighted);

    h.press(s.on);
    h.step();
    EXPECT_EQ(s.graphic->tint(), colors.pressed);
    // Sliding off while holding shows the normal tint, but the press is remembered: coming back
    // gives the pressed tint, not the highlighted one.
    h.move(s.empty);
    h.step();
    EXPECT_EQ(s.graphic->tint(), colors.normal);
    h.move(s.on);
    h.step();
    EXPECT_EQ(s.graphic->tint(), colors.pressed);
    // Let go away from the button, so it returns to normal; over the button it would be
    // highlighted.
    h.release(s.empty);
    h.step();
    EXPECT_EQ(s.graphic->tint(), colors.normal);

    // The group sits on the canvas, above the button, and the tint follows on the next frame.
    s.f.canvas->gameObject().addComponent<CanvasGroup>().setInteractable(false);
    h.step();
    EXPECT_EQ(s.graphic->tint(), colors.disabled);

    // The tint multiplies the colour when drawn, and leaves the colour itself alone.
    s.graphic->setColor({1, 1, 1, 0.5f});
    std::vector<ScreenQuad> quads;
    s.f.ui->collectQuads(quads);
    ASSERT_EQ(quads.size(), 2u);
    // Colour and disabled tint are multiplied per channel: 1 * 0.78 for red, green and blue, and
    // 0.5 * 0.5 = 0.25 for alpha. The button was created first, so its quad comes first.
    EXPECT_EQ(quads[0].color, Vec4(0.78f, 0.78f, 0.78f, 0.25f));
    EXPECT_EQ(s.graphic->color(), Color(1, 1, 1, 0.5f));
}

}  // namespace
}  // namespace engine
