/*
 * These tests cover how an AudioClip is built from float or 16-bit samples, what it does with bad
 * input, and when two clips count as the same. Bad input never throws here: it is repaired or
 * turned into the empty clip, and a LogCapture checks the message. The last tests cover deferred
 * clips, which hold a factory and run it only when something asks for data they were not given.
 */
#include "platform/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/log.hpp"

namespace engine {

// The channel count defaults to 1, so 22050 samples are 22050 frames, and at 44100 frames per
// second that is 0.5 s.
TEST(AudioClip, MonoClipKnowsItsNameAndLength) {
    AudioClip clip = AudioClip::fromFloat("beep", std::vector<float>(22050, 0.25f));
    EXPECT_EQ(clip.name(), "beep");
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frameCount(), 22050u);
    EXPECT_DOUBLE_EQ(clip.length(), 0.5);
    EXPECT_FALSE(clip.empty());
}

TEST(AudioClip, StereoLengthCountsFramesNotSamples) {
    AudioClip clip = AudioClip::fromFloat("wide", std::vector<float>(44100 * 2, 0.0f), 2);
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_DOUBLE_EQ(clip.length(), 1.0);
}

// Three samples hold one whole left and right pair. The leftover 0.3 is dropped, which leaves one
// frame of two samples.
TEST(AudioClip, UnpairedStereoSampleIsDroppedWithAWarning) {
    LogCapture log;
    AudioClip clip = AudioClip::fromFloat("odd", {0.1f, 0.2f, 0.3f}, 2);
    EXPECT_EQ(clip.frameCount(), 1u);
    EXPECT_EQ(clip.samples().size(), 2u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
}

// Twelve samples divide evenly by 3, so that case is refused for the channel count itself and not
// for a remainder.
TEST(AudioClip, UnsupportedChannelCountsGiveTheEmptyClip) {
    for (int channels : {0, 3, -1}) {
        LogCapture log;
        AudioClip clip = AudioClip::fromFloat("bad", std::vector<float>(12, 0.5f), channels);
        EXPECT_TRUE(clip.empty()) << channels;
        EXPECT_EQ(clip.length(), 0.0);
        ASSERT_EQ(log.lines().size(), 1u) << channels;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    }
}

// The bad samples are replaced in place, so the others keep their positions. Three of them still
// give a single log line for the clip.
TEST(AudioClip, NonFiniteSamplesBecomeSilence) {
    LogCapture log;
    const float inf = std::numeric_limits<float>::infinity();
    AudioClip clip = AudioClip::fromFloat("broken", {0.5f, std::nanf(""), inf, -inf});
    const auto samples = clip.samples();
    EXPECT_EQ(samples[0], 0.5f);
    EXPECT_EQ(samples[1], 0.0f);
    EXPECT_EQ(samples[2], 0.0f);
    EXPECT_EQ(samples[3], 0.0f);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The divisor is 32768, so -32768 gives exactly -1 and 16384 gives 0.5. The largest value gives
// 32767 / 32768, about 0.99997, which is why the last check allows a tolerance.
TEST(AudioClip, Int16SamplesScaleToUnitRange) {
    const std::int16_t pcm[] = {-32768, 0, 16384, 32767};
    AudioClip clip = AudioClip::fromInt16("pcm", pcm);
    const auto samples = clip.samples();
    EXPECT_FLOAT_EQ(samples[0], -1.0f);
    EXPECT_FLOAT_EQ(samples[1], 0.0f);
    EXPECT_FLOAT_EQ(samples[2], 0.5f);
    EXPECT_NEAR(samples[3], 1.0f, 1e-4);
}

// sameAs compares identity, not content: a copy points at the same sample buffer, while a twin
// built from equal values does not. Two empty clips count as the same.
TEST(AudioClip, CopiesShareSamplesButEqualContentIsAnotherClip) {
    AudioClip a = AudioClip::fromFloat("a", {0.1f, 0.2f});
    AudioClip copy = a;
    AudioClip twin = AudioClip::fromFloat("a", {0.1f, 0.2f});
    EXPECT_TRUE(copy.sameAs(a));
    EXPECT_EQ(copy.samples().data(), a.samples().data());
    EXPECT_FALSE(twin.sameAs(a));
    EXPECT_TRUE(AudioClip().sameAs(AudioClip()));
}

TEST(AudioClip, EmptyClipHasNoNameNoChannelsAndNoSamples) {
    AudioClip clip;
    EXPECT_TRUE(clip.empty());
    EXPECT_EQ(clip.name(), "");
    EXPECT_EQ(clip.channels(), 0);
    EXPECT_TRUE(clip.samples().empty());
}

// The counter shows when the factory runs. Without a stated length the first frameCount call has
// to run it, and 300 samples in 2 channels give 150 frames.
TEST(AudioClip, DeferredClipIsMadeWhenItsSamplesOrUntoldLengthAreFirstAsked) {
    int makes = 0;
    const auto make = [&makes] {
        ++makes;
        return AudioClip::fromFloat("made", std::vector<float>(300, 0.5f), 2);
    };
    const AudioClip untold = AudioClip::deferred("beep", make);
    EXPECT_EQ(untold.name(), "beep");
    EXPECT_EQ(makes, 0);
    EXPECT_EQ(untold.frameCount(), 150u);
    EXPECT_EQ(untold.channels(), 2);
    EXPECT_EQ(makes, 1);

    // Frame count and channels are given up front, so length questions are answered without the
    // factory and the counter stays at 1.
    const AudioClip told = AudioClip::deferred("beep", make, 150, 2);
    EXPECT_EQ(told.frameCount(), 150u);
    EXPECT_DOUBLE_EQ(told.length(), 150.0 / AudioClip::kSampleRate);
    EXPECT_EQ(makes, 1);
    // Asking for samples runs the factory once for this clip. The second samples call reuses the
    // result, so the counter ends at 2, one run for each of the two clips.
    ASSERT_EQ(told.samples().size(), 300u);
    EXPECT_EQ(told.samples()[299], 0.5f);
    EXPECT_EQ(makes, 2);
    // The name given to deferred wins over the name "made" that the factory's clip carries.
    EXPECT_EQ(told.name(), "beep");
}

TEST(AudioClip, DeferredClipMadeEmptyIsTheEmptyClip) {
    const AudioClip clip = AudioClip::deferred("nothing", [] { return AudioClip(); });
    EXPECT_TRUE(clip.empty());
    EXPECT_EQ(clip.channels(), 0);
    EXPECT_TRUE(clip.samples().empty());
}

}  // namespace engine
