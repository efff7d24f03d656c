/*
 * Plays finger input into the dispenser and watches its effects from outside: the clip on the
 * sound channel, the recorded vibrations, the drops under the container, the steam object and the
 * tool's position. Input is queued with press, move and release and takes effect in the next step,
 * so each expectation follows a step. A press first starts sound and vibration; pouring, steam and
 * dragging come from the frames in which the finger stays down. The tests leave the controller in
 * its starting state, which admits pouring, except the one that sets other states.
 */
#include "kitchen/filler.hpp"

#include <gtest/gtest.h>

#include "platform/render/render_settings.hpp"

#include "kitchen/fluid.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using State = PancakeLevelManager::State;

constexpr Vec3 kStart{35.0f, 0.0f, 0.0f};
// World units per pixel: a drag of 50 pixels moves the dispenser by 0.1.
constexpr float kSpeed = 0.002f;

// The controller, the sound manager with eleven one-second clips, the haptics manager, and the dispenser
// with its emitter and steam, filling the Fluids container.
class FillerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window the drag speed is tuned for.
        engine::RenderSettings::of(harness_.runtime()).setScreenSize({540, 960});
        harness_.load([this](engine::Scene& scene) {
            scene.createObject("HapticsManager").addComponent<HapticsManager>();
            SFXManager& sfx = scene.createObject("SFXManager").addComponent<SFXManager>();
            sfx.AudioSource = harness_.audio->createSource();
            sfx.MusicAudioSource = harness_.audio->createSource();
            // The tests look for index 7, the pour sound, and index 2, so the list has to reach at
            // least that far. The names let a test tell which clip is on the channel.
            for (int i = 0; i < 11; ++i) {
                sfx.AudioClips2.push_back(engine::AudioClip::fromFloat("clip" + std::to_string(i),
                                                                       std::vector<float>(44100, 0.1f)));
            }
            level_ = &scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            fluids_ = &scene.createObject("Fluids");

            engine::GameObject& tool = scene.createObject("Filler");
            tool.transform().setPosition(kStart);
            steam_ = &scene.createObject("FillerSteam", &tool.transform());
            // Hidden at first, so that an active steam object proves that a pour has begun.
            steam_->setActive(false);
            Fluid& fluid = tool.addComponent<Fluid>();
            fluid.sphereFluid = {"Drop", [](engine::GameObject&) {}};
            fluid.Fluids = *fluids_;
            filler_ = &tool.addComponent<Filler>();
            filler_->Steam = *steam_;
            filler_->DragSpeed = kSpeed;
            // The limits are world positions, half a unit to either side of kStart, not offsets
            // from it.
            filler_->MinPosX = 34.5f;
            filler_->MaxPosX = 35.5f;
            filler_->MinPosZ = -0.5f;
            filler_->MaxPosZ = 0.5f;
        });
        // The singleton is read after the load, once the scene that holds the manager exists.
        sfx_ = SFXManager::Instance.get();
        sfx_->TurnOnSFX();
    }

    int drops() const { return fluids_->transform().childCount(); }
    // Lengths in milliseconds, one entry for each vibration the fake device was asked for, in
    // order.
    std::vector<int> vibrations() const { return harness_.devices.haptics.vibrations(); }
    Vec3 position() const { return filler_->transform().position(); }

    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    SFXManager* sfx_ = nullptr;
    Filler* filler_ = nullptr;
    engine::GameObject* fluids_ = nullptr;
    engine::GameObject* steam_ = nullptr;
};

TEST_F(FillerTest, APressOutsideTheFillingStageDoesNothing) {
    // The states share one scene, so a drop or vibration let through in one state would also fail
    // the checks of the later ones. The release and the three steps end the press before the next
    // state begins.
    for (State state : {State::CookingState, State::FlippingState, State::SyrupState, State::SweetingState}) {
        level_->currentState = state;
        harness_.press({100, 100});
        harness_.step();
        harness_.move({160, 130});
        harness_.step(20);
        harness_.release({160, 130});
        harness_.step(3);
        // The flip tap has a sound of its own; the pour sound is what must stay silent.
        EXPECT_NE(sfx_->AudioSource.clip().name(), "clip7") << static_cast<int>(state);
        EXPECT_TRUE(vibrations().empty()) << static_cast<int>(state);
        EXPECT_EQ(drops(), 0) << static_cast<int>(state);
        EXPECT_EQ(position(), kStart) << static_cast<int>(state);
        EXPECT_FALSE(steam_->activeSelf()) << static_cast<int>(state);
    }
}

