#include "sound/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "platform/audio/synth.hpp"
#include "platform/core/log.hpp"

namespace game {
namespace {

namespace synth = engine::synth;
using synth::Buffer;
using synth::Sweep;
using synth::Wave;

// Loudest sample of every clip, in dB below full scale: loud enough to read, room left for the mixer.
constexpr double kPeakDb = -3.0;

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Repeatable "random" jitter, so the rattle sounds natural yet the same on every run.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 16777216.0;
    }

private:
    std::uint32_t state_;
};

struct Partial {
    double ratio;
    double gain;
    double decay;
};

// A struck note: sine partials, each ringing away at its own rate. Inharmonic ratios sound like metal or
// glass; whole ones like a soft bell.
Buffer Struck(double hz, double seconds, std::initializer_list<Partial> partials, double attack = 0.002) {
    Buffer out(synth::frames(seconds), 0.0f);
    for (const Partial& partial : partials) {
        // Past seven decay times a partial is 60 dB down; rendering it further only costs time.
        const double ringing = std::min(seconds, attack + 7.0 * partial.decay);
        Buffer part = synth::tone(Wave::Sine, Sweep::steady(hz * partial.ratio), ringing);
        synth::applyStrike(part, attack, partial.decay);
        synth::mixInto(out, part, partial.gain);
    }
    return out;
}

// A bubble is a sine whose pitch rises quickly as it closes.
Buffer Bubble(double hz, double rise, double seconds) {
    Buffer out = synth::tone(Wave::Sine, Sweep{hz, hz * rise}, seconds);
    synth::applyStrike(out, 0.006, seconds * 0.3);
    return out;
}

engine::AudioClip FinishOneShot(std::string name, Buffer buffer) {
    synth::fadeEdges(buffer, 0.002, 0.01);
    synth::normalise(buffer, kPeakDb);
    return synth::toClip(std::move(name), std::move(buffer));
}

engine::AudioClip FinishLoop(std::string name, Buffer loop) {
    synth::rotateToZeroCrossing(loop);
    synth::normalise(loop, kPeakDb);
    return synth::toClip(std::move(name), std::move(loop));
}

// Topping pieces scattering over the pancake: a quick run of tiny bright ticks.
engine::AudioClip ToppingRattle(std::string name) {
    Dice dice(17);
    Buffer out;
    for (int k = 0; k < 10; ++k) {
        Buffer grain = synth::tone(Wave::Sine, Sweep::steady(2600.0 + 1800.0 * dice.Next()), 0.05);
        synth::applyStrike(grain, 0.0008, 0.009);
        Buffer tick = synth::noise(0.03, 100u + static_cast<std::uint32_t>(k));
        synth::lowPass(tick, Sweep::steady(5000.0));
        synth::applyStrike(tick, 0.0005, 0.004);
        synth::mixInto(grain, tick, 0.5);
        const double gain = (1.0 - 0.05 * k) * (0.7 + 0.3 * dice.Next());
        synth::mixInto(out, grain, gain, 0.035 * k + 0.012 * dice.Next());
    }
    synth::lowPass(out, Sweep::steady(7000.0));
    return FinishOneShot(std::move(name), std::move(out));
}

// A plate set down on the counter: a short glassy ring over a small knock.
engine::AudioClip SoftClink(std::string name) {
    Buffer out = Struck(1760.0, 0.4, {{1.0, 1.0, 0.09}, {2.71, 0.45, 0.05}, {4.93, 0.2, 0.03}}, 0.001);
    Buffer knock = synth::tone(Wave::Sine, Sweep::steady(420.0), 0.1);
    synth::applyStrike(knock, 0.001, 0.025);
    synth::mixInto(out, knock, 0.35);
    synth::lowPass(out, Sweep::steady(7000.0));
    return FinishOneShot(std::move(name), std::move(out));
}

// Two rising coin dings and a faint sparkle.
engine::AudioClip CoinJingle(std::string name) {
    Buffer out;
    const std::pair<int, double> dings[] = {{83, 0.0}, {88, 0.085}, {95, 0.17}};
    const double gains[] = {1.0, 0.9, 0.35};
    for (int i = 0; i < 3; ++i) {
        Buffer ding =
            Struck(NoteHz(dings[i].first), 0.6, {{1.0, 1.0, 0.13}, {2.76, 0.3, 0.06}, {5.4, 0.12, 0.03}});
        synth::mixInto(out, ding, gains[i], dings[i].second);
    }
    return FinishOneShot(std::move(name), std::move(out));
}

