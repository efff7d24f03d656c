/*
 * Covers the sound manager: two saved switches for music and effects, the button faces that show
 * them, and playback on two audio sources. Each test writes a save record, loads a scene that
 * starts from it, then works the manager and compares the sources, the faces and the saved record.
 * The audio backend is silent and takes its time from now_, so playback advances when a test
 * assigns a new value.
 */
#include "services/sfx_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/audio/silent_audio_backend.hpp"
#include "platform/storage/data_dir.hpp"
#include "progress/save_manager.hpp"
#include "tests/support/save_write_counter.hpp"
#include "tests/support/scene_harness.hpp"
#include "tests/support/scene_test.hpp"

namespace game {
namespace {

class SFXManagerTest : public engine::testing::SceneTest<engine::testing::SceneHarness> {
protected:
    // SaveManager finds its folder through this global setting, so it must point at the harness
    // directory before the first save. The destructor clears it again for the tests that follow.
    SFXManagerTest() { engine::setCurrentDataDir(harness_.dataDir()); }
    ~SFXManagerTest() override { engine::clearCurrentDataDir(); }

    // A scene with one sound manager whose switches start from `record` in the save file.
    SFXManager& load(const SaveObject& record) {
        // Saved before the scene exists, because the manager takes its switches from the file at
        // start.
        SaveManager::save(record);
        harness_.load([&](engine::Scene& scene) {
            engine::GameObject& object = scene.createObject("SFXManager");
            SaveTest& holder = object.addComponent<SaveTest>();
            SFXManager& sfx = object.addComponent<SFXManager>();
            sfx.SaveTest = holder;
            sfx.AudioSource = engine::AudioSource(backend_);
            sfx.MusicAudioSource = engine::AudioSource(backend_);
            sfx.MusicAudioSource.setClip(clip("music", 30.0));
            sfx.MusicAudioSource.setLoop(true);
            // Valid indexes are 0 to 10, which makes 11 the first one outside the list.
            for (int i = 0; i < 11; ++i) {
                sfx.AudioClips2.push_back(clip("effect" + std::to_string(i), 1.0));
            }
            sfx.MusicOnButton = scene.createObject("MusicOnButton");
            sfx.MusicOffButton = scene.createObject("MusicOffButton");
            sfx.SFXOnButton = scene.createObject("SFXOnButton");
            sfx.SFXOffButton = scene.createObject("SFXOffButton");
        });
        return *harness_.scene().find("SFXManager")->getComponent<SFXManager>();
    }

