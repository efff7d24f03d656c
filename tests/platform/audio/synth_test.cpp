/*
 * Checks the sound-building functions by measuring the buffers they return or change in place.
 * Tones and noise are judged by zero crossings, peak and RMS, which give pitch and loudness
 * without comparing whole waveforms. Envelopes, fades, filters and mixing are mostly run on flat
 * or simple input, so the output shows directly what was applied. The loop helpers are checked at
 * the seam, where the end of a buffer meets its start. Times are given in seconds and turned into
 * indices by frames, at 44100 a second.
 */
#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine::synth {
namespace {

// Counts sign changes between neighbours in [from, to), with zero counted as positive. A periodic
// wave gives two a cycle, so the count over a known time yields its pitch. Starting at from + 1
// keeps the look back at i - 1 inside the range.
int zeroCrossings(const Buffer& buffer, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((buffer[i - 1] < 0.0f) != (buffer[i] < 0.0f)) {
            ++count;
        }
    }
    return count;
}

// Root mean square over [from, to). The range must hold at least one sample, as its length is the
// divisor.
double rms(const Buffer& buffer, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += buffer[i] * buffer[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(Synth, FramesRoundSecondsAndRefuseNegatives) {
    struct Case {
        double seconds;
        std::size_t frames;
    };
    // Negative and NaN lengths give no frames, and a length of one sample period rounds to one
    // frame instead of being lost to truncation.
    for (Case c : {Case{0.0, 0}, Case{-1.0, 0}, Case{std::nan(""), 0}, Case{1.0, 44100}, Case{0.5, 22050},
                   Case{1.0 / 44100.0, 1}}) {
        EXPECT_EQ(frames(c.seconds), c.frames) << c.seconds;
    }
}

TEST(Synth, EveryWaveStartsAtZeroAndHasItsPitch) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::SoftSquare}) {
        const Buffer buffer = tone(wave, Sweep::steady(441.0), 1.0);
        ASSERT_EQ(buffer.size(), 44100u);
        EXPECT_NEAR(buffer[0], 0.0f, 1e-6);
        // 441 cycles with two crossings each make 882; the slack of 2 covers the crossings at the
        // buffer's two ends.
        EXPECT_NEAR(zeroCrossings(buffer, 0, buffer.size()), 882, 2) << static_cast<int>(wave);
        EXPECT_NEAR(peak(buffer), 1.0, 1e-3) << static_cast<int>(wave);
    }
}

TEST(Synth, SineQuartersLandOnItsPeaks) {
    const Buffer buffer = tone(Wave::Sine, Sweep::steady(441.0), 0.01);  // 100 samples a cycle
    EXPECT_NEAR(buffer[25], 1.0f, 1e-4);
    EXPECT_NEAR(buffer[50], 0.0f, 1e-4);
    EXPECT_NEAR(buffer[75], -1.0f, 1e-4);
}

TEST(Synth, WavesDifferInBrightness) {
    // Same pitch; the rounder the wave, the closer its RMS to a sine's 0.707 and the further from a
    // square's 1.
    const double sine = rms(tone(Wave::Sine, Sweep::steady(220.0), 0.5), 0, 22050);
    const double triangle = rms(tone(Wave::Triangle, Sweep::steady(220.0), 0.5), 0, 22050);
    const double softSquare = rms(tone(Wave::SoftSquare, Sweep::steady(220.0), 0.5), 0, 22050);
    EXPECT_NEAR(sine, std::sqrt(0.5), 0.01);
    // A full-scale triangle has an RMS of 1/sqrt(3), about 0.577.
    EXPECT_NEAR(triangle, std::sqrt(1.0 / 3.0), 0.01);
    EXPECT_GT(softSquare, 0.85);
}

TEST(Synth, SweepGlidesFromStartToEndPitch) {
    const Buffer buffer = tone(Wave::Sine, Sweep{200.0, 800.0}, 1.0);
    const int early = zeroCrossings(buffer, 0, 4410);
    const int late = zeroCrossings(buffer, buffer.size() - 4410, buffer.size());
    // The glide is exponential: the pitch at t seconds is 200 * 4^t, as 800 / 200 is 4. The first
    // tenth of a second is centred on t = 0.05, about 214 Hz, which gives some 43 crossings. The
    // last tenth mirrors it at about 746 Hz and 149 crossings.
    EXPECT_NEAR(early, 2 * 0.1 * 200.0 * std::pow(4.0, 0.05), 3);
    EXPECT_NEAR(late, 2 * 0.1 * 800.0 / std::pow(4.0, 0.05), 3);
}

TEST(Synth, NonPositivePitchGivesSilence) {
    // One bad end of the sweep is enough for silence, but the buffer keeps its full length, so
    // later mixing still lines up.
    for (Sweep sweep : {Sweep::steady(0.0), Sweep{-5.0, 400.0}, Sweep{400.0, 0.0}}) {
        const Buffer buffer = tone(Wave::Sine, sweep, 0.1);
        EXPECT_EQ(buffer.size(), 4410u);
        EXPECT_EQ(peak(buffer), 0.0);
    }
}