// Air rushing past the flipped pancake: noise opening up in brightness while it swells and fades.
engine::AudioClip Whoosh(std::string name) {
    Buffer out = synth::noise(0.5, 3);
    synth::lowPass(out, Sweep{350.0, 2400.0});
    synth::lowPass(out, Sweep{350.0, 2400.0});
    synth::applyAdsr(out, {.attack = 0.22, .decay = 0.05, .sustain = 0.8, .release = 0.23});
    return FinishOneShot(std::move(name), std::move(out));
}

engine::AudioClip Blip(std::string name, Sweep pitch) {
    Buffer out = synth::tone(Wave::Sine, pitch, 0.12);
    synth::applyStrike(out, 0.004, 0.03);
    return FinishOneShot(std::move(name), std::move(out));
}

// Thick syrup leaving the bottle: three low bubbles over a dark rumble.
engine::AudioClip SyrupGlug(std::string name) {
    Buffer out = synth::noise(0.55, 5);
    synth::lowPass(out, Sweep::steady(250.0));
    synth::lowPass(out, Sweep::steady(250.0));
    synth::applyAdsr(out, {.attack = 0.05, .decay = 0.1, .sustain = 0.5, .release = 0.25});
    synth::normalise(out, -10.0);
    const std::pair<double, double> bubbles[] = {{180.0, 0.0}, {150.0, 0.16}, {200.0, 0.31}};
    for (const auto& [hz, at] : bubbles) {
        synth::mixInto(out, Bubble(hz, 2.3, 0.12), 1.0, at);
    }
    return FinishOneShot(std::move(name), std::move(out));
}

// A round upward pop with a tiny click at its front.
engine::AudioClip Pop(std::string name) {
    Buffer out = synth::tone(Wave::Sine, Sweep{380.0, 1100.0}, 0.16);
    synth::applyStrike(out, 0.0015, 0.03);
    Buffer click = synth::noise(0.006, 6);
    synth::lowPass(click, Sweep::steady(4000.0));
    synth::applyStrike(click, 0.0003, 0.0015);
    synth::mixInto(out, click, 0.3);
    return FinishOneShot(std::move(name), std::move(out));
}

// Batter streaming into the pan: a soft dark flow with a slow wobble and the odd gloop.
engine::AudioClip BatterPour(std::string name) {
    Buffer flow = synth::noise(2.3, 7);
    for (int pass = 0; pass < 3; ++pass) {
        synth::lowPass(flow, Sweep::steady(700.0));
    }
    Buffer wobble = synth::tone(Wave::Sine, Sweep::steady(2.7), 2.3);
    Buffer flutter = synth::tone(Wave::Sine, Sweep::steady(4.1), 2.3);
    for (std::size_t i = 0; i < flow.size(); ++i) {
        flow[i] *= 0.8f + 0.15f * wobble[i] + 0.05f * flutter[i];
    }
    synth::normalise(flow, -6.0);
    const std::pair<double, double> gloops[] = {{130.0, 0.3}, {110.0, 0.9}, {150.0, 1.4}, {120.0, 1.9}};
    for (const auto& [hz, at] : gloops) {
        synth::mixInto(flow, Bubble(hz, 1.8, 0.14), 0.25, at);
    }
    return FinishLoop(std::move(name), synth::crossfadeLoop(flow, 0.3));
}

// A rounded horn note: the soft square gives the reedy body, the falling low-pass the brassy bloom.
Buffer Horn(int midi, double seconds, double release) {
    Buffer out = synth::tone(Wave::SoftSquare, Sweep::steady(NoteHz(midi)), seconds);
    synth::lowPass(out, Sweep{3000.0, 1600.0});
    synth::lowPass(out, Sweep{3000.0, 1600.0});
    synth::applyAdsr(out, {.attack = 0.015, .decay = 0.1, .sustain = 0.75, .release = release});
    return out;
}

