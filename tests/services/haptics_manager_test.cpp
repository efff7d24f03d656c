/*
 * Checks how haptic pulses, plain vibrations and timed pulse series obey one on/off switch. The
 * fixture loads a scene holding a single manager and reads back what the fake haptics device
 * recorded. A series gives its first pulse inside the call and the others from a scheduler task,
 * so those tests step the harness clock and compare pulse totals with the task count. The switch
 * lives in the preferences, which outlast a scene load.
 */
#include "services/haptics_manager.hpp"

#include <gtest/gtest.h>

#include "tests/support/game_harness.hpp"

namespace game {
namespace {

using engine::HapticEffect;

// The manager is fetched once, after the first load. A test that loads another scene has to read
// Instance again, because haptics_ still points at the earlier component.
class HapticsManagerTest : public ::testing::Test {
protected:
    HapticsManagerTest() {
        harness_.load([](engine::Scene& scene) {
            scene.createObject("HapticsManager").addComponent<HapticsManager>();
        });
        haptics_ = HapticsManager::Instance.get();
    }

    // A running total since the fixture was built; it does not restart when the switch changes or
    // a new series begins.
    std::size_t pulses() const { return harness_.devices.haptics.effects().size(); }

    testing::GameHarness harness_;
    HapticsManager* haptics_ = nullptr;
};

// Five effect calls are made and three arrive: the two made while switched off are dropped, not
// queued for later.
TEST_F(HapticsManagerTest, PulsePlaysTheTypedEffectOnlyWhileSwitchedOn) {
    ASSERT_NE(haptics_, nullptr);
    EXPECT_TRUE(haptics_->CanPlayHaptic);
    haptics_->HapticPulse(HapticEffect::SoftImpact);
    haptics_->HapticPulse(HapticEffect::Success);
    haptics_->TurnOffHaptic();
    haptics_->HapticPulse(HapticEffect::SoftImpact);
    haptics_->RumbleHapticPulse(HapticEffect::SoftImpact);
    haptics_->TurnOnHaptic();
    haptics_->RumbleHapticPulse(HapticEffect::Success);
    EXPECT_EQ(
        harness_.devices.haptics.effects(),
        (std::vector<HapticEffect>{HapticEffect::SoftImpact, HapticEffect::Success, HapticEffect::Success}));
    EXPECT_TRUE(harness_.devices.haptics.vibrations().empty()) << "no fallback to a plain vibration";
}

TEST_F(HapticsManagerTest, VibrationsGoThroughTheSwitch) {
    haptics_->Vibrate(15);
    haptics_->TurnOffHaptic();
    haptics_->Vibrate(7);
    EXPECT_EQ(harness_.devices.haptics.vibrations(), std::vector<int>{15});
}

// The switch is a saved setting: a scene load (a return from the shop) or a restart keeps it.
TEST_F(HapticsManagerTest, TheSwitchIsKeptInThePreferencesAcrossSceneLoads) {
    haptics_->TurnOffHaptic();
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(harness_.preferences->getInt(HapticsManager::kSwitchKey, -1), 0);
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;
    // The buttons are assigned inside the load callback so that they are in place when the manager
    // first shows the saved switch.
    harness_.load([&](engine::Scene& scene) {
        HapticsManager& manager = scene.createObject("HapticsManager").addComponent<HapticsManager>();
        on = &scene.createObject("Haptics On");
        off = &scene.createObject("Haptics Off");
        manager.HapticsOnButton = *on;
        manager.HapticsOffButton = *off;
    });
    HapticsManager* reloaded = HapticsManager::Instance.get();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->CanPlayHaptic);
    EXPECT_FALSE(on->activeSelf()) << "the panel shows the saved switch";
    EXPECT_TRUE(off->activeSelf());
    reloaded->HapticPulse(HapticEffect::SoftImpact);
    EXPECT_TRUE(harness_.devices.haptics.calls().empty());
    reloaded->TurnOnHaptic();
    EXPECT_EQ(harness_.preferences->getInt(HapticsManager::kSwitchKey, -1), 1);
    EXPECT_TRUE(on->activeSelf());
}

TEST_F(HapticsManagerTest, RepetitiveHapticGivesSixSoftImpactsAFifteenthApart) {
    haptics_->RepetitiveHaptic(6);
    EXPECT_EQ(pulses(), 1u) << "the first at once";
    harness_.stepSeconds(0.1);
    EXPECT_EQ(pulses(), 1u);
    harness_.stepSeconds(0.1);
    EXPECT_EQ(pulses(), 2u);
    harness_.stepSeconds(0.6);
    EXPECT_EQ(pulses(), 6u);
    harness_.stepSeconds(1.0);
    EXPECT_EQ(pulses(), 6u);
    for (HapticEffect effect : harness_.devices.haptics.effects()) {
        EXPECT_EQ(effect, HapticEffect::SoftImpact);
    }
    // The task ends by itself after the last pulse.
    EXPECT_EQ(harness_.runtime().scheduler().taskCount(), 0u);
}

// A count of zero also suppresses the pulse that otherwise comes at once.
TEST_F(HapticsManagerTest, RepetitiveHapticWithZeroGivesNothing) {
    haptics_->RepetitiveHaptic(0);
    harness_.stepSeconds(1.0);
    EXPECT_EQ(pulses(), 0u);
}

TEST_F(HapticsManagerTest, RepetitiveHapticWhileOffStartsNoTask) {
    haptics_->TurnOffHaptic();
    haptics_->RepetitiveHaptic(6);
    // The count is taken before switching on again, so it shows that no task waits for the switch.
    EXPECT_EQ(harness_.runtime().scheduler().taskCount(), 0u);
    haptics_->TurnOnHaptic();
    harness_.stepSeconds(1.0);
    EXPECT_EQ(pulses(), 0u);
}

TEST_F(HapticsManagerTest, SwitchingOffMidRunSilencesTheRemainingStepsButTheTaskRunsOn) {
    haptics_->RepetitiveHaptic(6);
    harness_.stepSeconds(0.2);
    ASSERT_EQ(pulses(), 2u);
    haptics_->TurnOffHaptic();
    harness_.stepSeconds(0.5);
    EXPECT_EQ(harness_.runtime().scheduler().taskCount(), 1u) << "four silent steps still to go";
    harness_.stepSeconds(0.3);
    EXPECT_EQ(harness_.runtime().scheduler().taskCount(), 0u);
    haptics_->TurnOnHaptic();
    // The silent steps are used up, not postponed, so switching on afterwards adds nothing to the
    // two pulses.
    EXPECT_EQ(pulses(), 2u);
}

// The second series starts 0.05 s into the first, while that one still waits for its second pulse.
// A restart instead of a parallel run would give 1 + 2 = 3 pulses, not 4.
TEST_F(HapticsManagerTest, SeveralSeriesRunSideBySide) {
    haptics_->RepetitiveHaptic(2);
    harness_.stepSeconds(0.05);
    haptics_->RepetitiveHaptic(2);
    harness_.stepSeconds(0.5);
    EXPECT_EQ(pulses(), 4u);
}

TEST_F(HapticsManagerTest, ASecondManagerLogsAnErrorAndStaysUnregistered) {
    // Cleared so that the one line counted below must come from adding the second manager.
    harness_.log().clear();
    harness_.scene().createObject("Second").addComponent<HapticsManager>();
    EXPECT_EQ(HapticsManager::Instance.get(), haptics_);
    ASSERT_EQ(harness_.log().lines().size(), 1u);
    EXPECT_EQ(harness_.log().lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(harness_.scene().find("Second"), nullptr) << "it is not removed";
}

TEST_F(HapticsManagerTest, DestroyingTheManagerStopsItsSeries) {
    haptics_->RepetitiveHaptic(6);
    harness_.scene().find("HapticsManager")->destroy();
    harness_.stepSeconds(1.0);
    // The pulse given inside the call remains; the five owed by the task are dropped with its
    // owner.
    EXPECT_EQ(pulses(), 1u);
    EXPECT_FALSE(HapticsManager::Instance);
}

}  // namespace
}  // namespace game
