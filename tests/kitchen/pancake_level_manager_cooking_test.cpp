/*
 * Drives the pancake manager through pouring, cooking and flipping in a test harness and checks
 * what has changed at chosen moments. One fixture has just a manager and a container of drops, for
 * the delayed clean-up. Another builds the kitchen with physics, where a test calls a stage method
 * or taps, steps simulated time and then reads objects, materials and effects. A third scene is
 * rebuilt for every frame of an arrow swing, to compare the verdict with the arrow's place on
 * screen. Managers are reached through their Instance, so a scene has to be loaded before those
 * pointers are read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kitchen/filler.hpp"
#include "kitchen/filler_collision_point.hpp"
#include "kitchen/fluid.hpp"
#include "kitchen/meter.hpp"
#include "kitchen/pancake.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "services/sfx_manager.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

// No physics, sound or input is set up here: the clean-up can be tested with the manager, its
// Fluids container and the passing of time. Drops are told apart by name, so a name should be used
// once per test.
class DropCleanUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.load([this](engine::Scene& scene) {
            level_ = &scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            fluids_ = &scene.createObject("Fluids");
            level_->Fluids = *fluids_;
        });
    }

    // With no parent given the drop hangs directly under the container; passing another drop nests
    // it a level deeper. After a clean-up, look the drop up by name, because the returned
    // reference does not keep the object alive.
    engine::GameObject& drop(const char* name, engine::GameObject* parent = nullptr) {
        return harness_.scene().createObject(name, &(parent ? parent : fluids_)->transform());
    }
    // The true argument lets the search reach inactive objects as well. Without it a drop that is
    // merely switched off would be mistaken for a destroyed one.
    bool exists(const char* name) { return harness_.scene().find(name, true) != nullptr; }

    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    engine::GameObject* fluids_ = nullptr;
};

TEST_F(DropCleanUpTest, DestroysTheDropsPresentAtTheCallOneSecondLaterAndSparesLaterOnes) {
    engine::GameObject& first = drop("First");
    drop("Nested", &first);
    drop("Asleep").setActive(false);
    level_->DestroyFluids();
    harness_.stepSeconds(0.5);
    EXPECT_TRUE(exists("First")) << "nothing goes before the second is over";
    drop("MadeDuringTheWait");
    // 0.5 s plus 0.52 s is 1.02 s after the call, just past the one-second wait. The drop made
    // halfway is under the container by then, so its survival shows that the list was taken at the
    // call and not when the wait ended.
    harness_.stepSeconds(0.52);

    EXPECT_FALSE(exists("First"));
    EXPECT_FALSE(exists("Nested"));
    EXPECT_TRUE(exists("Asleep")) << "inactive when the list was taken";
    EXPECT_TRUE(exists("MadeDuringTheWait"));
    EXPECT_TRUE(exists("Fluids")) << "the container itself stays";
}

TEST_F(DropCleanUpTest, TwoOverlappingCleanUpsEachTakeTheirOwnList) {
    drop("Early");
    level_->DestroyFluids();
    // The two clean-ups start 0.5 s apart and so fall due at 1.0 s and 1.5 s. The checks at 1.02 s
    // and 1.52 s come just after each; a list shared by both, or a timer restarted by the second
    // call, would fail one of them.
    harness_.stepSeconds(0.5);
    drop("Late");
    level_->DestroyFluids();
    harness_.stepSeconds(0.52);
    EXPECT_FALSE(exists("Early"));
    EXPECT_TRUE(exists("Late"));
    harness_.stepSeconds(0.5);
    EXPECT_FALSE(exists("Late"));
}

TEST_F(DropCleanUpTest, AnInactiveContainerListsNothing) {
    drop("Kept");
    // The drop itself stays switched on; it is left out because its inactive parent makes it
    // inactive in the hierarchy. The 1.1 s wait then runs past the moment at which a listed drop
    // would have gone.
    fluids_->setActive(false);
    level_->DestroyFluids();
    harness_.stepSeconds(1.1);
    EXPECT_TRUE(exists("Kept"));
}

using engine::Vec3;
using State = PancakeLevelManager::State;

// These are world positions. The pancake rests at x = 35 and is carried to x = 33, so a change in
// x is enough to tell that something has left the stove.
constexpr Vec3 kPanPlace{32.0f, -0.2f, -1.0f};
constexpr Vec3 kPanNewPos{33.0f, 0.0f, 0.5f};
constexpr Vec3 kPancakeNewPos{33.0f, -0.3f, 0.0f};
constexpr Vec3 kPancakeRest{35.0f, -0.44f, -0.13f};
constexpr Vec3 kGreenArea{35.0f, 1.3f, -0.5f};

// A quaternion and its negative describe the same rotation, hence the absolute value of the dot
// product. The limit of 0.9999 accepts a difference of up to about 1.6 degrees, since the angle is
// twice the arc cosine of the dot product.
bool sameRotation(const engine::Quat& a, const Vec3& euler) {
    return std::abs(glm::dot(a, engine::eulerToQuat(euler))) > 0.9999f;
}

engine::ParticleSystem& effect(engine::Scene& scene, const char* name) {
    engine::ParticleSettings settings;
    // An effect that started by itself would make the isPlaying checks pass without the manager
    // doing anything.
    settings.playOnAwake = false;
    return scene.createObject(name).addComponent<engine::ParticleSystem>(settings);
}

// The kitchen of the cooking stages, in physics: the controller with its sound, camera, pan, plate and
// markers; the dispenser with its emitter and two coverage points; the pancake with its cooked and batter
// children and its two materials; a flip meter of one green area and the arrow; the cook button's canvas
// (whose showings are counted) and the effects, with two good and two bad emojis.
class CookingStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The physics system is added before the scene loads, so that it is there when the
        // colliders and bodies are created. The Instance pointers can be read only after the load
        // has made the managers.
        harness_.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        harness_.load([this](engine::Scene& scene) { build(scene); });
        level_ = PancakeLevelManager::Instance.get();
        sfx_ = SFXManager::Instance.get();
        sfx_->TurnOnSFX();
    }

    void build(engine::Scene& scene) {
        SFXManager& sfx = scene.createObject("SFXManager").addComponent<SFXManager>();
        sfx.AudioSource = harness_.audio->createSource();
        sfx.MusicAudioSource = harness_.audio->createSource();
        // Each clip is 44100 samples, and its name carries its index, so a test can recognise the
        // sound last played by a name such as "clip3".
        for (int i = 0; i < 11; ++i) {
            sfx.AudioClips2.push_back(
                engine::AudioClip::fromFloat("clip" + std::to_string(i), std::vector<float>(44100, 0.1f)));
        }
        PancakeLevelManager& m =
            scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
        // Places an object and then sets its active state, giving back a Ref that can be assigned
        // straight to the manager's fields. The captured scene is used by reference, so the helper
        // must not outlive this build.
        const auto object = [&](const char* name, Vec3 at = Vec3(0.0f), bool active = true) {
            engine::GameObject& o = scene.createObject(name);
            o.transform().setPosition(at);
            o.setActive(active);
            return engine::Ref<engine::GameObject>(o);
        };
        m.Camera = object("Camera")->addComponent<engine::Camera>();
        engine::Ref<engine::GameObject> place = object("PanPlace", kPanPlace);
        // The pan is a child of its place and not a root object, so its cooking pose is checked in
        // local coordinates while the toss and the carry are checked in world coordinates.
        m.Pan = scene.createObject("Pan", &place->transform());
        m.Pan->setActive(false);
        m.PanNewPos = object("PanNewPos", kPanNewPos);
        m.Plate = object("Plate", {33.0f, -0.5f, 0.0f});
        m.PancakeNewPos = object("PancakeNewPos", kPancakeNewPos);
        m.CameraNewPos = object("CameraNewPos", {33.0f, 0.5f, 1.0f});
        m.PancakeInitialPos = object("PancakeInitialPos", kPancakeRest);
        m.CandelLight = object("CandelLight", Vec3(0.0f), false);
        m.CustomerScene = object("CustomerScene");
        m.OrderNoteCanvas = object("OrderNoteCanvas", Vec3(0.0f), false);
        m.SyrupStage = object("SyrupStage", Vec3(0.0f), false);
        m.CookingCanvas = object("CookingCanvas", Vec3(0.0f), false);
        // Records the canvas's hooks by name, which lets a test count how often the button
        // appeared and not just whether it is showing now.
        m.CookingCanvas->addComponent<engine::testing::HookRecorder>(canvasHooks_, "CookingCanvas");
        m.Fluids = object("Fluids");
        m.Steam = effect(scene, "Steam");
        m.HeartPoof = effect(scene, "HeartPoof");
        m.WhiteSmoke = effect(scene, "WhiteSmoke");
        // Two entries of each kind are the smallest number that can show the last one being left
        // out of the draw.
        for (const char* name : {"GoodEmoji0", "GoodEmoji1"}) {
            m.GoodEmojis.emplace_back(effect(scene, name));
        }
        for (const char* name : {"BadEmoji0", "BadEmoji1"}) {
            m.BadEmojis.emplace_back(effect(scene, name));
        }

        m.FillerCollisionPointsHolder = object("FillerCollisionPointsHolder", Vec3(0.0f), false);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& point =
                scene.createObject("Point", &m.FillerCollisionPointsHolder->transform());
            m.FillerCollisionPoints.emplace_back(point.addComponent<FillerCollisionPoint>());
        }

        // The pancake, frozen at its rest pose with its collider off until the cook button.
        engine::GameObject& cake = *object("Pancake", kPancakeRest);
        auto& body = cake.addComponent<engine::Rigidbody>();
        // Without gravity and with every axis frozen the pancake cannot drift while the batter is
        // poured. The cook button is expected to undo both, and later the carry freezes the body
        // again.
        body.setUseGravity(false);
        body.setConstraints(engine::RigidbodyConstraints::FreezeAll);
        const engine::Mesh disc = engine::cylinderMesh(0.2f, 0.02f, 16);
        collider_ = &cake.addComponent<engine::MeshCollider>(
            std::make_shared<const engine::MeshData>(engine::MeshData{disc.positions(), disc.indices()}));
        collider_->setEnabled(false);
        Pancake& pancake = cake.addComponent<Pancake>();
        pancake.PancakeRB = body;
        m.PancakeModel = cake;
        m.pancake = pancake;
        m.PancakeMaterial = std::make_shared<engine::Material>();
        // Alpha starts at 0, so browning has its whole range to cover. The red value of 0.8 is
        // there to show that the fade leaves the colour itself alone.
        m.PancakeMaterial->color = engine::Color(0.8f, 0.5f, 0.2f, 0.0f);
        m.BurntMaterial = std::make_shared<engine::Material>();
        cooked_ = &scene.createObject("Cooked", &cake.transform());
        cooked_->addComponent<engine::MeshRenderer>(nullptr, m.PancakeMaterial);
        cooked_->setActive(false);
        batter_ = &scene.createObject("Batter", &cake.transform()).addComponent<engine::Animator>();

        // The dispenser pours into the Fluids container and drives the batter.
        engine::GameObject& tool = *object("Filler", {35.0f, 0.0f, -0.13f}, false);
        Fluid& fluid = tool.addComponent<Fluid>();
        // The builder function is empty, so poured drops are bare objects with neither mesh nor
        // collider; these tests need their number and lifetime, not their look.
        fluid.sphereFluid = {"Drop", [](engine::GameObject&) {}};
        fluid.Fluids = m.Fluids;
        fluid.doughAnimator = *batter_;
        Filler& filler = tool.addComponent<Filler>();
        filler.MinPosX = 34.0f;
        filler.MaxPosX = 36.0f;
        filler.MinPosZ = -1.0f;
        filler.MaxPosZ = 1.0f;
        m.Filler = tool;
        m.fluid = fluid;

        // One green area over the middle of a track, and the arrow at its left end.
        engine::GameObject& arrow = *object("Arrow", kGreenArea + Vec3(-0.6f, 0.0f, 0.0f), false);
        arrow.setTag(std::string(Meter::kArrowTag));
        arrow.addComponent<engine::Rigidbody>().setKinematic(true);
        arrow.addComponent<engine::BoxCollider>(Vec3(0.02f, 0.3f, 0.3f)).setTrigger(true);
        m.Arrow = arrow;
        engine::GameObject& area = *object("Meter", kGreenArea, false);
        // The green box is 0.2 m wide and the arrow 0.02 m, so they touch while their centres are
        // less than 0.11 m apart. The offsets used in the tests, 0.05, 0.3 and 0.5, stay well away
        // from that edge.
        area.addComponent<engine::BoxCollider>(Vec3(0.2f, 0.2f, 0.2f)).setTrigger(true);
        Meter& meter = area.addComponent<Meter>();
        meter.Arrow = arrow;
        meter.Speed = 1.0f;
        meter.Path = {kGreenArea + Vec3(-0.6f, 0.0f, 0.0f), kGreenArea + Vec3(0.6f, 0.0f, 0.0f)};
        m.Meter.emplace_back(meter);
    }

    bool visible(const char* name) { return harness_.visible(name); }
    int cookButtonShowings() const {
        return static_cast<int>(std::count(canvasHooks_.begin(), canvasHooks_.end(), "CookingCanvas:enable"));
    }
    // The press and the release each get a frame of their own, so a tap costs two frames. Tests
    // that measure time from the tap press and release by hand instead.
    void tap() {
        harness_.press({270, 480});
        harness_.step();
        harness_.release({270, 480});
        harness_.step();
    }
    // Cooks a pancake whose material is already opaque, so flipping starts at the next frame.
    void reachFlipping() {
        // An alpha of 1 leaves nothing to fade, which cuts the wait to a single frame. A failed
        // ASSERT returns from this helper alone, so the calling test still runs on.
        level_->PancakeMaterial->color.a = 1.0f;
        level_->ClickCookButton();
        harness_.step();
        ASSERT_EQ(level_->currentState, State::FlippingState);
    }
    // Holds the arrow at x and lets the physics report where it is.
    void putArrowAt(float x) {
        // The meter must let go of the arrow first, or its swing would move it away from x again.
        // The three frames that follow give the trigger overlap time to be reported before a test
        // reads or uses it.
        level_->Meter[0]->StopArrow();
        level_->Arrow->transform().setPosition({x, kGreenArea.y, kGreenArea.z});
        harness_.step(3);
    }
    engine::Transform& pancake() { return level_->pancake->transform(); }
    // Hands out the pointer to the shared material, so tests compare which material the pancake
    // wears. Comparing colours would not tell two materials of equal colour apart.
    const engine::Material* cookedMaterial() const {
        return cooked_->getComponent<engine::MeshRenderer>()->sharedMaterial().get();
    }

    // Before the harness, whose teardown records the canvas's disable hook in it.
    std::vector<std::string> canvasHooks_;
    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    SFXManager* sfx_ = nullptr;
    engine::MeshCollider* collider_ = nullptr;
    engine::GameObject* cooked_ = nullptr;
    engine::Animator* batter_ = nullptr;
};

TEST_F(CookingStageTest, StartFillingPutsThePanBackAndShowsTheDispenser) {
    // The state and the collision flag are dirtied first, as if left over from the customer
    // before, so the checks below prove that the stage resets them.
    level_->currentState = State::SweetingState;
    level_->FillerCollisionPoints[1]->IsCollidedWithFiller = true;
    level_->StartFillingState();
    EXPECT_EQ(level_->currentState, State::FillingState);
    ASSERT_TRUE(visible("Pan"));
    // The local pose is compared because the pan hangs under PanPlace; its world position would
    // include that offset of 32 on x.
    EXPECT_EQ(level_->Pan->transform().localPosition(), PancakeLevelManager::kPanCookingPosition);
    EXPECT_TRUE(
        sameRotation(level_->Pan->transform().localRotation(), PancakeLevelManager::kPanCookingRotation));
    EXPECT_TRUE(visible("Filler"));
    EXPECT_TRUE(visible("FillerCollisionPointsHolder"));
    EXPECT_FALSE(level_->FillerCollisionPoints[1]->IsCollidedWithFiller);
    EXPECT_TRUE(level_->Steam->isPlaying());
    EXPECT_TRUE(visible("CandelLight"));
    harness_.stepSeconds(0.6);
    EXPECT_FALSE(visible("CustomerScene")) << "the filling camera move hides the counter";
}

TEST_F(CookingStageTest, TheEndOfFillingPlaysTheFirstOfTwoGoodEmojisThenOffersTheCookButton) {
    // A fair draw between two entries could pick the first one by luck, but twenty times in a row
    // happens about once in a million runs. Stopping the effect in every round makes sure that the
    // playing seen is a fresh start.
    for (int i = 0; i < 20; ++i) {
        level_->GoodEmojis[0]->stop();
        level_->FinishFilling();
        EXPECT_TRUE(level_->GoodEmojis[0]->isPlaying());
        EXPECT_FALSE(level_->GoodEmojis[1]->isPlaying()) << "the last entry is never drawn";
    }
    // The checks sit at 0.9 s and 1.05 s, on either side of the button's delay of about one
    // second.
    harness_.stepSeconds(0.9);
    EXPECT_FALSE(visible("CookingCanvas"));
    harness_.stepSeconds(0.15);
    EXPECT_TRUE(visible("CookingCanvas"));
}

TEST_F(CookingStageTest, TheCookButtonComesOncePerCustomerHoweverLongThePlayerPours) {
    for (int customer = 1; customer <= 2; ++customer) {
        level_->StartFillingState();
        harness_.press({270, 480});
        // Six seconds is twice the pour with which the reset test reaches the end of filling, so
        // the player goes on pouring long after the button is due.
        harness_.stepSeconds(6.0);
        harness_.release({270, 480});
        harness_.step();
        // The record of showings is not cleared between customers, so the total must equal the
        // customer number: 1 after the first and 2 after the second. A button offered again during
        // one long pour would push it higher.
        EXPECT_EQ(cookButtonShowings(), customer);
        level_->ClickCookButton();
        harness_.stepSeconds(2.0);
        level_->Reset();
    }
}

TEST_F(CookingStageTest, TheCookButtonDropsThePancakeIntoThePanAndClearsTheBatterDrops) {
    level_->StartFillingState();
    // Nothing was poured, so the button's canvas is shown by hand; otherwise the check that the
    // click hides it would prove nothing.
    level_->CookingCanvas->setActive(true);
    harness_.scene().createObject("Drop", &level_->Fluids->transform());
    harness_.step();
    level_->ClickCookButton();

    EXPECT_EQ(level_->currentState, State::CookingState);
    EXPECT_TRUE(level_->pancake->PancakeRB->useGravity());
    EXPECT_EQ(level_->pancake->PancakeRB->constraints(), engine::RigidbodyConstraints::None);
    // No frame has passed since the click, so gravity has not moved the pancake yet and the
    // position can be compared exactly.
    EXPECT_EQ(pancake().position(), PancakeLevelManager::kPancakeDropPosition);
    EXPECT_TRUE(sameRotation(pancake().rotation(), Vec3(0.0f)));
    EXPECT_FALSE(visible("Filler"));
    EXPECT_FALSE(visible("FillerCollisionPointsHolder"));
    EXPECT_FALSE(visible("CookingCanvas"));
    // The checks fall at 0.75 s, 0.85 s and 1.05 s after the click: before and after the
    // collider's 0.8 s, then after the one-second wait of the drop clean-up, which the click has
    // started as well.
    harness_.stepSeconds(0.75);
    EXPECT_FALSE(collider_->enabled());
    EXPECT_TRUE(visible("Drop"));
    harness_.stepSeconds(0.1);
    EXPECT_TRUE(collider_->enabled()) << "the pancake becomes solid 0.8 s in";
    harness_.stepSeconds(0.2);
    EXPECT_FALSE(visible("Drop"));
}

TEST_F(CookingStageTest, ThePancakeBrownsInOverTwentyFiveFramesThenFlippingStarts) {
    level_->ClickCookButton();
    harness_.step(20);
    EXPECT_EQ(level_->currentState, State::CookingState);
    // Frame 20 is still inside the fade and frame 30 is past its end. The final alpha is compared
    // with "at least 1", which leaves room for a last step that lands slightly above.
    EXPECT_NEAR(level_->PancakeMaterial->color.a, 0.84f, 1e-4f);
    harness_.step(10);
    EXPECT_EQ(level_->currentState, State::FlippingState);
    EXPECT_GE(level_->PancakeMaterial->color.a, 1.0f);
    EXPECT_FLOAT_EQ(level_->PancakeMaterial->color.r, 0.8f);
    EXPECT_TRUE(visible("Arrow"));
    EXPECT_TRUE(visible("Meter"));
}

TEST_F(CookingStageTest, TheFadeAlreadyAtAlphaOneStartsFlippingAfterOneFrame) {
    level_->PancakeMaterial->color.a = 1.0f;
    level_->ClickCookButton();
    EXPECT_EQ(level_->currentState, State::CookingState);
    harness_.step();
    EXPECT_EQ(level_->currentState, State::FlippingState);
    EXPECT_FLOAT_EQ(level_->PancakeMaterial->color.a, 1.0f);
}

TEST_F(CookingStageTest, FlippingSwingsTheArrowAndForgetsAnArrowLeftInsideLastTime) {
    // The stale flag would turn a tap far from the green area into a right flip if the new stage
    // did not clear it.
    level_->IsArrowInsideGreenArea = true;
    reachFlipping();
    EXPECT_FALSE(level_->IsArrowInsideGreenArea);
    const float from = level_->Arrow->transform().position().x;
    harness_.stepSeconds(0.3);
    // The track is 1.2 m long and a pass takes one second, so at a steady pace 0.3 s covers 0.36
    // m, a little more than the 0.3 m asked for.
    EXPECT_GT(level_->Arrow->transform().position().x, from + 0.3f);
}

TEST_F(CookingStageTest, TapsWhileCookingAndAfterTheFirstAreIgnored) {
    level_->ClickCookButton();
    // This tap comes two frames into the fade and must leave no trace: no state change, no smoke
    // and no "clip3", the sound that the accepted tap plays further down.
    tap();
    EXPECT_EQ(level_->currentState, State::CookingState);
    EXPECT_NE(sfx_->AudioSource.clip().name(), "clip3");
    EXPECT_FALSE(level_->WhiteSmoke->isPlaying());
    harness_.step(30);
    ASSERT_EQ(level_->currentState, State::FlippingState);

    putArrowAt(kGreenArea.x);
    tap();
    EXPECT_EQ(level_->currentState, State::SyrupState);
    EXPECT_TRUE(level_->RightFlip);
    EXPECT_EQ(sfx_->AudioSource.clip().name(), "clip3");

    // The effect is stopped and the arrow moved off the green so that a second judgement would
    // show: it would turn RightFlip false, start the smoke and swap the material. The first toss
    // is still under way, hence the tolerance of 0.05, half the height of a toss.
    level_->HeartPoof->stop();
    putArrowAt(kGreenArea.x + 0.5f);
    const float panY = level_->Pan->transform().position().y;
    tap();
    EXPECT_TRUE(level_->RightFlip);
    EXPECT_FALSE(level_->HeartPoof->isPlaying());
    EXPECT_FALSE(level_->WhiteSmoke->isPlaying());
    EXPECT_EQ(cookedMaterial(), level_->PancakeMaterial.get());
    EXPECT_NEAR(level_->Pan->transform().position().y, panY, 0.05f) << "no second toss of the pan";
}

TEST_F(CookingStageTest, ARightTapInsideTheGreenArea) {
    reachFlipping();
    // Looping and a volume of 0.3 are set beforehand so that the tap's return to a single play at
    // full volume can be seen. The steam is started below for the same reason.
    sfx_->EnableLoopingOption();
    sfx_->SetAudioVolume(0.3f);
    putArrowAt(kGreenArea.x + 0.05f);
    ASSERT_TRUE(level_->IsArrowInsideGreenArea);
    level_->Steam->play();
    tap();
    EXPECT_TRUE(level_->RightFlip);
    EXPECT_TRUE(level_->HeartPoof->isPlaying());
    EXPECT_FALSE(level_->WhiteSmoke->isPlaying());
    EXPECT_FALSE(level_->Steam->isPlaying());
    EXPECT_FALSE(level_->BadEmojis[0]->isPlaying());
    EXPECT_EQ(cookedMaterial(), level_->PancakeMaterial.get());
    EXPECT_FALSE(sfx_->AudioSource.loop());
    EXPECT_FLOAT_EQ(sfx_->AudioSource.volume(), 1.0f);
    EXPECT_EQ(level_->Arrow->transform().position().x, kGreenArea.x + 0.05f) << "the arrow stays stopped";
}

TEST_F(CookingStageTest, AWrongTapOutsideTheGreenArea) {
    reachFlipping();
    // With the centres 0.3 m apart the arrow is clear of the green area, whose reach including the
    // arrow's half width is 0.11 m.
    putArrowAt(kGreenArea.x - 0.3f);
    ASSERT_FALSE(level_->IsArrowInsideGreenArea);
    level_->Steam->play();
    tap();
    EXPECT_FALSE(level_->RightFlip);
    EXPECT_TRUE(level_->WhiteSmoke->isPlaying());
    EXPECT_FALSE(level_->HeartPoof->isPlaying());
    EXPECT_FALSE(level_->Steam->isPlaying());
    EXPECT_EQ(cookedMaterial(), level_->BurntMaterial.get());
    EXPECT_TRUE(level_->BadEmojis[0]->isPlaying());
    EXPECT_FALSE(level_->BadEmojis[1]->isPlaying()) << "the last entry is never drawn";
}

TEST_F(CookingStageTest, ThePanEndsItsTossPointOneBelowAndTheCarryStartsPointOneSecondsLater) {
    level_->StartFillingState();
    harness_.step();
    reachFlipping();
    putArrowAt(kGreenArea.x);
    const Vec3 pan = level_->Pan->transform().position();
    harness_.press({270, 480});
    harness_.step();
    // Time is counted from the frame that handled the press. stepTo then aims at offsets from that
    // moment, so rounding to whole frames does not add up over the many short steps.
    const double tapped = harness_.time().time();
    harness_.release({270, 480});
    const auto stepTo = [&](double seconds) {
        harness_.stepSeconds(seconds - (harness_.time().time() - tapped));
    };

    stepTo(0.48);
    EXPECT_NEAR(level_->Pan->transform().position().y, pan.y + 0.1f, 0.002f) << "up, eased out";
    stepTo(1.0);
    EXPECT_NEAR(level_->Pan->transform().position().y, pan.y - 0.1f, 1e-4f);
    stepTo(1.08);
    // The toss is over at 1.0 s and the carry begins at 1.1 s. The checks at 1.08 s and 1.12 s
    // close in on that start from both sides, and x is compared because the toss moves the pan
    // along y.
    EXPECT_EQ(level_->Pan->transform().position().x, pan.x) << "still at the stove";
    EXPECT_TRUE(visible("Arrow"));
    stepTo(1.12);
    EXPECT_FALSE(visible("Arrow"));
    EXPECT_FALSE(visible("Meter"));
    EXPECT_EQ(level_->pancake->PancakeRB->constraints(), engine::RigidbodyConstraints::FreezeAll);
    stepTo(1.2);
    EXPECT_NE(level_->Pan->transform().position().x, pan.x) << "on its way to the plate";
}

TEST_F(CookingStageTest, TheCookedPancakeTravelsInThePanAndEndsOnThePlate) {
    level_->StartFillingState();
    harness_.step();
    reachFlipping();
    harness_.press({270, 480});
    harness_.step();
    const double tapped = harness_.time().time();
    harness_.release({270, 480});
    const auto stepTo = [&](double seconds) {
        harness_.stepSeconds(seconds - (harness_.time().time() - tapped));
    };

    stepTo(1.15);
    // The parent tells where the pancake is in the sequence: under the pan during the carry, under
    // the plate once it has slid off. Had it stayed under the pan, it would be hidden together
    // with it.
    EXPECT_EQ(pancake().parent(), &level_->Pan->transform()) << "riding in the pan";
    stepTo(2.95);
    EXPECT_TRUE(sameRotation(pancake().localRotation(), {-50.963f, 0.001f, 180.0f}))
        << "turned in the tipped pan";
    stepTo(3.05);
    EXPECT_EQ(pancake().parent(), &level_->Plate->transform());
    // The slide ends a frame before the pancake leaves the still turning pan, which carries it a little.
    EXPECT_NEAR(glm::distance(pancake().position(), kPancakeNewPos), 0.0f, 0.01f);
    EXPECT_FALSE(visible("Pan"));
    EXPECT_FALSE(visible("CandelLight"));
    stepTo(3.3);
    EXPECT_TRUE(visible("OrderNoteCanvas"));
}

TEST_F(CookingStageTest, ResetPutsThePancakeBackAndEmptiesTheBatterForTheNextCustomer) {
    level_->StartFillingState();
    harness_.press({270, 480});
    harness_.stepSeconds(3.0);
    harness_.release({270, 480});
    harness_.step();
    // Confirms that three seconds of pouring did end the filling; without that, the later check
    // that Reset clears the flag would pass for nothing.
    ASSERT_TRUE(level_->fluid->ToFinishFilling);
    level_->ClickCookButton();
    harness_.step(30);
    putArrowAt(kGreenArea.x - 0.3f);
    tap();
    // Four seconds outlast the carry, which puts the pancake on the plate about 3.05 s after the
    // tap. Reset therefore has to undo the burnt material, the new parent and the moved pose, and
    // the checks follow without a frame in between.
    harness_.stepSeconds(4.0);
    ASSERT_EQ(cookedMaterial(), level_->BurntMaterial.get());
    ASSERT_TRUE(cooked_->activeSelf());

    level_->Reset();
    EXPECT_EQ(cookedMaterial(), level_->PancakeMaterial.get());
    EXPECT_FLOAT_EQ(level_->PancakeMaterial->color.a, 0.0f) << "the next pancake browns in again";
    EXPECT_NEAR(glm::distance(pancake().position(), kPancakeRest), 0.0f, 1e-5f);
    EXPECT_TRUE(sameRotation(pancake().rotation(), Vec3(0.0f)));
    EXPECT_FALSE(cooked_->activeSelf());
    EXPECT_FLOAT_EQ(batter_->getFloat("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(level_->fluid->n, 0.0f);
    EXPECT_FALSE(level_->fluid->ToFinishFilling);
}

// The flip meter as the kitchen lays it out: a track from 34.3 m to 35.7 m, green areas 20 cm wide at three
// places along it, and the 2 cm arrow swung at the kitchen's fastest pace, 0.85 s a pass.
class FlipMeterScene {
public:
    // The track is 1.4 m long. Half widths are kept because the overlap test compares the distance
    // of the centres with their sum, 0.1 + 0.01 = 0.11 m.
    static constexpr float kTrackLeft = 34.3f;
    static constexpr float kTrackRight = 35.7f;
    static constexpr float kFastestPass = 0.85f;
    static constexpr float kGreenHalf = 0.1f;
    static constexpr float kArrowHalf = 0.01f;

    explicit FlipMeterScene(float greenX) {
        harness_.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        harness_.load([&](engine::Scene& scene) {
            PancakeLevelManager& m =
                scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            const Vec3 start{kTrackLeft, kGreenArea.y, kGreenArea.z};
            engine::GameObject& arrow = scene.createObject("Arrow");
            arrow.transform().setPosition(start);
            arrow.setTag(std::string(Meter::kArrowTag));
            arrow.addComponent<engine::Rigidbody>().setKinematic(true);
            arrow.addComponent<engine::BoxCollider>(Vec3(2 * kArrowHalf, 0.3f, 0.2f)).setTrigger(true);
            // The arrow and the green area both start hidden; starting the flipping stage below is
            // what brings them up and sets the arrow swinging.
            arrow.setActive(false);
            m.Arrow = arrow;
            engine::GameObject& area = scene.createObject("Meter");
            area.transform().setPosition({greenX, kGreenArea.y, kGreenArea.z});
            area.addComponent<engine::BoxCollider>(Vec3(2 * kGreenHalf)).setTrigger(true);
            Meter& meter = area.addComponent<Meter>();
            meter.Arrow = arrow;
            meter.Speed = kFastestPass;
            meter.Path = {start, {kTrackRight, start.y, start.z}};
            area.setActive(false);
            m.Meter.emplace_back(meter);
        });
        level_ = PancakeLevelManager::Instance.get();
        level_->StartFlippingState();
    }

    // Lets the arrow swing for some frames, then taps in the next one. Returns whether the arrow was over
    // the green area on the screen the player tapped at: as the last frame left it.
    bool tapAfter(int frames) {
        harness_.step(frames);
        // Both positions are read before the press is sent, because the frame that handles the tap
        // may move the arrow on. The result is thus what the player saw, to be compared with what
        // the manager decided.
        const float arrowX = level_->Arrow->transform().position().x;
        const float greenX = level_->Meter[0]->transform().position().x;
        harness_.press({270, 480});
        harness_.step();
        harness_.release({270, 480});
        return std::abs(arrowX - greenX) < kGreenHalf + kArrowHalf;
    }
    PancakeLevelManager& level() { return *level_; }

private:
    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
};

// A tap at any frame of a swing there and back at the fastest pace: over the green area it is a right
// flip, anywhere else a burnt one, the first and last frames over the green included.
TEST(FlipVerdict, EveryFrameOfAFastSwingIsJudgedWhereTheArrowIsShown) {
    // There and back takes 2 x 0.85 s = 1.7 s, or 102 frames at 60 a second. The extra one here
    // and the inclusive loop below carry the taps a little past the full swing.
    const int framesPerSwing = static_cast<int>(2 * FlipMeterScene::kFastestPass * 60.0f) + 1;
    for (const float greenX : {34.62f, 35.0f, 35.38f}) {
        int inside = 0;
        for (int frame = 0; frame <= framesPerSwing; ++frame) {
            // A tap ends the flipping stage, so every frame needs a new scene. It is destroyed at
            // the end of the round, before the next one is built.
            FlipMeterScene scene(greenX);
            const bool overGreen = scene.tapAfter(frame);
            inside += overGreen ? 1 : 0;
            EXPECT_EQ(scene.level().currentState, State::SyrupState);
            EXPECT_EQ(scene.level().RightFlip, overGreen)
                << "green area at " << greenX << ", tap at frame " << frame << " of the swing";
        }
        // Guards against a loop that passes because the arrow was never over the green. At a
        // steady pace it moves about 2.7 cm a frame, so the 22 cm of overlap last some eight
        // frames per crossing, well above the two asked for.
        EXPECT_GE(inside, 4) << "the arrow crosses the green area at " << greenX << " twice";
    }
}

}  // namespace
}  // namespace game
