/*
 * Runs the helpers that put a settings panel, small visual effects and a duck pond into a scene,
 * and checks how they behave as frames pass. The settings tests share a fixture whose actions
 * append words to one list, so a test can read both which actions ran and in what order. Clicks go
 * through the UI system at a button's screen position, so whatever lies on top receives them. The
 * other tests build their own harness, load a scene, step through simulated time and then look at
 * transforms, alpha or material.
 */
#include "scenes/presentation_placement.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct SettingsFixture : ::testing::Test {
    SceneHarness h;
    SettingsPanel panel;
    // What the panel's actions did, oldest first. Tests that look at one button clear it after
    // opening the panel, because opening already adds "feedback".
    std::vector<std::string> calls;

    void SetUp() override {
        auto& ui = h.runtime().addSystem(std::make_unique<engine::UiSystem>(h.runtime()));
        ui.setWindowSize({540, 960});
        SettingsPanelActions actions;
        // Makes one callable per word. It keeps only the pointer, which stays valid after SetUp
        // returns because the words are string literals.
        auto record = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
        actions.Music = {record("music on"), record("music off")};
        actions.SoundEffects = {record("sfx on"), record("sfx off")};
        actions.Haptics = {record("haptics on"), record("haptics off")};
        actions.Rate = record("rate");
        actions.ButtonFeedback = record("feedback");
        // The returned handles are kept in the fixture, so tests reach the panel's objects without
        // looking them up by name.
        h.load([&](engine::Scene& s) { panel = addSettingsPanel(s, actions); });
        h.step();
    }

    // Presses and releases at the button's centre, with a frame after each so the UI sees the
    // finger go down and come up separately. The press is aimed at a point and not at the object,
    // so a covered button gets nothing.
    void click(engine::GameObject& button) {
        const engine::Vec2 at = button.getComponent<engine::RectTransform>()->screenRect().center();
        h.press(at);
        h.step();
        h.release(at);
        h.step();
    }
};

TEST_F(SettingsFixture, TheGearOpensThePanelAndPausesTheGameUntilItIsClosed) {
    EXPECT_FALSE(panel.Panel->activeSelf());
    click(*panel.GearButton);
    EXPECT_TRUE(panel.Panel->activeSelf());
    EXPECT_EQ(h.time().timeScale(), 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"feedback"}));

    // Game time must stand exactly still while the scale is 0, hence the comparison without a
    // tolerance over half a second of frames.
    const double paused = h.time().time();
    h.stepSeconds(0.5);
    EXPECT_EQ(h.time().time(), paused);
    // The panel fades in on real time although the game stands still.
    EXPECT_EQ(panel.Panel->getComponent<engine::CanvasGroup>()->alpha(), 1.0f);

    click(*panel.CloseButton);
    EXPECT_FALSE(panel.Panel->activeSelf());
    EXPECT_EQ(h.time().timeScale(), 1.0f);
}

TEST_F(SettingsFixture, EscapeOpensAndClosesThePanel) {
    h.runtime().input().pressKey(engine::Key::Escape);
    h.step();
    EXPECT_TRUE(panel.Panel->activeSelf());
    EXPECT_EQ(h.time().timeScale(), 0.0f);
    h.step(3);
    EXPECT_TRUE(panel.Panel->activeSelf());  // one press, one toggle
    // A second press is needed to close: the three frames stepped above sent no new key event.
    h.runtime().input().pressKey(engine::Key::Escape);
    h.step();
    EXPECT_FALSE(panel.Panel->activeSelf());
    EXPECT_EQ(h.time().timeScale(), 1.0f);
}

// The time scale belongs to the runtime and outlives a scene, so a panel that goes away while open
// has to give it back. Otherwise the next scene would start frozen.
TEST_F(SettingsFixture, LeavingTheSceneWithThePanelOpenDoesNotPauseTheNextOne) {
    click(*panel.GearButton);
    // Asserted first, because the last check would also pass if the game had never been paused.
    ASSERT_EQ(h.time().timeScale(), 0.0f);
    h.runtime().sceneManager().registerScene("StoreScene", 1, [](engine::Scene&) {});
    h.runtime().sceneManager().loadScene("StoreScene");
    h.step(2);
    EXPECT_EQ(h.time().timeScale(), 1.0f);
}

TEST_F(SettingsFixture, EachSwitchRunsItsActionAndShowsItsOtherFace) {
    click(*panel.GearButton);
    // Gives the panel's fade 0.3 seconds of real time before the switches are tapped.
    h.stepSeconds(0.3);
    // One switch is two buttons of which one shows at a time. Tapping the "on" face turns the
    // setting off, so that face goes with offCall and the other with onCall.
    struct Case {
        engine::GameObject* on;
        engine::GameObject* off;
        const char* offCall;
        const char* onCall;
    };
    for (const Case& c : {Case{panel.MusicOnButton, panel.MusicOffButton, "music off", "music on"},
                          Case{panel.SFXOnButton, panel.SFXOffButton, "sfx off", "sfx on"},
                          Case{panel.HapticsOnButton, panel.HapticsOffButton, "haptics off", "haptics on"}}) {
        SCOPED_TRACE(c.offCall);
        calls.clear();
        ASSERT_TRUE(c.on->activeSelf());
        ASSERT_FALSE(c.off->activeSelf());
        click(*c.on);
        EXPECT_FALSE(c.on->activeSelf());
        EXPECT_TRUE(c.off->activeSelf());
        click(*c.off);
        EXPECT_TRUE(c.on->activeSelf());
        EXPECT_FALSE(c.off->activeSelf());
        // Feedback comes before the action on each tap. For music the list reads "feedback",
        // "music off", "feedback", "music on".
        EXPECT_EQ(calls, (std::vector<std::string>{"feedback", c.offCall, "feedback", c.onCall}));
    }
}

