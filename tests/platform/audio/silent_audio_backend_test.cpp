/*
 * Drives the silent audio backend through a hand-moved clock, so playback times can be checked to
 * the millisecond with no sound and no waiting. The fixture hands the backend a lambda that reads
 * `now`; a test sets a clip on the source, calls play, moves `now` and asks isPlaying. Nothing has
 * to tick in between, since the answer follows from the time at which it is asked. Later tests
 * skip the source and use raw voice ids, or let the backend run on its default clock.
 */
#include "platform/audio/silent_audio_backend.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.hpp"

namespace engine {
namespace {

// Builds a constant-level clip at 44100 samples a second, so 0.5 s becomes 22050 samples. The cast
// drops any fraction of a sample; the lengths used here come out whole.
AudioClip clipOfSeconds(double seconds) {
    return AudioClip::fromFloat("test", std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f));
}

class SilentBackendTest : public ::testing::Test {
protected:
    double now = 10.0;
    // The lambda captures the fixture and reads `now` at the moment of the call, so assigning
    // `now` moves the backend's time at once.
    std::shared_ptr<SilentAudioBackend> backend =
        std::make_shared<SilentAudioBackend>([this] { return now; });
    AudioSource source{backend};
    AudioClip halfSecond = clipOfSeconds(0.5);
};

TEST_F(SilentBackendTest, OneShotPlaysForExactlyTheClipLength) {
    source.setClip(halfSecond);
    source.play();
    struct Case {
        double after;
        bool playing;
    };
    // The end is exclusive: at 0.499 s the half-second clip still plays, at exactly 0.5 s it has
    // finished.
    for (Case c :
         {Case{0.0, true}, Case{0.25, true}, Case{0.499, true}, Case{0.5, false}, Case{3.0, false}}) {
        now = 10.0 + c.after;
        EXPECT_EQ(source.isPlaying(), c.playing) << "after " << c.after << " s";
    }
}

TEST_F(SilentBackendTest, LoopPlaysUntilStopped) {
    source.setClip(halfSecond);
    source.setLoop(true);
    source.play();
    now += 100.0;
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentBackendTest, StopEndsAOneShotAtOnce) {
    source.setClip(halfSecond);
    source.play();
    now += 0.1;
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentBackendTest, ReplayRestartsTheClipFromItsStart) {
    source.setClip(halfSecond);
    source.play();
    now += 0.4;
    source.play();
    now += 0.4;  // 0.8 s after the first play, 0.4 s into the second
    EXPECT_TRUE(source.isPlaying());
    now += 0.1;
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentBackendTest, PlayAfterStopStartsAgain) {
    source.setClip(halfSecond);
    source.play();
    source.stop();
    source.play();
    now += 0.3;
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentBackendTest, ClearingTheLoopFinishesTheCurrentPass) {
    source.setClip(halfSecond);
    source.setLoop(true);
    source.play();
    now += 1.2;  // third pass: 1.0 to 1.5 s
    source.setLoop(false);
    // Play began at 10.0, so passes end at 10.5, 11.0 and 11.5. The loop was cleared at 11.2,
    // inside the third pass, which therefore runs on to 11.5.
    now = 11.49;
    EXPECT_TRUE(source.isPlaying());
    now = 11.5;
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentBackendTest, SettingTheLoopAgainBeforeThePassEndsKeepsLooping) {
    source.setClip(halfSecond);
    source.setLoop(true);
    source.play();
    now += 0.2;
    source.setLoop(false);
    source.setLoop(true);
    // Had the cleared loop stuck, the sound would have ended at 10.5; ten seconds later it is
    // still going.
    now += 10.0;
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentBackendTest, LoopSetDuringAOneShotWaitsForTheNextPlay) {
    source.setClip(halfSecond);
    source.play();
    // The running one-shot keeps its end at 0.5 s, so it is over at 0.6 s; the flag takes effect
    // with the next play.
    source.setLoop(true);
    now += 0.6;
    EXPECT_FALSE(source.isPlaying());
    source.play();
    now += 5.0;
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentBackendTest, NewClipStopsTheOldOneAndPlaysForItsOwnLength) {
    source.setClip(halfSecond);
    source.play();
    source.setClip(clipOfSeconds(2.0));
    EXPECT_FALSE(source.isPlaying());
    source.play();
    // Past the old clip's 0.5 s but short of the new clip's 2.0 s, which tells the two lengths
    // apart.
    now += 1.5;
    EXPECT_TRUE(source.isPlaying());
    now += 0.5;
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentBackendTest, SettingTheSameClipAgainLeavesItPlaying) {
    source.setClip(halfSecond);
    source.play();
    source.setClip(halfSecond);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentBackendTest, SourcesPlayIndependently) {
    AudioSource music{backend};
    music.setClip(clipOfSeconds(30.0));
    music.setLoop(true);
    music.play();
    source.setClip(halfSecond);
    source.play();
    source.stop();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentBackendTest, FreedVoiceIdIsReusedIdle) {
    const int first = backend->createVoice();
    backend->play(first, halfSecond, true, 1.0f);
    // The voice is destroyed while looping. Its id comes back from the next createVoice, and the
    // new owner must not inherit the old loop.
    backend->destroyVoice(first);
    EXPECT_FALSE(backend->isPlaying(first));
    EXPECT_EQ(backend->createVoice(), first);
    EXPECT_FALSE(backend->isPlaying(first));
}

TEST_F(SilentBackendTest, UnknownVoicesAreIgnored) {
    // None of these ids was created, and one is negative; the calls must neither crash nor bring a
    // voice into being.
    backend->play(99, halfSecond, false, 1.0f);
    backend->stop(-1);
    backend->setLoop(42, true);
    EXPECT_FALSE(backend->isPlaying(99));
}

TEST(SilentBackend, WithoutAClockItKeepsSteadyTime) {
    SilentAudioBackend backend;
    const int voice = backend.createVoice();
    backend.play(voice, clipOfSeconds(60.0), false, 1.0f);
    EXPECT_TRUE(backend.isPlaying(voice));
}

TEST(SteadyRealTimeClock, StartsNearZeroAndNeverRunsBackwards) {
    RealTimeClock clock = steadyRealTimeClock();
    const double first = clock();
    const double second = clock();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    EXPECT_GE(second, first);
}

}  // namespace
}  // namespace engine
