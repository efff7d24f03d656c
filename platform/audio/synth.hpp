#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"

// Building blocks for making sounds in code: oscillators, envelopes, a filter, mixing and loop helpers.
// Everything works on mono buffers at AudioClip::kSampleRate and is deterministic (noise takes a seed).
namespace engine::synth {

using Buffer = std::vector<float>;

// Frames in `seconds` of sound, rounded; negative or NaN gives 0.
std::size_t frames(double seconds);

// A frequency that glides exponentially (evenly in pitch) from `from` to `to` Hz over a sound's length.
struct Sweep {
    double from = 440.0;
    double to = 440.0;

    static Sweep steady(double hz) { return {hz, hz}; }
};

enum class Wave {
    Sine,
    Triangle,
    SoftSquare,  // a rounded square (tanh of a sine): hollow and reedy without the harsh edges
};

// `seconds` of the wave at full amplitude, starting at phase 0 (a zero crossing). Frequencies at or below 0
// give silence.
Buffer tone(Wave wave, Sweep pitch, double seconds);
// White noise, uniform in [-1, 1]; the same seed gives the same noise.
Buffer noise(double seconds, std::uint32_t seed);

// Attack rises linearly from 0 to 1, decay eases down to the sustain level, which holds until the release
// eases it to exactly 0 at the last sample. When the buffer is shorter than attack + decay + release the
// three are shortened in proportion.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
};
void applyAdsr(Buffer& buffer, const Adsr& adsr);

// A struck or plucked shape: linear attack, then an exponential decay that falls to 1/e every `decay`
// seconds; the last few milliseconds are faded so the buffer ends at 0.
void applyStrike(Buffer& buffer, double attack, double decay);

// Raised-cosine fades over the first `in` and last `out` seconds, so a sound starts and ends without a click.
void fadeEdges(Buffer& buffer, double in, double out);

// One-pole low-pass (6 dB per octave) whose cutoff sweeps over the buffer. Run it twice for a steeper slope.
void lowPass(Buffer& buffer, Sweep cutoff);

// Adds `source` times `gain` into `target`, starting `at` seconds in; `target` grows to fit.
void mixInto(Buffer& target, const Buffer& source, double gain = 1.0, double at = 0.0);

double peak(const Buffer& buffer);
// Scales so the largest magnitude is `peakDb` decibels below full scale (-3 dB: about 0.71). A silent
// buffer is left as it is.
void normalise(Buffer& buffer, double peakDb = -3.0);

// Loops. Each returns or leaves a buffer whose last sample flows into its first when played on repeat.
//
// For sound with no natural period (noise beds): the last `fade` seconds are cross-faded into the start,
// giving a loop `fade` shorter than the input. A fade longer than half the input is shortened to half.
Buffer crossfadeLoop(const Buffer& buffer, double fade);
// For sound rendered on a timeline of `loopFrames` whose notes ring past the end (music): everything
// beyond `loopFrames` is added back onto the start, as if the previous pass were still ringing, and the
// buffer is cut to `loopFrames`. A buffer already that short is padded with silence.
void foldTail(Buffer& buffer, std::size_t loopFrames);
// Turns a loop so it begins at its quietest zero crossing near the start: the seam stays seamless and a
// single play of the loop starts without a click.
void rotateToZeroCrossing(Buffer& loop);

// The buffer as a mono clip.
AudioClip toClip(std::string name, Buffer buffer);

}  // namespace engine::synth