TEST(Synth, NoiseIsRepeatablePerSeedAndCentred) {
    const Buffer a = noise(1.0, 42);
    EXPECT_EQ(a, noise(1.0, 42));
    EXPECT_NE(a, noise(1.0, 43));
    EXPECT_LE(peak(a), 1.0);
    const double mean = std::accumulate(a.begin(), a.end(), 0.0) / static_cast<double>(a.size());
    EXPECT_NEAR(mean, 0.0, 0.02);
    // Noise spread evenly over -1 to 1 has an RMS of 1/sqrt(3); a lopsided or clumped generator
    // would miss this or the mean above.
    EXPECT_NEAR(rms(a, 0, a.size()), std::sqrt(1.0 / 3.0), 0.02);
    EXPECT_GT(peak(noise(0.1, 0)), 0.0) << "seed 0 must not get stuck";
}

TEST(Synth, AdsrShapesRiseHoldAndFallToZero) {
    Buffer buffer(frames(1.0), 1.0f);
    // On a buffer of ones the result is the envelope itself: up until 0.1 s, down to 0.5 by 0.2 s,
    // level until 0.8 s, then down to zero at 1.0 s.
    applyAdsr(buffer, {.attack = 0.1, .decay = 0.1, .sustain = 0.5, .release = 0.2});
    EXPECT_EQ(buffer[0], 0.0f);
    EXPECT_NEAR(buffer[frames(0.05)], 0.5f, 1e-3);  // halfway up the attack
    EXPECT_NEAR(buffer[frames(0.1)], 1.0f, 1e-3);
    EXPECT_NEAR(buffer[frames(0.5)], 0.5f, 1e-6);  // sustain
    EXPECT_NEAR(buffer[frames(0.8) - 1], 0.5f, 1e-3);
    EXPECT_EQ(buffer.back(), 0.0f);
}

TEST(Synth, AdsrSqueezesIntoAShortBuffer) {
    Buffer buffer(frames(0.1), 1.0f);
    // The stages ask for 0.8 s in a buffer of 0.1 s. They have to shrink to fit, still reaching
    // nearly full level and ending on zero.
    applyAdsr(buffer, {.attack = 0.2, .decay = 0.2, .sustain = 0.8, .release = 0.4});
    EXPECT_EQ(buffer.front(), 0.0f);
    EXPECT_EQ(buffer.back(), 0.0f);
    EXPECT_GT(peak(buffer), 0.9);
    EXPECT_LE(peak(buffer), 1.0);
}

TEST(Synth, StrikeDecaysByOneOverEPerDecayTime) {
    Buffer buffer(frames(1.0), 1.0f);
    applyStrike(buffer, 0.01, 0.2);
    EXPECT_EQ(buffer[0], 0.0f);
    const float atAttackEnd = buffer[frames(0.01)];
    EXPECT_NEAR(atAttackEnd, 1.0f, 1e-3);
    // 0.21 s is the 0.01 s attack plus one decay time of 0.2 s, so the level has dropped to 1/e,
    // about 0.368, of its value at the end of the attack.
    EXPECT_NEAR(buffer[frames(0.21)] / atAttackEnd, std::exp(-1.0), 1e-3);
    EXPECT_EQ(buffer.back(), 0.0f);
}

TEST(Synth, FadeEdgesZeroBothEndsAndKeepTheMiddle) {
    Buffer buffer(frames(0.1), 0.8f);
    fadeEdges(buffer, 0.01, 0.02);
    EXPECT_EQ(buffer.front(), 0.0f);
    EXPECT_EQ(buffer.back(), 0.0f);
    EXPECT_EQ(buffer[frames(0.05)], 0.8f);
    EXPECT_LT(buffer[frames(0.005)], 0.8f);
}

TEST(Synth, LowPassKeepsLowsAndCutsHighs) {
    Buffer low = tone(Wave::Sine, Sweep::steady(100.0), 0.5);
    Buffer high = tone(Wave::Sine, Sweep::steady(10000.0), 0.5);
    lowPass(low, Sweep::steady(500.0));
    lowPass(high, Sweep::steady(500.0));
    // Measuring starts 0.1 s in, past the filter's settling. The 100 Hz tone keeps nearly all of
    // its 0.707, while 10000 Hz lies far above the 500 Hz cutoff.
    EXPECT_GT(rms(low, 4410, low.size()), 0.65);
    EXPECT_LT(rms(high, 4410, high.size()), 0.05);
}

TEST(Synth, SweptLowPassOpensUpOverTheBuffer) {
    Buffer buffer = noise(1.0, 9);
    lowPass(buffer, Sweep{200.0, 8000.0});
    // White noise holds all pitches, so a rising cutoff lets more of it through and the last tenth
    // is louder than the first.
    EXPECT_LT(rms(buffer, 0, 4410), rms(buffer, buffer.size() - 4410, buffer.size()) * 0.5);
}