// "Ta-ta-ta-taaa" up a major chord, the last note held over a soft harmony with a sparkle on top.
engine::AudioClip Fanfare(std::string name) {
    Buffer out;
    const int run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        synth::mixInto(out, Horn(run[i], 0.13, 0.04), 0.8, 0.13 * i);
    }
    synth::mixInto(out, Horn(79, 0.95, 0.45), 1.0, 0.39);
    for (int midi : {72, 76}) {
        Buffer harmony = synth::tone(Wave::Triangle, Sweep::steady(NoteHz(midi)), 0.95);
        synth::lowPass(harmony, Sweep::steady(1500.0));
        synth::applyAdsr(harmony, {.attack = 0.04, .decay = 0.2, .sustain = 0.6, .release = 0.45});
        synth::mixInto(out, harmony, 0.35, 0.39);
    }
    synth::mixInto(out, Struck(NoteHz(96), 0.6, {{1.0, 1.0, 0.15}}), 0.12, 0.39);
    synth::mixInto(out, Struck(NoteHz(100), 0.5, {{1.0, 1.0, 0.12}}), 0.1, 0.5);
    return FinishOneShot(std::move(name), std::move(out));
}

// Three soft bells rolling up a chord.
engine::AudioClip Chime(std::string name) {
    Buffer out;
    const int bells[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) {
        Buffer bell =
            Struck(NoteHz(bells[i]), 1.6, {{1.0, 1.0, 0.35}, {2.76, 0.22, 0.15}, {5.4, 0.08, 0.06}});
        synth::mixInto(out, bell, 1.0 - 0.1 * i, 0.07 * i);
    }
    return FinishOneShot(std::move(name), std::move(out));
}

// --- Music: 12 bars at 90 beats a minute, which makes a beat exactly 29400 samples.

constexpr double kBeat = 60.0 / 90.0;
constexpr int kBars = 12;
constexpr double kBar = 4.0 * kBeat;
const std::size_t kMusicFrames = synth::frames(kBars * kBar);

struct Chord {
    int bass;
    int notes[3];
};

// C Am F G | C Em F G | Am F C G, voiced close together so the pad moves smoothly.
constexpr Chord kC{48, {60, 64, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}}, kG{43, {59, 62, 67}},
    kEm{40, {59, 64, 67}};
constexpr Chord kProgression[kBars] = {kC, kAm, kF, kG, kC, kEm, kF, kG, kAm, kF, kC, kG};

struct Note {
    int midi;  // -1: rest
    double beats;
};

constexpr Note kMelody[] = {
    {76, 1},   {79, 1},   {84, 1.5}, {83, 0.5},  // C
    {81, 2},   {76, 1},   {72, 1},               // Am
    {77, 1},   {81, 1},   {84, 1},   {81, 1},    // F
    {79, 2},   {77, 1},   {74, 1},               // G
    {76, 1},   {79, 1},   {84, 1},   {88, 1},    // C
    {86, 1.5}, {83, 0.5}, {79, 2},               // Em
    {81, 1},   {84, 1},   {77, 1},   {81, 1},    // F
    {79, 2},   {83, 1},   {86, 1},               // G
    {84, 1.5}, {83, 0.5}, {81, 1},   {76, 1},    // Am
    {77, 1},   {81, 1},   {84, 2},               // F
    {79, 1},   {76, 1},   {72, 1},   {76, 1},    // C
    {74, 3},   {-1, 1},                          // G, a breath before the loop starts again
};

// Repeated notes sound the same, so each distinct one is rendered once and mixed in wherever it plays;
// this keeps the whole music build to a few milliseconds.
class NoteCache {
public:
    template <typename Render>
    const Buffer& Get(int key, Render render) {
        auto found = notes_.find(key);
        if (found == notes_.end()) {
            found = notes_.emplace(key, render()).first;
        }
        return found->second;
    }

private:
    std::map<int, Buffer> notes_;
};

void AddPad(Buffer& mix) {
    NoteCache chords;
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& notes = kProgression[bar].notes;
        const Buffer& chord = chords.Get(notes[0] * 10000 + notes[1] * 100 + notes[2], [&] {
            // Each chord rings half a second into the next, so the pad never drops out between bars.
            const double seconds = kBar + 0.5;
            Buffer out(synth::frames(seconds), 0.0f);
            for (int midi : notes) {
                synth::mixInto(out, synth::tone(Wave::Triangle, Sweep::steady(NoteHz(midi)), seconds));
            }
            synth::lowPass(out, Sweep::steady(1200.0));
            synth::applyAdsr(out, {.attack = 0.35, .decay = 0.3, .sustain = 0.8, .release = 0.9});
            return out;
        });
        synth::mixInto(mix, chord, 0.16, bar * kBar);
    }
}

