/*
 * These tests check what an AudioSource keeps for itself and what it forwards to its backend. A
 * recording backend stands in for real sound: the source calls it through the AudioBackend
 * interface, and the tests read its lists of plays, volumes, loops and destroyed voices. Sources
 * made with the fixture's backend share ownership of it, so the records outlive the sources. The
 * last test uses a source with no backend at all.
 */
#include "platform/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// Records what reaches the backend, to check the source passes its settings on.
class RecordingBackend final : public AudioBackend {
public:
    struct Play {
        int voice;
        std::string clip;
        bool loop;
        float volume;
    };

    std::string description() const override { return "recording"; }
    // Voice numbers start at 3, so a test that finds 3 in a record knows it came from here and is
    // not a default of zero.
    int createVoice() override { return nextVoice++; }
    void destroyVoice(int voice) override { destroyed.push_back(voice); }
    void play(int voice, const AudioClip& clip, bool loop, float volume) override {
        plays.push_back({voice, clip.name(), loop, volume});
        playing = true;
    }
    // The playing flag is shared by all voices and the voice argument is ignored, which is enough
    // while a test plays through one source at a time. Nothing ends by itself: playing stays true
    // until stop is called.
    void stop(int) override {
        ++stops;
        playing = false;
    }
    void setVolume(int, float volume) override { volumes.push_back(volume); }
    void setLoop(int, bool loop) override { loops.push_back(loop); }
    bool isPlaying(int) const override { return playing; }

    int nextVoice = 3;
    bool playing = false;
    int stops = 0;
    std::vector<Play> plays;
    std::vector<float> volumes;
    std::vector<bool> loops;
    std::vector<int> destroyed;
};

// The 441 samples only make the clip non-empty. The recording backend never looks at its length.
AudioClip namedClip(const std::string& name) {
    return AudioClip::fromFloat(name, std::vector<float>(441, 0.1f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
};

TEST_F(AudioSourceTest, StartsIdleAtFullVolumeWithoutLooping) {
    AudioSource source(backend);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.loop());
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_TRUE(source.clip().empty());
}

TEST_F(AudioSourceTest, PlayHandsTheClipLoopFlagAndVolumeToItsVoice) {
    AudioSource source(backend);
    source.setClip(namedClip("pour"));
    source.setLoop(true);
    source.setVolume(0.3f);
    source.play();
    ASSERT_EQ(backend->plays.size(), 1u);
    EXPECT_EQ(backend->plays[0].voice, 3);
    EXPECT_EQ(backend->plays[0].clip, "pour");
    EXPECT_TRUE(backend->plays[0].loop);
    EXPECT_FLOAT_EQ(backend->plays[0].volume, 0.3f);
    EXPECT_TRUE(source.isPlaying());
}

// Play is never called here, so the setters themselves must forward each change at once. The
// single recorded volume also shows that creating the source sends none.
TEST_F(AudioSourceTest, VolumeAndLoopChangesReachThePlayingVoice) {
    AudioSource source(backend);
    source.setVolume(0.1f);
    source.setLoop(true);
    source.setLoop(false);
    EXPECT_EQ(backend->volumes, std::vector<float>{0.1f});
    EXPECT_EQ(backend->loops, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(source.volume(), 0.1f);
    EXPECT_FALSE(source.loop());
}

// Both ends of the range from 0 to 1 are valid and stay silent. Values beyond them are pulled to
// the nearer end, so -0.5 becomes 0 and 1.5 becomes 1, each with a log line.
TEST_F(AudioSourceTest, VolumeOutsideTheRangeIsClampedWithAWarning) {
    struct Case {
        float given;
        float kept;
        bool warns;
    };
    for (Case c : {Case{-0.5f, 0.0f, true}, Case{1.5f, 1.0f, true}, Case{0.0f, 0.0f, false},
                   Case{1.0f, 1.0f, false}, Case{0.3f, 0.3f, false}}) {
        AudioSource source(backend);
        LogCapture log;
        source.setVolume(c.given);
        EXPECT_FLOAT_EQ(source.volume(), c.kept) << c.given;
        // The backend is shared by all cases and its list keeps growing, so only the last entry
        // belongs to this one.
        EXPECT_FLOAT_EQ(backend->volumes.back(), c.kept) << c.given;
        EXPECT_EQ(!log.lines().empty(), c.warns) << c.given;
    }
}

// Clamping has no sensible result for NaN, so the earlier 0.4 stays. One recorded volume shows
// that the NaN did not reach the backend.
TEST_F(AudioSourceTest, NanVolumeIsIgnored) {
    AudioSource source(backend);
    source.setVolume(0.4f);
    LogCapture log;
    source.setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    EXPECT_EQ(backend->volumes.size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    AudioSource source(backend);
    LogCapture log;
    source.play();
    EXPECT_TRUE(backend->plays.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
}

// Setting the clip that is already set must not interrupt it, so stops stays at 0. A different
// clip stops the voice once, and the test does not restart it.
TEST_F(AudioSourceTest, NewClipStopsWhatPlaysButTheSameClipDoesNot) {
    AudioSource source(backend);
    AudioClip first = namedClip("first");
    source.setClip(first);
    source.play();
    source.setClip(first);
    EXPECT_EQ(backend->stops, 0);
    source.setClip(namedClip("second"));
    EXPECT_EQ(backend->stops, 1);
    EXPECT_EQ(source.clip().name(), "second");
}

// The inner scope ends all three sources before the check. Voice 3 passes from source to moved to
// assigned, and a moved-from source that still held it would add a second entry to the list.
TEST_F(AudioSourceTest, DestroyingTheSourceFreesItsVoiceOnce) {
    {
        AudioSource source(backend);
        AudioSource moved(std::move(source));
        AudioSource assigned;
        assigned = std::move(moved);
    }
    EXPECT_EQ(backend->destroyed, std::vector<int>{3});
}

TEST_F(AudioSourceTest, MoveCarriesTheSettingsAndLeavesTheOldSourceDetached) {
    AudioSource source(backend);
    source.setClip(namedClip("music"));
    source.setVolume(0.5f);
    AudioSource moved(std::move(source));
    EXPECT_EQ(moved.clip().name(), "music");
    EXPECT_FLOAT_EQ(moved.volume(), 0.5f);
    moved.play();
    EXPECT_EQ(backend->plays.size(), 1u);
}

// Setters still store their values without a backend. Capture starts after them, so the one line
// comes from the calls that follow, and its text points to Audio::createSource as the way to get a
// working source.
TEST(DetachedAudioSource, KeepsSettingsButPlaysNothing) {
    AudioSource source;
    source.setClip(namedClip("lost"));
    source.setVolume(0.2f);
    source.setLoop(true);
    LogCapture log;
    source.play();
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.2f);
    EXPECT_TRUE(source.loop());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Audio::createSource"), std::string::npos);
}

}  // namespace
}  // namespace engine