TEST(Synth, MixIntoAddsWithGainAtAnOffsetAndGrows) {
    Buffer target(frames(0.01), 1.0f);
    const Buffer source(frames(0.01), 1.0f);
    // The source enters halfway through the target: before it the sample stays 1, in the overlap
    // it is 1 + 0.5 * 1, and past the target's old end the source stands alone at 0.5.
    mixInto(target, source, 0.5, 0.005);
    ASSERT_EQ(target.size(), frames(0.015));
    EXPECT_EQ(target[0], 1.0f);
    EXPECT_EQ(target[frames(0.007)], 1.5f);
    EXPECT_EQ(target.back(), 0.5f);
}

TEST(Synth, NormaliseSetsThePeakInDecibels) {
    Buffer buffer = {0.1f, -0.4f, 0.2f};
    normalise(buffer, -3.0);
    EXPECT_NEAR(peak(buffer), std::pow(10.0, -3.0 / 20.0), 1e-6);
    // One gain for the whole buffer keeps the ratios between samples, sign included: 0.1 / -0.4 is
    // -0.25.
    EXPECT_NEAR(buffer[0] / buffer[1], -0.25f, 1e-6);

    Buffer silent(10, 0.0f);
    // A silent buffer has a peak of zero to divide by; it has to stay silent and not fill with
    // NaN.
    normalise(silent);
    EXPECT_EQ(peak(silent), 0.0);
}

TEST(Synth, CrossfadeLoopFlowsFromItsEndIntoItsStart) {
    Buffer source = noise(1.0, 4);
    lowPass(source, Sweep::steady(800.0));
    // 4410 of the 44100 source samples go into the fade, which leaves a loop of 39690.
    const std::size_t fade = frames(0.1);
    const Buffer loop = crossfadeLoop(source, 0.1);
    ASSERT_EQ(loop.size(), source.size() - fade);
    // The seam joins two neighbours of the source: its last kept sample and the one after it.
    EXPECT_EQ(loop.back(), source[loop.size() - 1]);
    EXPECT_EQ(loop.front(), source[loop.size()]);
    // Past the fade the loop is the source untouched.
    EXPECT_EQ(loop[fade + 10], source[fade + 10]);
}

TEST(Synth, CrossfadeLongerThanHalfIsShortened) {
    // A fade of 10 s is far more than 100 samples can give. It is cut to half of them, 50, which
    // leaves a loop of 50.
    const Buffer loop = crossfadeLoop(Buffer(100, 0.5f), 10.0);
    EXPECT_EQ(loop.size(), 50u);
}

TEST(Synth, FoldTailAddsTheOverhangOntoTheStart) {
    Buffer buffer = {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.25f};
    foldTail(buffer, 4);
    EXPECT_EQ(buffer, (Buffer{1.5f, 1.25f, 1.0f, 1.0f}));

    Buffer longTail = {1.0f, 0.0f, 2.0f, 3.0f, 4.0f};  // rings past more than one pass
    // Samples wrap by index modulo 2: 1 + 2 + 4 lands on the first and 0 + 3 on the second.
    foldTail(longTail, 2);
    EXPECT_EQ(longTail, (Buffer{7.0f, 3.0f}));

    Buffer shortBuffer = {1.0f};
    // A buffer shorter than the loop is padded with silence to the full length.
    foldTail(shortBuffer, 3);
    EXPECT_EQ(shortBuffer, (Buffer{1.0f, 0.0f, 0.0f}));
}

TEST(Synth, RotateToZeroCrossingStartsCleanAndKeepsTheLoop) {
    // A loop of exactly ten cycles that starts at its crest.
    Buffer loop(4410);
    for (std::size_t i = 0; i < loop.size(); ++i) {
        loop[i] = static_cast<float>(std::cos(2.0 * 3.14159265358979 * 100.0 * i / 44100.0));
    }
    const Buffer original = loop;
    rotateToZeroCrossing(loop);
    // At 100 Hz the wave moves by at most about 0.014 a sample, so a sample beside a crossing
    // stays under 0.02.
    EXPECT_LT(std::fabs(loop.front()), 0.02f);
    EXPECT_LT(std::fabs(loop.back()), 0.02f);
    // Still the same loop, only turned.
    const auto shift = std::find(original.begin(), original.end(), loop.front()) - original.begin();
    Buffer turned = original;
    std::rotate(turned.begin(), turned.begin() + shift, turned.end());
    EXPECT_EQ(loop, turned);
}

TEST(Synth, ToClipMakesAMonoClip) {
    const AudioClip clip = toClip("blip", Buffer(frames(0.25), 0.1f));
    EXPECT_EQ(clip.name(), "blip");
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_DOUBLE_EQ(clip.length(), 0.25);
}

}  // namespace
}  // namespace engine::synth
