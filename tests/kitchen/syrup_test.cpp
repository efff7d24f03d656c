/*
 * Drives the syrup stage through simulated presses, drags, releases and ad events, and checks the
 * bottles' flights, their drag bounds, the pouring of drops, the haptic pulses and the handover to
 * the topping stage. A press reaches a Syrup, which names the order in PancakeLevelManager; a held
 * press drags the bottle and lets its Fluid put drops into one shared object. The locked special
 * bottle goes through AdsManager, whose reward handler calls MoveSyrup on the current bottle. The
 * fixture builds the scene anew for each test, and openStage() has to come before a bottle is
 * pressed.
 */
#include "kitchen/syrup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/fluid.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_image.hpp"
#include "services/ads_manager.hpp"
#include "services/haptics_manager.hpp"
#include "tests/support/tools_harness.hpp"

namespace game {
namespace {

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;
using engine::Vec2;
using engine::Vec3;
using State = PancakeLevelManager::State;

constexpr const char* kRewardedUnit = "rewarded-unit";
// The pouring pose; each bottle's drag bounds are kReach around it in x and z.
constexpr Vec3 kPour{0.0f, 1.0f, 0.0f};
constexpr float kReach = 0.5f;
// World units moved per pixel of pointer movement: 20 pixels move a bottle by 0.2.
constexpr float kDragSpeed = 0.01f;

// Also used on Euler angles, which it compares number by number, so an expected angle must be
// given in the form that is read back: 225.53, not -134.47.
bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    return glm::length(a - b) < tolerance;
}

// A UI element on the canvas: anchored at a corner of the 540 x 960 window.
engine::GameObject& element(engine::Scene& scene, const char* name, engine::Transform& parent, Vec2 anchor,
                            Vec2 size) {
    engine::GameObject& object = scene.createObject(name, &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    // Using the anchor as pivot too keeps the element inside its corner or edge: at (0.5, 0) a 200
    // x 80 element is centred on the bottom edge, with its lower side on it.
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    object.addComponent<engine::UiImage>();
    return object;
}

// A panel over the whole window, holding a button.
engine::GameObject& panel(engine::Scene& scene, const char* name, engine::Transform& parent) {
    engine::GameObject& object = scene.createObject(name, &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    return object;
}

// The syrup stage on its own: a camera looking straight down, the controller with the stage root, the
// stage's Next and return panels, a UI panel that a test places beside the pointer, bottles resting in a
// row at z = 2 with their drop emitters, and the advertisement manager with the special-syrup reward as
// the kitchen scene sets it.
class SyrupTest : public ::testing::Test {
protected:
    // build() has to run here in the body: it fills pointer members whose null initializers have
    // already run by then.
    SyrupTest() {
        harness_.load([this](engine::Scene& scene) { build(scene); }, "KitchenScene", 0);
        level_ = PancakeLevelManager::Instance.get();
    }

    void build(engine::Scene& scene) {
        engine::GameObject& camera = scene.createObject("Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0.0f, 10.0f, 0.0f});
        camera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
        camera.addComponent<engine::Camera>();
        scene.createObject("HapticsManager").addComponent<HapticsManager>();

        auto& ads = scene.createObject("AdsManager").addComponent<AdsManager>();
        ads.Android_rewarded = kRewardedUnit;
        ads.SetRewardHandler(RewardType::SpecialSyrup, [] {
            // Both checks are made when the reward comes, so a reward without a level manager or a
            // current bottle does nothing.
            if (PancakeLevelManager* level = PancakeLevelManager::Instance.get();
                level && level->CurrentSyrup) {
                level->CurrentSyrup->MoveSyrup();
            }
        });

        auto& level = scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
        stage_ = &scene.createObject("SyrupStage");
        // Off before the canvas and bottles are added below it, so nothing in the stage is active
        // until openStage().
        stage_->setActive(false);
        level.SyrupStage = *stage_;
        level.SweetsStage = scene.createObject("SweetsStage");
        // Off at first, so that finding it on later shows that Next has opened it.
        level.SweetsStage->setActive(false);
        fluids_ = &scene.createObject("Fluids");
        level.Fluids = *fluids_;

        engine::GameObject& canvas = scene.createObject("Canvas", &stage_->transform());
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& nextPanel = panel(scene, "NextPanel", canvas.transform());
        next_ = &element(scene, "Next", nextPanel.transform(), {0.5f, 0.0f}, {200.0f, 80.0f})
                     .addComponent<engine::Button>();
        engine::GameObject& returnPanel = panel(scene, "ReturnPanel", canvas.transform());
        return_ = &element(scene, "Return", returnPanel.transform(), {0.0f, 0.0f}, {100.0f, 80.0f})
                       .addComponent<engine::Button>();
        blocker_ = &element(scene, "Blocker", canvas.transform(), {0.0f, 0.0f}, {100.0f, 100.0f});

        chocolate_ = &addBottle(scene, "Chocolate", -1.0f, Syrup::SyrupType::withChocolateSyrup);
        maple_ = &addBottle(scene, "Maple", 0.0f, Syrup::SyrupType::withMapleSyrup);
        special_ = &addBottle(scene, "Special", 1.0f, Syrup::SyrupType::withStrawberrySyrup, true);
    }

    Syrup& addBottle(engine::Scene& scene, const char* name, float x, Syrup::SyrupType type,
                     bool special = false) {
        const Vec3 rest{x, 0.0f, 2.0f};
        engine::GameObject& bottle = scene.createObject(name, &stage_->transform());
        bottle.setTag("Syrup");
        bottle.transform().setPosition(rest);
        bottle.addComponent<engine::BoxCollider>(Vec3(0.3f));
        // A child of the bottle, so the point where drops appear moves and tips with it, while the
        // emitter below is a separate root object.
        engine::GameObject& spout = scene.createObject("Spout", &bottle.transform());
        spout.transform().setLocalPosition({0.0f, 0.4f, 0.0f});
        engine::GameObject& emitter = scene.createObject("Emitter");
        engine::GameObject& initial = scene.createObject("Initial");
        initial.transform().setPosition(rest);
        engine::GameObject& final = scene.createObject("Final");
        final.transform().setPosition(kPour);
        engine::GameObject& badge = scene.createObject("Badge", &bottle.transform());
        badge.setActive(false);

        auto& fluid = bottle.addComponent<Fluid>();
        // Drops are tagged liquids, unlike the bottle that pours them, which is tagged Syrup.
        fluid.sphereFluid = {"Drop", [](engine::GameObject& drop) {
                                 drop.setTag("liquids");
                                 drop.addComponent<engine::SphereCollider>(0.02f);
                                 drop.addComponent<engine::Rigidbody>();
                             }};
        fluid.pointToInstantiate = spout;
        fluid.Fluids = *fluids_;

        auto& syrup = bottle.addComponent<Syrup>();
        syrup.syrupType = type;
        syrup.SyrupObject = bottle;
        syrup.SyrupInitialPos = initial;
        syrup.SyrupFinalPos = final;
        syrup.IsSpecialSyrup = special;
        syrup.DragSpeed = kDragSpeed;
        // These limits frame the pouring pose, not the rest pose: with z at 2 a resting bottle
        // lies outside -0.5 to 0.5.
        syrup.MinPosX = kPour.x - kReach;
        syrup.MaxPosX = kPour.x + kReach;
        syrup.MinPosZ = kPour.z - kReach;
        syrup.MaxPosZ = kPour.z + kReach;
        syrup.PouringPoint = spout;
        syrup.Emitter = emitter;
        // All bottles share the two buttons, so listeners added by different bottles gather on the
        // same Next.
        syrup.nextButton = *next_;
        syrup.returnButton = *return_;
        syrup.rewardAdBtn = badge;
        return syrup;
    }

    // The stage as the controller opens it.
    void openStage() {
        level_->StartSyrupState();
        harness_.step();
    }

    void pressOn(const Syrup& bottle) { pressAt(harness_.screenOf(bottle.transform().position())); }
    void pressAt(Vec2 at) {
        at_ = at;
        harness_.press(at_);
        harness_.step();
    }
    void moveTo(Vec2 at) {
        at_ = at;
        harness_.move(at_);
        harness_.step();
    }
    void release() {
        harness_.release(at_);
        harness_.step();
    }
    // Picks a bottle and holds the press still until the bottle has arrived at its pouring pose.
    void pickAndArrive(const Syrup& bottle) {
        pressOn(bottle);
        // 0.6 s is enough for the outward flight; the held press goes on pouring for whatever time
        // is left, so drops may already exist on return.
        harness_.stepSeconds(0.6);
    }

    int drops() const { return fluids_->transform().childCount(); }
    // Looks at the panel's own flag, because it is the panel and not the button that is shown and
    // hidden; a closed stage does not change it.
    bool nextShown() const { return next_->transform().parent()->gameObject().activeSelf(); }

    engine::FakeAdNetwork& ads() { return harness_.devices.ads; }
    void deliver(AdEvent event) {
        ads().push(std::move(event));
        ads().update(0.0);
    }
    // The network starts and a rewarded ad is waiting.
    void rewardedAdReady() {
        deliver(AdEvent(AdEventType::Initialized));
        deliver(AdEvent(AdEventType::Loaded, AdFormat::Rewarded, kRewardedUnit));
        ads().setReady(AdFormat::Rewarded, kRewardedUnit, true);
    }
    void rewardEarned() { deliver(AdEvent(AdEventType::RewardReceived, AdFormat::Rewarded, kRewardedUnit)); }
    int rewardedShows() const {
        return harness_.devices.ads.count("show", AdFormat::Rewarded, kRewardedUnit);
    }

    // Owns the scene; the raw pointers below only refer to objects in it.
    testing::ToolsHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    engine::GameObject* stage_ = nullptr;
    engine::GameObject* fluids_ = nullptr;
    engine::GameObject* blocker_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::Button* return_ = nullptr;
    Syrup* chocolate_ = nullptr;
    Syrup* maple_ = nullptr;
    Syrup* special_ = nullptr;
    Vec2 at_{0.0f};
};

TEST_F(SyrupTest, APickedBottleFliesOutTipsAndNamesTheServedSyrup) {
    openStage();
    pressOn(*maple_);
    EXPECT_EQ(level_->CurrentSyrup.get(), maple_);
    EXPECT_EQ(level_->SyrupOrder, "withMapleSyrup");
    EXPECT_FALSE(level_->CanAddSyrup);
    EXPECT_EQ(level_->currentState, State::SyrupState);
    harness_.stepSeconds(0.6);
    EXPECT_TRUE(near(maple_->transform().position(), kPour));
    EXPECT_TRUE(near(maple_->transform().localEulerAngles(), {0.0f, 0.0f, 360.0f - 134.47f}, 1e-2f));

    release();
    EXPECT_TRUE(level_->CanAddSyrup);
    harness_.stepSeconds(1.1);
    EXPECT_TRUE(near(maple_->transform().position(), {0.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(near(maple_->transform().localEulerAngles(), Vec3(0.0f), 1e-2f));
}

TEST_F(SyrupTest, TheKindNamesAreTheOrderNamesAndHotSauceMatchesNoOrder) {
    using Kind = Syrup::SyrupType;
    // The last entry is a value with no enumerator: its name falls back to the number itself.
    const std::pair<Kind, const char*> kinds[] = {{Kind::withChocolateSyrup, "withChocolateSyrup"},
                                                  {Kind::withStrawberrySyrup, "withStrawberrySyrup"},
                                                  {Kind::withMapleSyrup, "withMapleSyrup"},
                                                  {Kind::HotSauce, "HotSauce"},
                                                  {static_cast<Kind>(7), "7"}};
    for (const auto& [kind, name] : kinds) {
        maple_->syrupType = kind;
        EXPECT_EQ(maple_->SyrupTypeName(), name);
    }
}

TEST_F(SyrupTest, TheLockedSpecialBottleAsksForAnAdAndFliesOutOnTheRewardWithNoNewPress) {
    rewardedAdReady();
    openStage();
    EXPECT_TRUE(special_->rewardAdBtn->activeSelf()) << "the badge shows while the stage is on";
    const Vec3 rest = special_->transform().position();

    pressOn(*special_);
    EXPECT_EQ(rewardedShows(), 1);
    EXPECT_EQ(AdsManager::ins->rewardType, RewardType::SpecialSyrup);
    EXPECT_EQ(level_->CurrentSyrup.get(), special_);
    EXPECT_TRUE(level_->CanAddSyrup);
    EXPECT_EQ(level_->SyrupOrder, "");
    // A press held for 0.5 s would drag and pour from an unlocked bottle; here it must leave no
    // trace.
    harness_.stepSeconds(0.5);
    release();
    harness_.stepSeconds(1.0);
    EXPECT_TRUE(near(special_->transform().position(), rest)) << "a locked bottle moves nothing";
    EXPECT_EQ(drops(), 0) << "and pours nothing";
    EXPECT_FALSE(nextShown());

    // The reward finds the bottle through CurrentSyrup, which the earlier press left pointing at
    // it, and runs the pick that the press itself could not.
    rewardEarned();
    EXPECT_EQ(level_->SyrupOrder, "withStrawberrySyrup");
    EXPECT_FALSE(level_->CanAddSyrup);
    EXPECT_FALSE(special_->rewardAdBtn->activeSelf());
    harness_.stepSeconds(0.6);
    EXPECT_TRUE(near(special_->transform().position(), kPour)) << "out with no new press";

    // A new press is refused, since a bottle is out, but its drag pours and its release brings it back.
    pressOn(*special_);
    EXPECT_EQ(rewardedShows(), 1);
    harness_.stepSeconds(0.5);
    // Half a second holds about 25 physics steps, so asking for more than 10 drops leaves room for
    // a slow start of the pour.
    EXPECT_GT(drops(), 10);
    release();
    EXPECT_TRUE(level_->CanAddSyrup);
    EXPECT_TRUE(nextShown());
    harness_.stepSeconds(1.1);
    EXPECT_TRUE(near(special_->transform().position(), rest));
}

TEST_F(SyrupTest, WithoutARewardThePressedSpecialBottleStaysLockedAndAnyBottleCanBePicked) {
    openStage();
    pressOn(*special_);
    EXPECT_EQ(rewardedShows(), 0) << "no ad was ready";
    EXPECT_TRUE(harness_.log().contains("rewarded Ad not ready..."));
    release();
    // The press on the locked bottle must not count as a bottle being out, or this pick would be
    // refused.
    pressOn(*chocolate_);
    EXPECT_EQ(level_->CurrentSyrup.get(), chocolate_);
    EXPECT_EQ(level_->SyrupOrder, "withChocolateSyrup");
}

TEST_F(SyrupTest, HoldingTheBottleStillKeepsPouringOneDropPerPhysicsStep) {
    openStage();
    pickAndArrive(*maple_);
    // Pouring has begun before the count is taken, so the measured second holds no start-up delay.
    const int before = drops();
    EXPECT_GT(before, 0);
    harness_.stepSeconds(1.0);
    // Every frame of the held press is an accepted drag frame; the emitter merges them to one drop per
    // physics step (50 a second).
    EXPECT_NEAR(drops() - before, 50, 2);
    EXPECT_TRUE(near(maple_->transform().position(), kPour));
}

struct OutOfBoundsCase {
    const char* what;
    // Pointer movement in pixels, relative to where the bottle was picked.
    Vec2 jump;
};

// Each frame the pointer jumps there and back, so every frame's movement is the jump.
TEST_F(SyrupTest, ADragOutOfBoundsLeavesTheBottleInPlaceAndStartsNoPour) {
    // At 0.01 a pixel, 60 pixels would move the bottle 0.6, past the 0.5 bound, and 40 pixels
    // would move it 0.4, within it.
    const float tooFar = (kReach + 0.1f) / kDragSpeed;
    const float inside = (kReach - 0.1f) / kDragSpeed;
    const std::vector<OutOfBoundsCase> cases = {
        {"x out", {tooFar, 0.0f}},
        {"x out, z in", {tooFar, inside}},
        {"z out", {0.0f, tooFar}},
        {"x in, z out", {inside, tooFar}},
    };
    openStage();
    pickAndArrive(*maple_);
    const Vec2 start = at_;
    for (const OutOfBoundsCase& c : cases) {
        // Even frames go to the jump and odd frames back, so both directions are tried. The last
        // frame, 19, is odd and leaves the pointer at start for the next case.
        const auto jumpingFrame = [&](int frame) { moveTo(frame % 2 == 0 ? start + c.jump : start); };
        // The pour tasks of the accepted frames before the jumps run out within 0.1 s.
        for (int frame = 0; frame < 8; ++frame) {
            jumpingFrame(frame);
        }
        // Eight frames at 60 a second are 0.13 s, enough for pours begun earlier to end before the
        // count is taken.
        const int before = drops();
        for (int frame = 8; frame < 20; ++frame) {
            jumpingFrame(frame);
        }
        EXPECT_EQ(drops(), before) << c.what;
        // In the mixed cases the valid axis must not move either: a step is taken whole or not at
        // all.
        EXPECT_TRUE(near(maple_->transform().position(), kPour)) << c.what;
    }
}

TEST_F(SyrupTest, ADragInsideTheBoundsMovesTheBottleAgainstThePointerAndPours) {
    openStage();
    pickAndArrive(*maple_);
    const int before = drops();
    // 20 and 10 pixels at 0.01 give 0.2 and 0.1, both within the 0.5 bound.
    moveTo(at_ + Vec2(20.0f, 10.0f));
    // Right moves towards smaller x, up towards smaller z; the height never changes.
    EXPECT_TRUE(near(maple_->transform().position(), kPour + Vec3(-0.2f, 0.0f, -0.1f)));
    harness_.stepSeconds(0.2);
    EXPECT_GT(drops(), before);
}

TEST_F(SyrupTest, OverTheUiTheBottleNeitherMovesNorPoursAndCatchesUpOnLeaving) {
    openStage();
    pickAndArrive(*maple_);
    const Vec2 start = at_;
    // 20 to 70 pixels right of the pointer (two canvas units a pixel), so the bounds would take the move.
    auto* rect = blocker_->getComponent<engine::RectTransform>();
    rect->setPivot({0.0f, 0.5f});
    rect->setAnchoredPosition((start + Vec2(20.0f, 0.0f)) * 2.0f);
    // 30 pixels would be a move of 0.3, inside the bounds, so only the panel can hold the bottle
    // back.
    const Vec2 overUi = start + Vec2(30.0f, 0.0f);
    ASSERT_TRUE(harness_.ui().pointerOverUi(overUi));
    moveTo(overUi);
    // The first wait lets pours begun before the panel run out; the second is the one measured.
    harness_.stepSeconds(0.3);
    const int before = drops();
    harness_.stepSeconds(0.3);
    EXPECT_EQ(drops(), before);
    EXPECT_TRUE(near(maple_->transform().position(), kPour));

    // The first frame off the panel moves by the whole movement since the last accepted frame.
    moveTo(start + Vec2(10.0f, 0.0f));
    // 10 pixels right of start gives -0.1. Measured from the panel, the pointer went 20 pixels
    // left and the bottle would have moved to +0.2.
    EXPECT_TRUE(near(maple_->transform().position(), kPour + Vec3(-0.1f, 0.0f, 0.0f)));
}

TEST_F(SyrupTest, NextShowsOnlyAfterTheFirstReleaseAndItsManyListenersActOnce) {
    openStage();
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(return_->transform().parent()->gameObject().activeSelf());
    pickAndArrive(*maple_);
    EXPECT_FALSE(nextShown());
    EXPECT_FALSE(return_->transform().parent()->gameObject().activeSelf()) << "hidden while dragged";
    release();
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(next_->listenerCount(), 1);

    // Maple is picked a second time, so the two passes add two listeners to the first one: the
    // count follows returns, not bottles.
    for (Syrup* bottle : {maple_, chocolate_}) {
        // Waits for the earlier bottle to be back at rest before the next press.
        harness_.stepSeconds(1.1);
        pressOn(*bottle);
        EXPECT_FALSE(nextShown()) << "picking hides it again";
        release();
    }
    EXPECT_EQ(next_->listenerCount(), 3) << "one more listener on every return";
    EXPECT_EQ(level_->SyrupOrder, "withChocolateSyrup") << "the last bottle picked";

    // One click calls all three listeners, and the stage must still advance just one state.
    next_->click();
    EXPECT_EQ(level_->currentState, State::SweetingState);
    EXPECT_FALSE(level_->SyrupStage->activeSelf());
    EXPECT_TRUE(level_->SweetsStage->activeSelf());
    EXPECT_EQ(level_->SyrupOrder, "withChocolateSyrup");
    EXPECT_EQ(level_->CurrentSyrup.get(), chocolate_);
}

TEST_F(SyrupTest, TheNextCustomerSeesNoNextUntilTheirOwnFirstRelease) {
    openStage();
    pressOn(*maple_);
    release();
    next_->click();
    // The panel was shown by the first customer's release, so opening the stage again has to hide
    // it.
    openStage();
    EXPECT_FALSE(nextShown()) << "the last customer's syrup cannot be served again unpoured";
}

TEST_F(SyrupTest, APressOnTheLockedSpecialBottleThatNoRewardFollowedServesTheBottlePickedBefore) {
    rewardedAdReady();
    openStage();
    pressOn(*chocolate_);
    release();
    harness_.stepSeconds(1.1);
    pressOn(*special_);
    release();
    ASSERT_EQ(level_->CurrentSyrup.get(), special_) << "current, so that a reward could pick it";
    // Next must undo the special bottle's place as current, because it was never picked.
    next_->click();
    EXPECT_EQ(level_->CurrentSyrup.get(), chocolate_) << "judged and paid by the chocolate it is";
    EXPECT_EQ(level_->SyrupOrder, "withChocolateSyrup");
}

TEST_F(SyrupTest, TheSpecialBottlePickedOnItsRewardIsServedAsSpecialAndLocksAgainAtNext) {
    rewardedAdReady();
    openStage();
    pressOn(*special_);
    release();
    rewardEarned();
    harness_.stepSeconds(0.6);
    // The ad's press was released before the reward, so a second press and release are what bring
    // the bottle back.
    pressOn(*special_);
    release();
    EXPECT_TRUE(special_->specialSyrupAdded());
    next_->click();
    EXPECT_EQ(level_->CurrentSyrup.get(), special_);
    EXPECT_FALSE(special_->specialSyrupAdded()) << "locked again for the next customer";
}

TEST_F(SyrupTest, PickingAgainDuringTheReturnFlightKeepsTheBottleOut) {
    openStage();
    pickAndArrive(*maple_);
    release();
    harness_.stepSeconds(0.2);
    // 0.2 s into the return the bottle is still under way; pressOn() aims at where it is now.
    pressOn(*maple_);
    harness_.stepSeconds(1.2);
    EXPECT_TRUE(near(maple_->transform().position(), kPour)) << "the return flight was replaced";
}

TEST_F(SyrupTest, EveryDragFramePulsesTheVibratorOnce015SecondsLater) {
    openStage();
    pressOn(*maple_);
    // Six frames are 0.1 s, less than the 0.15 s delay, so no pulse is due yet.
    harness_.step(6);
    EXPECT_TRUE(harness_.devices.haptics.vibrations().empty());
    release();
    harness_.stepSeconds(0.3);
    // The press frame is no drag frame; the six held frames each pulse once, also after the release.
    EXPECT_EQ(harness_.devices.haptics.vibrations(), std::vector<int>(6, 7));

    HapticsManager::Instance->TurnOffHaptic();
    pressOn(*maple_);
    harness_.step(6);
    release();
    harness_.stepSeconds(0.3);
    // The record still holds the first six pulses, so an unchanged size means the second hold
    // added none.
    EXPECT_EQ(harness_.devices.haptics.vibrations().size(), 6u) << "the haptics switch silences them";
}

}  // namespace
}  // namespace game
