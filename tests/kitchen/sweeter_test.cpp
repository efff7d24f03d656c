/*
 * Drives the topping stage through simulated presses, drags, releases and ad events, and checks
 * the shakers' flights, their bursts of pieces, the switching between them and what Next does. The
 * fixture builds the scene anew for each test, which then opens the stage, picks shakers and steps
 * frames. A press reaches a Sweeter, which records its choice in PancakeLevelManager and drops
 * pieces into one holder under the plate. The special shaker goes through AdsManager instead,
 * whose reward handler calls MoveSweeter on whichever shaker is current. The stage must be open
 * before a shaker is pressed.
 */
#include "kitchen/sweeter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweet.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_image.hpp"
#include "services/ads_manager.hpp"
#include "tests/support/tools_harness.hpp"

namespace game {
namespace {

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kRewardedUnit = "rewarded-unit";
// Pouring pose shared by all shakers; drags are bounded to kReach around it in x and z.
constexpr Vec3 kPour{0.0f, 1.0f, 0.0f};
constexpr float kReach = 0.5f;
// Given to the shakers as TransitionSpeed and used again by the tests as the length of the outward
// flight, so their waits follow it when it changes.
constexpr float kFlightSeconds = 0.4f;

bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    return glm::length(a - b) < tolerance;
}

// Anchors at opposite corners with a zero size delta make the panel fill its parent, so the
// positions of elements inside it count from the canvas corner.
engine::GameObject& panel(engine::Scene& scene, const char* name, engine::Transform& parent) {
    engine::GameObject& object = scene.createObject(name, &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    return object;
}

// A UI element with its lower-left corner at `corner` (canvas units, two a pixel).
engine::GameObject& element(engine::Scene& scene, const char* name, engine::Transform& parent, Vec2 corner,
                            Vec2 size) {
    engine::GameObject& object = scene.createObject(name, &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.setPivot({0.0f, 0.0f});
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(corner);
    object.addComponent<engine::UiImage>();
    return object;
}

// The topping stage on its own: a camera looking straight down, the controller with the stage root, its
// Next and return panels, the order note, one plate, the confetti and the served plate's template; shakers
// resting in a row at z = 2, each with two spawn points over one shared holder; a UI panel in the bottom-left
// corner to release over; and the advertisement manager with the special-topping reward as the kitchen scene
// sets it.
class SweeterTest : public ::testing::Test {
protected:
    // build() runs in the constructor's body, after the member initializers, so the pointers it
    // stores are not reset to null. The manager's Instance is read only once the scene has loaded.
    SweeterTest() {
        harness_.load([this](engine::Scene& scene) { build(scene); }, "KitchenScene", 0);
        level_ = PancakeLevelManager::Instance.get();
    }

    void build(engine::Scene& scene) {
        engine::GameObject& camera = scene.createObject("Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0.0f, 10.0f, 0.0f});
        camera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
        camera.addComponent<engine::Camera>();

        auto& ads = scene.createObject("AdsManager").addComponent<AdsManager>();
        ads.Android_rewarded = kRewardedUnit;
        ads.SetRewardHandler(RewardType::SpecialTopping, [] {
            // The current shaker is looked up when the reward comes, not when the handler is set,
            // so the handler also serves shakers built later and does nothing when none is
            // current.
            if (PancakeLevelManager* level = PancakeLevelManager::Instance.get();
                level && level->CurrentSweeter) {
                level->CurrentSweeter->MoveSweeter();
            }
        });

        auto& level = scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
        stage_ = &scene.createObject("SweetsStage");
        // Off before the shakers are added below it, so they stay inactive until openStage()
        // switches the stage on.
        stage_->setActive(false);
        level.SweetsStage = *stage_;
        level.SyrupStage = scene.createObject("SyrupStage");
        level.OrderNoteCanvas = scene.createObject("OrderNoteCanvas");
        level.CustomerScene = scene.createObject("CustomerScene");
        level.CustomerScene->setActive(false);
        plate_ = &scene.createObject("Plate");
        level.Plates.emplace_back(*plate_);
        level.ConfettiBlast = scene.createObject("ConfettiBlast").addComponent<engine::ParticleSystem>();
        level.ConfettiBlast->settings().playOnAwake = false;
        // As a child of the plate the holder passes the plate's scale on to the pieces: a plate
        // shrunk to zero shrinks them too.
        holder_ = &scene.createObject("Holder", &plate_->transform());
        level.PreparedOrderTemplate = {"PreparedOrder", {}};
        level.PreparedOrder = scene.instantiate(level.PreparedOrderTemplate);

        engine::GameObject& canvas = scene.createObject("Canvas", &stage_->transform());
        canvas.addComponent<engine::Canvas>();
        level.nextButton = element(scene, "Next", panel(scene, "NextPanel", canvas.transform()).transform(),
                                   {400.0f, 100.0f}, {200.0f, 80.0f})
                               .addComponent<engine::Button>();
        level.returnButton =
            element(scene, "Return", panel(scene, "ReturnPanel", canvas.transform()).transform(),
                    {800.0f, 100.0f}, {100.0f, 80.0f})
                .addComponent<engine::Button>();
        // 200 canvas units at two a pixel cover the first 100 x 100 pixels, so the pixel (40, 40)
        // lies on it.
        element(scene, "Blocker", canvas.transform(), {0.0f, 0.0f}, {200.0f, 200.0f});

        berries_ = &addShaker(scene, "Blueberries", -1.0f, "withBlueBerries");
        chocolate_ = &addShaker(scene, "Chocolate", 0.0f, "withChocolate");
        special_ = &addShaker(scene, "Candy", 1.0f, "withSprinkles", true);
    }

    Sweeter& addShaker(engine::Scene& scene, const char* name, float x, const char* orderType,
                       bool special = false) {
        const Vec3 rest{x, 0.0f, 2.0f};
        engine::GameObject& shaker = scene.createObject(name, &stage_->transform());
        shaker.transform().setPosition(rest);
        shaker.addComponent<engine::BoxCollider>(Vec3(0.3f));
        engine::GameObject& initial = scene.createObject("Initial");
        initial.transform().setPosition(rest);
        engine::GameObject& final = scene.createObject("Final");
        final.transform().setPosition(kPour);
        engine::GameObject& badge = scene.createObject("Badge", &shaker.transform());
        badge.setActive(false);

        auto& s = shaker.addComponent<Sweeter>();
        s.OrderType = orderType;
        s.SweetsTemplates = {{"Piece", [](engine::GameObject& piece) {
                                  piece.addComponent<engine::SphereCollider>(0.02f);
                                  piece.addComponent<engine::Rigidbody>();
                                  piece.addComponent<Sweet>();
                              }}};
        // The points hang under the shaker and so travel and tilt with it; two of them make each
        // burst two pieces.
        for (float dx : {-0.05f, 0.05f}) {
            engine::GameObject& point = scene.createObject("SpawnPoint", &shaker.transform());
            point.transform().setLocalPosition({dx, -0.3f, 0.0f});
            s.SpawnPoints.emplace_back(point);
        }
        s.Holder = *holder_;
        s.SweeterInitialPos = initial;
        s.SweeterFinalPos = final;
        s.FinalRotationValue = {0.0f, 0.0f, 160.0f};
        s.TransitionSpeed = kFlightSeconds;
        s.IsSpecialSweeter = special;
        s.DragSpeed = 0.01f;
        s.MinPosX = kPour.x - kReach;
        s.MaxPosX = kPour.x + kReach;
        s.MinPosZ = kPour.z - kReach;
        s.MaxPosZ = kPour.z + kReach;
        s.rewardAdBtn = badge;
        // Every pair is linked both ways when its later shaker is built. The new shaker joins
        // shakers_ only afterwards, so it never lists itself: the third one gets the first two,
        // and each of those gets the third.
        for (Sweeter* other : shakers_) {
            other->SweetsToInactive.emplace_back(s);
            s.SweetsToInactive.emplace_back(*other);
        }
        shakers_.push_back(&s);
        return s;
    }

    // The stage as the syrup stage's Next opens it.
    void openStage() {
        level_->FinishSyrupState();
        harness_.step();
    }

    void pressOn(const Sweeter& shaker) { pressAt(harness_.screenOf(shaker.transform().position())); }
    // Keeps the position in at_, so that release() lets go where the pointer last was, and steps a
    // frame so that the press is handled before the test goes on.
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
    // Picks a shaker and holds the press still until it has arrived at its pouring pose.
    void pickAndArrive(const Sweeter& shaker) {
        pressOn(shaker);
        // The extra 0.05 s leaves room for the arrival frame and the first drag frame after it.
        harness_.stepSeconds(kFlightSeconds + 0.05);
    }

    int pieces() const { return holder_->transform().childCount(); }
    // Reads the panel's own flag, which does not change when the whole stage is switched off.
    bool shown(const engine::Ref<engine::Button>& button) const {
        return button->transform().parent()->gameObject().activeSelf();
    }
    double now() { return harness_.time().time(); }

    engine::FakeAdNetwork& ads() { return harness_.devices.ads; }
    // An update of zero seconds hands the event over at once, so tests can check its effect
    // without stepping a frame.
    void deliver(AdEvent event) {
        ads().push(std::move(event));
        ads().update(0.0);
    }
    void rewardedAdReady() {
        deliver(AdEvent(AdEventType::Initialized));
        ads().setReady(AdFormat::Rewarded, kRewardedUnit, true);
    }
    void rewardEarned() { deliver(AdEvent(AdEventType::RewardReceived, AdFormat::Rewarded, kRewardedUnit)); }

    // Owns the scene that the raw pointers below point into; they stay valid only as long as their
    // objects live in it.
    testing::ToolsHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    engine::GameObject* stage_ = nullptr;
    engine::GameObject* plate_ = nullptr;
    engine::GameObject* holder_ = nullptr;
    std::vector<Sweeter*> shakers_;
    Sweeter* berries_ = nullptr;
    Sweeter* chocolate_ = nullptr;
    Sweeter* special_ = nullptr;
    Vec2 at_{0.0f};
};

TEST_F(SweeterTest, APressAndAReleaseWithoutADragPickTheToppingAndDropNothing) {
    openStage();
    pressOn(*berries_);
    release();
    EXPECT_EQ(level_->SweetsOrder, "withBlueBerries");
    EXPECT_EQ(level_->CurrentSweeter.get(), berries_);
    EXPECT_TRUE(level_->CanAddSweets) << "the pick has ended";
    EXPECT_TRUE(shown(level_->nextButton));
    // 1.5 s outlasts the 0.4 s outward flight as well, so a flight still running would have set
    // arrived by now.
    harness_.stepSeconds(1.5);
    EXPECT_TRUE(near(berries_->transform().position(), {-1.0f, 0.0f, 2.0f}));
    EXPECT_FALSE(berries_->arrived) << "the outward flight was replaced by the return";
    EXPECT_EQ(pieces(), 0);
}

TEST_F(SweeterTest, HeldStillAfterArrivingTheShakerBurstsEvery02Seconds) {
    openStage();
    pressOn(*berries_);
    harness_.stepSeconds(kFlightSeconds - 0.1);
    EXPECT_FALSE(berries_->CanInstantiate) << "dragging before the arrival does nothing";
    for (int frame = 0; frame < 60 && !berries_->arrived; ++frame) {
        harness_.step();
    }
    ASSERT_TRUE(berries_->arrived);
    EXPECT_EQ(pieces(), 0);
    harness_.step();
    ASSERT_TRUE(berries_->CanInstantiate) << "the first drag frame after the arrival";

    std::vector<double> bursts;
    int seen = pieces();
    // A burst shows as a jump in the piece count between two frames; eight bursts give seven gaps
    // to measure.
    while (bursts.size() < 8) {
        harness_.step();
        if (pieces() != seen) {
            EXPECT_EQ(pieces() - seen, 2) << "one piece per spawn point";
            seen = pieces();
            bursts.push_back(now());
        }
    }
    for (std::size_t i = 1; i < bursts.size(); ++i) {
        // The timer can fire only on a frame, so a gap is at least 0.2 s and at most one 60th of a
        // second longer, about 0.217 s.
        EXPECT_GE(bursts[i] - bursts[i - 1], 0.2 - 1e-6);
        EXPECT_LE(bursts[i] - bursts[i - 1], 0.2 + 1.0 / 60.0 + 1e-6);
    }
    EXPECT_TRUE(near(berries_->transform().position(), kPour)) << "held still, it stays";
}

TEST_F(SweeterTest, BurstsStartedJustBeforeTheReleaseDropTheirPiecesAfterIt) {
    openStage();
    pickAndArrive(*berries_);
    harness_.stepSeconds(1.0);
    release();
    const int atRelease = pieces();
    harness_.stepSeconds(0.35);
    EXPECT_GT(pieces(), atRelease);
    // They fall from wherever the spawn points were by then: on the way back, off the pouring pose.
    const engine::Transform& last = *holder_->transform().child(pieces() - 1);
    // The pouring pose is at z = 0 and the rest pose at z = 2, so a larger z means the shaker was
    // already flying back when this piece was made.
    EXPECT_GT(last.position().z - kPour.z, 0.1f);
    const int later = pieces();
    harness_.stepSeconds(0.5);
    EXPECT_EQ(pieces(), later) << "no new bursts after the release";
}

TEST_F(SweeterTest, AReleaseOverTheUiKeepsTheShakerOutUntilAReleaseAwayFromIt) {
    openStage();
    pickAndArrive(*chocolate_);
    const Vec2 overUi{40.0f, 40.0f};
    moveTo(overUi);
    release();
    harness_.stepSeconds(1.2);
    EXPECT_TRUE(near(chocolate_->transform().position(), kPour));
    EXPECT_FALSE(level_->CanAddSweets);
    EXPECT_FALSE(shown(level_->nextButton));

    pressOn(*berries_);
    EXPECT_EQ(level_->CurrentSweeter.get(), chocolate_) << "a new press is refused";
    release();
    EXPECT_TRUE(near(berries_->transform().position(), {-1.0f, 0.0f, 2.0f}));

    // The chocolate is pressed where it hangs, since pressOn() takes its present position; only
    // the release away from the panel sends it back.
    pressOn(*chocolate_);
    harness_.step(3);
    release();
    EXPECT_TRUE(level_->CanAddSweets);
    EXPECT_TRUE(shown(level_->nextButton));
    harness_.stepSeconds(1.1);
    EXPECT_TRUE(near(chocolate_->transform().position(), {0.0f, 0.0f, 2.0f}));
}

TEST_F(SweeterTest, APickSwitchesTheOthersOffUntilItReturnsAndASwitchedOffShakerDropsNothing) {
    openStage();
    pressOn(*berries_);
    EXPECT_TRUE(berries_->IsSwitchedOn());
    EXPECT_FALSE(chocolate_->IsSwitchedOn());
    EXPECT_FALSE(special_->IsSwitchedOn());
    release();
    EXPECT_TRUE(chocolate_->IsSwitchedOn());
    EXPECT_TRUE(special_->IsSwitchedOn());

    // Switched off, a shaker still takes presses and drags; its timer alone stands still.
    harness_.stepSeconds(1.1);
    // Switched off by hand and not through another shaker's pick, so that nothing else is out and
    // it can be picked while it is off.
    chocolate_->SwitchOff();
    pickAndArrive(*chocolate_);
    harness_.stepSeconds(1.0);
    EXPECT_TRUE(chocolate_->CanInstantiate);
    EXPECT_EQ(pieces(), 0);
    EXPECT_EQ(level_->SweetsOrder, "withChocolate");
    release();
    EXPECT_FALSE(chocolate_->IsSwitchedOn()) << "only a shaker whose list holds it switches it on";
}

TEST_F(SweeterTest, APressOnTheLockedSpecialShakerThatNoRewardFollowsSwitchesNoneOff) {
    openStage();
    pressOn(*special_);
    release();
    EXPECT_EQ(level_->CurrentSweeter.get(), special_);
    for (Sweeter* other : {berries_, chocolate_}) {
        EXPECT_TRUE(other->IsSwitchedOn());
    }
    // If the press had switched the blueberries off, their timer would stand still and the piece
    // count would stay at zero.
    pickAndArrive(*berries_);
    harness_.stepSeconds(0.5);
    EXPECT_GT(pieces(), 0) << "the blueberries still shake out";
}

TEST_F(SweeterTest, TheLockedSpecialShakerAsksForAnAdAndFliesOutOnTheReward) {
    rewardedAdReady();
    openStage();
    EXPECT_TRUE(special_->rewardAdBtn->activeSelf());
    pressOn(*special_);
    EXPECT_EQ(ads().count("show", AdFormat::Rewarded, kRewardedUnit), 1);
    EXPECT_EQ(AdsManager::ins->rewardType, RewardType::SpecialTopping);
    harness_.stepSeconds(0.3);
    EXPECT_FALSE(special_->CanInstantiate) << "a locked shaker ignores its drags";
    release();
    EXPECT_TRUE(near(special_->transform().position(), {1.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(level_->CanAddSweets);

    // The reward arrives with no press held: the handler set in build() calls MoveSweeter on the
    // current shaker, which is still the special one.
    rewardEarned();
    EXPECT_FALSE(special_->rewardAdBtn->activeSelf());
    EXPECT_EQ(level_->SweetsOrder, "withSprinkles");
    EXPECT_FALSE(level_->CanAddSweets);
    harness_.stepSeconds(kFlightSeconds + 0.05);
    EXPECT_TRUE(special_->arrived);
}

TEST_F(SweeterTest, NextClosesTheStageOnlyAfterAReturnAndItsManyListenersActOnce) {
    openStage();
    harness_.stepSeconds(0.1);
    // The panel is shown by hand because no shaker has come back to show it; the click must still
    // find nothing to do.
    level_->nextButton->transform().parent()->gameObject().setActive(true);
    level_->nextButton->click();
    EXPECT_TRUE(stage_->activeSelf()) << "no shaker has come back yet";

    for (Sweeter* shaker : {berries_, chocolate_}) {
        pickAndArrive(*shaker);
        harness_.stepSeconds(0.5);
        release();
        harness_.stepSeconds(1.1);
    }
    // Each of the two returns has added a listener, and one click calls both.
    ASSERT_EQ(level_->nextButton->listenerCount(), 2);
    EXPECT_GT(pieces(), 0);

    level_->nextButton->click();
    EXPECT_FALSE(stage_->activeSelf());
    EXPECT_FALSE(level_->OrderNoteCanvas->activeSelf());
    EXPECT_TRUE(level_->ConfettiBlast->isPlaying());
    harness_.stepSeconds(0.6);
    EXPECT_TRUE(near(plate_->transform().localScale(), Vec3(0.0f)));
    EXPECT_TRUE(near(holder_->transform().child(0)->lossyScale(), Vec3(0.0f))) << "the pieces go with it";

    // The first Next hid the note, so showing it again makes a second run of ReturnSweeter
    // visible: it would hide the note once more.
    level_->OrderNoteCanvas->setActive(true);
    level_->ReturnSweeter();
    EXPECT_TRUE(level_->OrderNoteCanvas->activeSelf()) << "a second Next does nothing";

    // Back at the counter one plate is served, the plates get their scales back, and the reset clears the
    // pieces.
    harness_.stepSeconds(1.0);
    EXPECT_TRUE(level_->CustomerScene->activeSelf());
    harness_.stepSeconds(2.4);
    EXPECT_EQ(level_->PreparedOrder->transform().childCount(), 1);
    EXPECT_TRUE(near(plate_->transform().localScale(), Vec3(1.0f)));
    EXPECT_EQ(pieces(), 0);
}

TEST_F(SweeterTest, APressOnTheLockedSpecialShakerAfterAReturnServesTheShakerPickedBefore) {
    rewardedAdReady();
    openStage();
    pressOn(*chocolate_);
    release();
    harness_.stepSeconds(1.1);
    pressOn(*special_);
    release();
    // The locked shaker becomes current although it was not picked, so that a reward could reach
    // it; Next has to go back to the last real pick.
    ASSERT_EQ(level_->CurrentSweeter.get(), special_);
    level_->nextButton->click();
    EXPECT_EQ(level_->CurrentSweeter.get(), chocolate_) << "judged and paid by the chocolate it is";
    EXPECT_EQ(level_->SweetsOrder, "withChocolate");
}

TEST_F(SweeterTest, TheSpecialShakerPickedOnItsRewardIsServedAndLocksAgainAtNext) {
    rewardedAdReady();
    openStage();
    pressOn(*special_);
    release();
    rewardEarned();
    harness_.stepSeconds(kFlightSeconds + 0.05);
    // The press that asked for the ad has ended, so a new press and release are needed to send the
    // shaker back.
    pressOn(*special_);
    release();
    EXPECT_TRUE(special_->SpecialSweeterAdded);
    level_->nextButton->click();
    EXPECT_EQ(level_->CurrentSweeter.get(), special_);
    EXPECT_FALSE(special_->SpecialSweeterAdded);
}

TEST_F(SweeterTest, PickingAgainDuringTheReturnFlightKeepsTheShakerOut) {
    openStage();
    pickAndArrive(*berries_);
    release();
    // 0.2 s into the return flight the shaker is still moving, and the press meets it on the way.
    harness_.stepSeconds(0.2);
    pressOn(*berries_);
    harness_.stepSeconds(1.2);
    EXPECT_TRUE(near(berries_->transform().position(), kPour));
    EXPECT_TRUE(berries_->arrived);
}

TEST_F(SweeterTest, ClearChildrenDestroysEveryPieceInTheHolder) {
    openStage();
    pickAndArrive(*berries_);
    harness_.stepSeconds(1.0);
    release();
    // Lets the pieces of bursts begun before the release arrive first; otherwise they could join
    // the holder after it was cleared.
    harness_.stepSeconds(0.4);
    ASSERT_GT(pieces(), 4);
    berries_->ClearChildren();
    harness_.step();
    EXPECT_EQ(pieces(), 0);
}

}  // namespace
}  // namespace game