void AddBass(Buffer& mix) {
    NoteCache notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kProgression[bar].bass;
        for (auto [midi, beat] : {std::pair{root, 0}, std::pair{root + 7, 2}}) {
            // Captured by name: clang 14 cannot capture a structured binding.
            const Buffer& note = notes.Get(midi, [midi = midi] {
                Buffer out = synth::tone(Wave::Triangle, Sweep::steady(NoteHz(midi)), 1.2);
                synth::lowPass(out, Sweep::steady(600.0));
                synth::applyStrike(out, 0.01, 0.3);
                return out;
            });
            synth::mixInto(mix, note, 0.55, bar * kBar + beat * kBeat);
        }
    }
}

// A quiet music-box arpeggio in eighth notes, between the bass and the tune.
void AddArpeggio(Buffer& mix) {
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    NoteCache notes;
    for (int bar = 0; bar < kBars; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const int midi = kProgression[bar].notes[kPattern[step]];
            // Captured by name: clang 14 cannot capture a structured binding.
            const Buffer& note = notes.Get(midi, [midi = midi] {
                Buffer out = synth::tone(Wave::Sine, Sweep::steady(NoteHz(midi)), 0.8);
                synth::applyStrike(out, 0.005, 0.18);
                return out;
            });
            synth::mixInto(mix, note, 0.12, bar * kBar + step * kBeat / 2.0);
        }
    }
}

// A soft electric-piano voice; every note rings on under the next, as with the sustain pedal down.
void AddMelody(Buffer& mix) {
    NoteCache voices;
    double beat = 0.0;
    for (const Note& note : kMelody) {
        if (note.midi >= 0) {
            const Buffer& voice = voices.Get(note.midi, [&] {
                return Struck(NoteHz(note.midi), 2.0, {{1.0, 1.0, 0.45}, {2.0, 0.3, 0.25}, {3.0, 0.08, 0.12}},
                              0.01);
            });
            synth::mixInto(mix, voice, 0.35, beat * kBeat);
        }
        beat += note.beats;
    }
}

// The effects in SoundIndex order, each by its clip name.
struct EffectRecipe {
    const char* name;
    engine::AudioClip (*make)(std::string name);
};
const EffectRecipe kEffects[SoundIndex::Count] = {
    {"topping_rattle", ToppingRattle},
    {"soft_clink", SoftClink},
    {"coin_jingle", CoinJingle},
    {"whoosh", Whoosh},
    {"spare_blip",
     [](std::string name) {
         return Blip(std::move(name), Sweep{660.0, 880.0});
     }},
    {"syrup_glug", SyrupGlug},
    {"pop", Pop},
    {"batter_pour", BatterPour},
    {"spare_blip_low",
     [](std::string name) {
         return Blip(std::move(name), Sweep{880.0, 660.0});
     }},
    {"fanfare", Fanfare},
    {"chime", Chime},
};

engine::AudioClip ComposeMusic() {
    Buffer mix(kMusicFrames, 0.0f);
    AddPad(mix);
    AddBass(mix);
    AddArpeggio(mix);
    AddMelody(mix);
    // Notes of the last bar ring on into the first, as they would on the second time round.
    synth::foldTail(mix, kMusicFrames);
    return FinishLoop("diner_music", std::move(mix));
}

}  // namespace

engine::AudioClip BuildSoundEffect(int index) {
    if (index < 0 || index >= SoundIndex::Count) {
        engine::Log::warning("BuildSoundEffect: no effect " + std::to_string(index) + "; effects are 0 to " +
                             std::to_string(SoundIndex::Count - 1) + ". Returning an empty clip.");
        return {};
    }
    const EffectRecipe& recipe = kEffects[index];
    // Synthesised when first played (or on the background worker), not at start-up.
    return engine::AudioClip::deferred(recipe.name, [recipe] { return recipe.make(recipe.name); });
}

std::vector<engine::AudioClip> BuildSoundEffects() {
    std::vector<engine::AudioClip> effects;
    effects.reserve(SoundIndex::Count);
    for (int index = 0; index < SoundIndex::Count; ++index) {
        effects.push_back(BuildSoundEffect(index));
    }
    return effects;
}

engine::AudioClip BuildMusic() {
    // Its length is known without it, so a silent run times the music without ever synthesising it.
    return engine::AudioClip::deferred("diner_music", ComposeMusic, kMusicFrames, 1);
}

}  // namespace game