TEST_F(SettingsFixture, TheRateButtonRunsTheRateAction) {
    click(*panel.GearButton);
    h.stepSeconds(0.3);
    calls.clear();
    click(*panel.RateButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"feedback", "rate"}));
}

// With no actions given, the rate button is left out of both the returned handles and the scene,
// while the card is still built.
TEST(SettingsPanelTest, WithoutARateActionThePanelMakesNoRateButton) {
    SceneHarness h;
    h.runtime().addSystem(std::make_unique<engine::UiSystem>(h.runtime()));
    SettingsPanel panel;
    h.load([&](engine::Scene& s) { panel = addSettingsPanel(s, {}); });
    EXPECT_EQ(panel.RateButton, nullptr);
    EXPECT_NE(panel.Card, nullptr);
    EXPECT_EQ(h.scene().find("Rate Button", true), nullptr);
}

TEST_F(SettingsFixture, TheOpenPanelTakesPressesMeantForTheGameBeneath) {
    click(*panel.GearButton);
    h.stepSeconds(0.3);
    // The gear sits under the dimmed backdrop now: pressing it again must not reopen or pause twice.
    calls.clear();
    click(*panel.GearButton);
    // Even a lone "feedback" would show that the press had reached the gear through the backdrop.
    EXPECT_TRUE(calls.empty());
}

TEST(PlacementTest, EffectHelpersSetTheEffectsUpToStartOnTheirOwn) {
    SceneHarness h;
    engine::GameObject* button = nullptr;
    engine::GameObject* badge = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* panel = nullptr;
    h.load([&](engine::Scene& s) {
        button = &s.createObject("cook button");
        addPulse(*button);
        badge = &s.createObject("ad badge");
        addBadgeWobble(*badge);
        coin = &s.createObject("coin icon");
        // The coin gets its rect and image before the helper runs. The collect panel gets nothing,
        // so addPanelFade has to supply the CanvasGroup read below.
        coin->addComponent<engine::RectTransform>();
        coin->addComponent<engine::UiImage>();
        addCoinPopIn(*coin);
        panel = &s.createObject("collect panel");
        addPanelFade(*panel);
    });
    // A moment when the pop-in and the fade are both under way: the coin is between zero and half
    // size, the panel between half and full alpha.
    h.stepSeconds(0.2);
    EXPECT_GT(button->transform().localScale().x, 1.0f);
    // The first number is w, so this is the rotation that turns nothing; a wobble in either
    // direction passes.
    EXPECT_NE(badge->transform().rotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_LT(coin->transform().localScale().x, 0.5f);
    EXPECT_GT(coin->transform().localScale().x, 0.0f);
    EXPECT_GT(panel->getComponent<engine::CanvasGroup>()->alpha(), 0.5f);
    EXPECT_LT(panel->getComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST(PlacementTest, TheDuckSettlesOnThePondAndTheWaterScrolls) {
    SceneHarness h;
    h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
    DuckPond pond;
    h.load([&](engine::Scene& s) { pond = addDuckPond(s, {4, 0.5f, 6}); });
    const engine::Vec3 start = pond.Duck->transform().position();
    h.stepSeconds(10);
    const engine::Vec3 resting = pond.Duck->transform().position();
    // The pond was placed at height 0.5, and after ten seconds the duck may still bob up to 0.08
    // around it.
    EXPECT_NEAR(resting.y, 0.5f, 0.08f);
    // Compared exactly: the duck may move up and down but must not drift sideways at all.
    EXPECT_EQ(resting.x, start.x);  // it bobs in place
    EXPECT_EQ(resting.z, start.z);
    const auto* water = pond.Pond->getComponent<engine::MeshRenderer>()->drawnMaterial();
    EXPECT_GT(water->mainTextureOffset.x, 0.2f);
}

TEST(PlacementTest, TheDefaultBobSwingsAboutTenCentimetresAtSixtyFramesASecond) {
    SceneHarness h;
    // Seeded before the scene is built, so that random choices made from there on repeat from run
    // to run.
    engine::Random::seed(2);
    engine::GameObject* lamp = nullptr;
    h.load([&](engine::Scene& s) {
        lamp = &s.createObject("hanging lamp");
        addBobbing(*lamp);
    });
    // Both start at the lamp's own height of 0, so the range takes in its starting point.
    float lowest = 0;
    float highest = 0;
    // 720 frames, which is twelve seconds at sixty frames a second.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        h.step();
        lowest = std::min(lowest, lamp->transform().position().y);
        highest = std::max(highest, lamp->transform().position().y);
    }
    // The full swing counts, from lowest to highest: bobbing between -0.05 and 0.05 gives 0.1 and
    // passes.
    EXPECT_GT(highest - lowest, 0.07f);
    EXPECT_LT(highest - lowest, 0.15f);
}

}  // namespace
}  // namespace game