TEST_F(FillerTest, TheFirstFrameOfAPressOnlyStartsTheSoundAndTheVibration) {
    harness_.press({100, 100});
    harness_.step();
    EXPECT_TRUE(sfx_->AudioSource.isPlaying());
    EXPECT_EQ(sfx_->AudioSource.clip().name(), "clip7");
    EXPECT_TRUE(sfx_->AudioSource.loop());
    EXPECT_FLOAT_EQ(sfx_->AudioSource.volume(), Filler::kPourVolume);
    EXPECT_EQ(vibrations(), std::vector<int>{Filler::kVibrationMilliseconds});

    // Let go at once: nothing was asked to pour or move in the press frame.
    harness_.release({140, 100});
    // The release comes 40 pixels from the press, which would be 0.08 units of drag; the position
    // must still be exactly kStart.
    harness_.step(5);
    EXPECT_EQ(drops(), 0);
    EXPECT_EQ(position(), kStart);
    EXPECT_FALSE(steam_->activeSelf());
}

TEST_F(FillerTest, HoldingPoursInPlaceAndDraggingFollowsTheFingerFromWhereItWentDown) {
    harness_.press({300, 400});
    harness_.step();
    harness_.step(10);
    EXPECT_GT(drops(), 0) << "a still finger pours";
    EXPECT_EQ(position(), kStart);
    EXPECT_TRUE(steam_->activeSelf());

    harness_.move({350, 380});
    harness_.step();
    // Moving 50 pixels right lowers x by 0.1 to 34.9, and 20 pixels down the y axis raises z by
    // 0.04. Both results lie inside the limits, so neither is refused.
    EXPECT_NEAR(position().x, kStart.x - 50 * kSpeed, 1e-5f);
    EXPECT_NEAR(position().z, kStart.z + 20 * kSpeed, 1e-5f);
    EXPECT_FLOAT_EQ(position().y, kStart.y);

    // A new press far from the last one does not make the dispenser leap.
    harness_.release({350, 380});
    harness_.step();
    const Vec3 before = position();
    harness_.press({20, 900});
    harness_.step(3);
    EXPECT_EQ(position(), before);
}

TEST_F(FillerTest, VibratesEveryPointOneFiveSecondsWhileHeldUnlessHapticsAreOff) {
    harness_.press({100, 100});
    // The first vibration belongs to the press itself, so half a second holds the one at 0 and
    // three repeats.
    harness_.stepSeconds(0.5);
    EXPECT_EQ(vibrations().size(), 4u) << "at 0, 0.15, 0.3 and 0.45 s";
    harness_.release({100, 100});
    harness_.step();
    harness_.stepSeconds(1.0);
    EXPECT_EQ(vibrations().size(), 4u);

    harness_.press({100, 100});
    harness_.step();
    EXPECT_EQ(vibrations().size(), 5u) << "a new press vibrates at once";
    HapticsManager::Instance->TurnOffHaptic();
    // Left on, the held press would have added repeats at 0.15, 0.3 and 0.45 s.
    harness_.stepSeconds(0.5);
    EXPECT_EQ(vibrations().size(), 5u) << "the haptics switch silences the pour";
}

TEST_F(FillerTest, ReleasingKeepsTheSoundLoopingAndALaterPressDoesNotRestartIt) {
    harness_.press({100, 100});
    harness_.step(10);
    harness_.release({100, 100});
    // The clips last one second, so a channel still playing after three must be looping.
    harness_.stepSeconds(3.0);
    EXPECT_TRUE(sfx_->AudioSource.isPlaying()) << "loops until the flip switches looping off";
    EXPECT_TRUE(steam_->activeSelf()) << "the dispenser never hides its steam";

    // The changed volume serves as a marker: starting the pour sound again would set it back to
    // kPourVolume.
    sfx_->SetAudioVolume(0.8f);
    harness_.press({100, 100});
    harness_.step();
    EXPECT_FLOAT_EQ(sfx_->AudioSource.volume(), 0.8f);
}

TEST_F(FillerTest, AChannelPlayingSomethingElseIsLeftAlone) {
    // Clip 2 is still playing when the press comes. The pour neither replaces it nor makes it
    // loop, but the vibration does not depend on the channel and still happens.
    sfx_->PlaySoundEffect(2);
    harness_.press({100, 100});
    harness_.step();
    EXPECT_EQ(sfx_->AudioSource.clip().name(), "clip2");
    EXPECT_FALSE(sfx_->AudioSource.loop());
    EXPECT_EQ(vibrations().size(), 1u);
}

TEST_F(FillerTest, APressAndReleaseWithinOneFrameVibratesOnce) {
    harness_.press({100, 100});
    harness_.release({100, 100});
    harness_.step();
    // The second of waiting shows that the press is not taken as held: a held one would have
    // repeated after 0.15 s.
    harness_.stepSeconds(1.0);
    EXPECT_EQ(vibrations().size(), 1u);
}

}  // namespace
}  // namespace game
