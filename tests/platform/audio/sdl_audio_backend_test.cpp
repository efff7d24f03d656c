/*
 * These tests play real clips through the SDL_mixer backend and check timing, looping, volume and
 * channel count. Each test gets the backend from the fixture, mostly wraps it in an AudioSource,
 * and then sleeps or polls until the mixer reports a change. Time is real here, so the clip
 * lengths and sleeps are chosen together: changing one of them can move a check to the wrong side
 * of a clip's end.
 */
#include "platform/audio/sdl_audio_backend.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/audio/audio_source.hpp"

// These run on SDL's dummy driver, which consumes sound in real time without a device, so the mixer's own
// idea of "playing" is what is checked. Waits are generous: only the order of events is asserted.
namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The clip is mono at 44100 samples per second, and the cast drops any fraction of a sample.
AudioClip clipOfSeconds(double seconds) {
    return AudioClip::fromFloat("tone", std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.2f));
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Seconds until `done` holds, or a negative number if it did not within `limit` seconds.
double secondsUntil(const std::function<bool()>& done, double limit) {
    // The condition is tested before the limit, so one that already holds returns at once, about
    // 0. Callers only need to compare the result with 0 to tell success from a timeout.
    const auto start = Clock::now();
    while (!done()) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > limit) {
            return -1.0;
        }
        sleepSeconds(0.002);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = openSdlAudioBackend("dummy", error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // backend without a null check.
        ASSERT_TRUE(backend) << error;
    }

    std::shared_ptr<AudioBackend> backend;
};

TEST_F(SdlBackendTest, OpensOnTheDummyDriverWithoutADevice) {
    EXPECT_NE(backend->description().find("'dummy'"), std::string::npos) << backend->description();
}

// The fixture still holds the first backend, and comparing pointers shows that a second open
// returns that same object.
TEST_F(SdlBackendTest, LaterOpensShareTheOneDevice) {
    std::string error;
    EXPECT_EQ(openSdlAudioBackend("", error), backend);
}

// The lower bound of 0.25 s leaves some slack below the 0.3 s clip, and the 3 s limit only catches
// a sound that never ends.
TEST_F(SdlBackendTest, OneShotPlaysForAboutItsLengthThenStops) {
    AudioSource source(backend);
    source.setClip(clipOfSeconds(0.3));
    const auto start = Clock::now();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_GE(secondsUntil([&] { return !source.isPlaying(); }, 3.0), 0.0) << "never stopped";
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 0.25);
}

TEST_F(SdlBackendTest, LoopPlaysPastTheClipAndStopEndsItAtOnce) {
    AudioSource source(backend);
    source.setClip(clipOfSeconds(0.1));
    source.setLoop(true);
    source.play();
    // After 0.35 s a single pass of the 0.1 s clip would be long over, so only looping keeps it
    // playing.
    sleepSeconds(0.35);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SdlBackendTest, ClearingTheLoopLetsThePassFinishThenStops) {
    AudioSource source(backend);
    source.setClip(clipOfSeconds(0.1));
    source.setLoop(true);
    source.play();
    // The loop is cleared at about 0.15 s, partway through the second pass. The sound may finish
    // that pass but has to end within the limit.
    sleepSeconds(0.15);
    source.setLoop(false);
    EXPECT_GE(secondsUntil([&] { return !source.isPlaying(); }, 2.0), 0.0) << "kept looping";
}

// The first play would end at 0.3 s and the check comes at about 0.4 s. The replay from 0.2 s
// lasts until about 0.5 s, so the source only still plays if it went back to the start.
TEST_F(SdlBackendTest, ReplayRestartsFromTheStart) {
    AudioSource source(backend);
    source.setClip(clipOfSeconds(0.3));
    source.play();
    sleepSeconds(0.2);
    source.play();
    sleepSeconds(0.2);  // past the first play's end, inside the second's
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SdlBackendTest, VolumeReachesTheMixerChannelAlsoAfterAStopFade) {
    const int voice = backend->createVoice();
    backend->setVolume(voice, 0.5f);
    // A volume of -1 makes Mix_Volume read without changing anything. The mixer's scale ends at
    // 128, so 0.5 reads as 64 and 0.25 below as 32. The voice number doubles as the mixer channel.
    EXPECT_EQ(Mix_Volume(voice, -1), 64);
    backend->play(voice, clipOfSeconds(0.5), false, 0.5f);
    backend->stop(voice);
    backend->play(voice, clipOfSeconds(0.5), false, 0.25f);
    EXPECT_EQ(Mix_Volume(voice, -1), 32);
    // This voice was made directly on the backend, with no AudioSource to release it, and the
    // device is shared with later opens.
    backend->destroyVoice(voice);
}

// SDL_mixer starts with 8 channels, so 12 sources need more to be allocated. Playing the last one
// shows its channel exists, and the idle first one shows the two do not share a channel.
TEST_F(SdlBackendTest, MoreSourcesThanTheMixersDefaultChannels) {
    std::vector<AudioSource> sources;
    for (int i = 0; i < 12; ++i) {
        sources.emplace_back(backend);
    }
    sources.back().setClip(clipOfSeconds(0.5));
    sources.back().play();
    EXPECT_TRUE(sources.back().isPlaying());
    EXPECT_FALSE(sources.front().isPlaying());
}

}  // namespace
}  // namespace engine
