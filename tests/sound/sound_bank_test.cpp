/*
 * Measures the generated sounds sample by sample, as nobody listens during a test run. Effects()
 * and Music() build their clips once and share them between tests, while tests about the building
 * itself make fresh clips. kEffects holds the expected length of each effect and whether it loops;
 * the loop flag decides which rule for the clip's ends applies, silence for one-shots or a
 * seamless join for loops.
 */
#include "sound/sound_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/audio/wav.hpp"
#include "platform/core/log.hpp"

namespace game {
namespace {

// The limits for one effect. The index leads into Effects(), and both length limits are inclusive.
struct Expected {
    int index;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// The tests of length and of silent ends walk this table and not the clips, so a new effect needs
// a row here to be covered by them.
constexpr Expected kEffects[] = {
    {SoundIndex::ToppingRattle, 0.25, 0.6, false}, {SoundIndex::SoftClink, 0.35, 0.45, false},
    {SoundIndex::CoinJingle, 0.4, 1.0, false},     {SoundIndex::Whoosh, 0.3, 0.7, false},
    {SoundIndex::SpareBlip, 0.05, 0.25, false},    {SoundIndex::SyrupGlug, 0.3, 0.8, false},
    {SoundIndex::Pop, 0.08, 0.3, false},           {SoundIndex::BatterPour, 1.0, 3.0, true},
    {SoundIndex::SpareBlipLow, 0.05, 0.25, false}, {SoundIndex::Fanfare, 0.8, 2.0, false},
    {SoundIndex::Chime, 0.8, 2.0, false},
};

// Built on the first call and kept until the program ends, so spans taken from the clips stay
// valid throughout a test.
const std::vector<engine::AudioClip>& Effects() {
    static const std::vector<engine::AudioClip> effects = BuildSoundEffects();
    return effects;
}

const engine::AudioClip& Music() {
    static const engine::AudioClip music = BuildMusic();
    return music;
}

// Takes absolute values, so a deep negative swing counts as much as a positive one. No samples
// give 0.
float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// Starts at the second sample because each one is compared with the one before it; fewer than two
// samples give 0.
float LargestStep(std::span<const float> samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    }
    return largest;
}

// A loop plays seamlessly when stepping from its last sample to its first is no bigger a jump than the
// sound makes anywhere inside; starting near zero also lets it play once without a click.
void ExpectSeamlessLoop(const engine::AudioClip& clip) {
    const auto samples = clip.samples();
    const float seam = std::fabs(samples.front() - samples.back());
    EXPECT_LE(seam, LargestStep(samples)) << clip.name();
    // A fixed limit as well, because a noisy clip has large steps inside and would let a clearly
    // audible seam pass the check above.
    EXPECT_LT(seam, 0.02f) << clip.name();
    EXPECT_LT(std::fabs(samples.front()), 0.02f) << clip.name();
    EXPECT_LT(std::fabs(samples.back()), 0.02f) << clip.name();
}

TEST(SoundBank, HasAClipForEveryIndex) {
    ASSERT_EQ(Effects().size(), static_cast<std::size_t>(SoundIndex::Count));
    // A set drops duplicates, so its size equals the number of clips only when all names differ.
    std::set<std::string> names;
    for (const auto& clip : Effects()) {
        EXPECT_FALSE(clip.empty());
        EXPECT_EQ(clip.channels(), 1);
        names.insert(clip.name());
    }
    EXPECT_EQ(names.size(), Effects().size()) << "names must tell the clips apart in the log";
}

TEST(SoundBank, EachEffectHasItsLength) {
    for (const Expected& e : kEffects) {
        const auto& clip = Effects()[e.index];
        EXPECT_GE(clip.length(), e.minSeconds) << clip.name();
        EXPECT_LE(clip.length(), e.maxSeconds) << clip.name();
    }
}

TEST(SoundBank, ClinkIsAboutFourTenthsOfASecond) {
    // The verdict waits for it to finish before the first icon pops up.
    EXPECT_NEAR(Effects()[SoundIndex::SoftClink].length(), 0.4, 0.05);
}

TEST(SoundBank, EveryClipPeaksNearMinusThreeDecibelsWithoutClipping) {
    std::vector<engine::AudioClip> all = Effects();
    all.push_back(Music());
    for (const auto& clip : all) {
        const float peak = Peak(clip.samples());
        EXPECT_LE(peak, 1.0f) << clip.name();
        // -3 dB is a peak of about 0.71, and the tolerance allows roughly 0.67 to 0.75. A silent
        // clip fails too, as its logarithm is minus infinity.
        EXPECT_NEAR(20.0 * std::log10(peak), -3.0, 0.5) << clip.name();
    }
}

TEST(SoundBank, OneShotsStartAndEndInSilence) {
    for (const Expected& e : kEffects) {
        // A loop need not fade out; its ends are held to the looser limit of 0.02 in
        // ExpectSeamlessLoop().
        if (e.loops) {
            continue;
        }
        const auto samples = Effects()[e.index].samples();
        EXPECT_LT(std::fabs(samples.front()), 1e-3f) << Effects()[e.index].name();
        EXPECT_LT(std::fabs(samples.back()), 1e-3f) << Effects()[e.index].name();
    }
}

TEST(SoundBank, BatterPourLoopsSeamlessly) {
    ExpectSeamlessLoop(Effects()[SoundIndex::BatterPour]);
}

TEST(SoundBank, MusicIsAGentleSeamlessLoopOfHalfAMinuteOrSo) {
    EXPECT_GE(Music().length(), 20.0);
    EXPECT_LE(Music().length(), 40.0);
    ExpectSeamlessLoop(Music());
}

TEST(SoundBank, MusicTellsItsTrueLengthBeforeItIsSynthesised) {
    // Silent runs time the music by the length it tells, without ever making its samples.
    const engine::AudioClip music = BuildMusic();
    // Has to be read before samples() is called, and from a fresh clip: the shared one may already
    // have been synthesised by another test.
    const std::size_t told = music.frameCount();
    EXPECT_EQ(music.channels(), 1);
    EXPECT_EQ(music.samples().size(), told);
    EXPECT_EQ(music.frameCount(), told);
}

TEST(SoundBank, MusicNeverFallsSilent) {
    // A pad holds the chords, so no stretch of a quarter second is quiet.
    const auto samples = Music().samples();
    // A quarter of a second at 44100 samples a second. A remainder shorter than one window at the
    // end is not checked.
    const std::size_t window = 11025;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        EXPECT_GT(Peak(samples.subspan(start, window)), 0.05f) << "at " << start / 44100.0 << " s";
    }
}

TEST(SoundBank, BuildingIsRepeatable) {
    // One one-shot and the loop are built a second time and must match sample for sample, so any
    // noise in them has to be repeatable.
    for (int index : {SoundIndex::ToppingRattle, SoundIndex::BatterPour}) {
        const auto again = BuildSoundEffect(index);
        const auto first = Effects()[index].samples();
        ASSERT_EQ(again.samples().size(), first.size());
        EXPECT_TRUE(std::equal(first.begin(), first.end(), again.samples().begin())) << again.name();
    }
}

TEST(SoundBank, UnknownIndexGivesTheEmptyClipAndAWarning) {
    // Just below the range, just past its end and far outside. Each round has its own capture, so
    // exactly one line is expected each time.
    for (int index : {-1, SoundIndex::Count, 1000}) {
        engine::LogCapture log;
        EXPECT_TRUE(BuildSoundEffect(index).empty()) << index;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    }
}

TEST(SoundBank, ClipsRenderToWavFiles) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("pancake-sounds-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<engine::AudioClip> all = Effects();
    all.push_back(Music());
    for (const auto& clip : all) {
        const auto bytes = engine::encodeWav(clip);
        const auto path = folder / (clip.name() + ".wav");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its size is read.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // A 44-byte header and two bytes per mono frame: 17640 frames, or 0.4 s, make 35324 bytes.
        EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * clip.frameCount()) << clip.name();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