    static engine::AudioClip clip(std::string name, double seconds) {
        // 44,100 samples stand for one second, so an effect of 1.0 s has 44,100 of them. The
        // timing tests rely on that length.
        return engine::AudioClip::fromFloat(std::move(name),
                                            std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
    }

    static SaveObject switches(bool music, bool sfx) {
        SaveObject record;
        // A value apart from the switches, so that comparing whole records also covers a field
        // that switching must leave alone.
        record.PlayerCurrency = 42;
        record.CanPlayMusic = music;
        record.CanPlaySFX = sfx;
        return record;
    }

    double now_ = 0;
    std::shared_ptr<engine::SilentAudioBackend> backend_ =
        std::make_shared<engine::SilentAudioBackend>([this] { return now_; });
};

TEST_F(SFXManagerTest, StartAppliesTheSavedSwitchesAndRewritesNothing) {
    SaveManager::save(switches(true, true));
    // Counting begins after the first save, which did have to write the file.
    testing::SaveWriteCounter counter(SaveManager::FolderPath());

    SFXManager& sfx = load(switches(true, true));

    EXPECT_TRUE(sfx.CanPlayMusic);
    EXPECT_TRUE(sfx.CanPlaySFX);
    EXPECT_TRUE(sfx.MusicAudioSource.isPlaying());
    EXPECT_TRUE(visible("MusicOnButton"));
    EXPECT_FALSE(visible("MusicOffButton"));
    EXPECT_TRUE(visible("SFXOnButton"));
    EXPECT_FALSE(visible("SFXOffButton"));
    // load() and the start step save the record the file already holds: no write repeats those bytes.
    EXPECT_EQ(counter.saves(), 0);
    EXPECT_EQ(SaveManager::Load(), switches(true, true));
}

TEST_F(SFXManagerTest, ARecordWithEffectsOffStartsSilentAndShowsTheOffFace) {
    SFXManager& sfx = load(switches(true, false));
    EXPECT_FALSE(sfx.CanPlaySFX);
    EXPECT_TRUE(visible("SFXOffButton"));
    EXPECT_FALSE(visible("SFXOnButton"));
    sfx.PlaySoundEffect(2);
    EXPECT_FALSE(sfx.AudioSource.isPlaying());
    EXPECT_EQ(SaveManager::Load(), switches(true, false)) << "the start step writes back what it read";
}

TEST_F(SFXManagerTest, MusicOffAtStartLeavesTheMusicSilent) {
    SFXManager& sfx = load(switches(false, true));
    EXPECT_FALSE(sfx.MusicAudioSource.isPlaying());
    EXPECT_TRUE(visible("MusicOffButton"));
    EXPECT_FALSE(visible("MusicOnButton"));
}

TEST_F(SFXManagerTest, WithEffectsOffNothingPlaysButChannelSettingsStillArrive) {
    SFXManager& sfx = load(switches(true, false));
    sfx.EnableLoopingOption();
    sfx.SetAudioVolume(0.3f);
    sfx.PlaySoundEffect(7);
    // The source stays silent, yet the loop flag and the volume set while effects are off are
    // checked below, so they are ready once effects come back on.
    EXPECT_FALSE(sfx.AudioSource.isPlaying());
    EXPECT_TRUE(sfx.AudioSource.loop());
    EXPECT_FLOAT_EQ(sfx.AudioSource.volume(), 0.3f);
    sfx.StopLoopingOption();
    EXPECT_FALSE(sfx.AudioSource.loop());
}

TEST_F(SFXManagerTest, SwitchingEffectsOffStopsALoopingEffectAtOnceAndOnPlaysNothing) {
    SFXManager& sfx = load(switches(true, true));
    sfx.EnableLoopingOption();
    sfx.PlaySoundEffect(7);
    // Five seconds is well past the end of a one-second clip, so it can still be playing only
    // because it loops.
    now_ = 5.0;
    ASSERT_TRUE(sfx.AudioSource.isPlaying());

    sfx.TurnOffSFX();
    EXPECT_FALSE(sfx.AudioSource.isPlaying());
    EXPECT_FALSE(SaveManager::Load().CanPlaySFX);
    EXPECT_TRUE(visible("SFXOffButton"));

    sfx.TurnOnSFX();
    // Switching on does not resume the stopped loop; a new PlaySoundEffect call is needed.
    EXPECT_FALSE(sfx.AudioSource.isPlaying());
    EXPECT_TRUE(SaveManager::Load().CanPlaySFX);
    sfx.PlaySoundEffect(1);
    EXPECT_TRUE(sfx.AudioSource.isPlaying());
}

TEST_F(SFXManagerTest, ANewEffectCutsThePlayingOne) {
    SFXManager& sfx = load(switches(true, true));
    sfx.PlaySoundEffect(1);
    now_ = 0.5;
    sfx.PlaySoundEffect(6);
    EXPECT_TRUE(sfx.AudioSource.clip().sameAs(sfx.AudioClips2[6]));
    // The first effect would have ended at 1.0 s. The second began at 0.5 s and lasts until 1.5 s,
    // so it is still playing at 1.2 s.
    now_ = 1.2;
    EXPECT_TRUE(sfx.AudioSource.isPlaying()) << "the new clip plays from its own start";
}

TEST_F(SFXManagerTest, MusicSwitchIsSavedAndKeepsTheOtherSwitch) {
    SFXManager& sfx = load(switches(true, true));
    sfx.TurnOffMusic();
    EXPECT_FALSE(sfx.MusicAudioSource.isPlaying());
    // The whole record is compared, so saving the music switch must leave the effects switch and
    // the currency as they were.
    EXPECT_EQ(SaveManager::Load(), switches(false, true));
    sfx.TurnOnMusic();
    EXPECT_TRUE(sfx.MusicAudioSource.isPlaying());
    EXPECT_EQ(SaveManager::Load(), switches(true, true));
}

TEST_F(SFXManagerTest, AMissingFaceLeavesItsPairAlone) {
    SFXManager& sfx = load(switches(true, true));
    // The second argument is needed because this face is hidden while music is on. The step
    // afterwards lets the removal take effect.
    harness_.scene().find("MusicOffButton", true)->destroy();
    harness_.step();
    sfx.TurnOffMusic();
    // With one face gone the other is not touched, so the on face stays visible although the music
    // is now off.
    EXPECT_TRUE(visible("MusicOnButton"));
}

TEST_F(SFXManagerTest, IndexOutsideTheClipListLogsAndPlaysNothing) {
    SFXManager& sfx = load(switches(true, true));
    // One index just past the end and one below zero; each has to log its own error, hence the two
    // counted below.
    sfx.PlaySoundEffect(11);
    sfx.PlaySoundEffect(-1);
    EXPECT_FALSE(sfx.AudioSource.isPlaying());
    int errors = 0;
    for (const auto& line : harness_.log().lines()) {
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 2);
}

TEST_F(SFXManagerTest, ASecondManagerDoesNotReplaceTheFirstAndAnUnloadedOneNoLongerCounts) {
    SFXManager& first = load(switches(true, true));
    EXPECT_EQ(SFXManager::Instance.get(), &first);
    harness_.scene().createObject("Second").addComponent<SFXManager>();
    EXPECT_EQ(SFXManager::Instance.get(), &first);

    harness_.runtime().sceneManager().reloadScene();
    // The step carries out the reload. The reference to the first manager must not be used after
    // it, so the new component is looked up by name.
    harness_.step();
    SFXManager* reloaded = harness_.scene().find("SFXManager")->getComponent<SFXManager>();
    EXPECT_EQ(SFXManager::Instance.get(), reloaded);
}

}  // namespace
}  // namespace game
