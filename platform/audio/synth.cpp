/*
 * Makes mono sound as float buffers at the clip sample rate. tone() and noise() generate material,
 * the envelope and filter functions reshape it in place, mixInto() layers it and toClip() turns
 * the result into a clip. Apart from the constant wave tables nothing is kept between calls, so
 * equal input gives equal samples. Order matters at the end of a chain: sums may pass 1, so
 * normalise() belongs after mixing, and rotateToZeroCrossing() belongs after crossfadeLoop() or
 * foldTail(), which change the samples at the seam.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::synth {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kPi = std::numbers::pi;

// One cycle of a wave, with a guard entry so interpolation never wraps. Tables keep long music renders
// cheap: a lookup is a fraction of the cost of std::sin.
constexpr std::size_t kTableSize = 4096;
using Table = std::array<float, kTableSize + 1>;

template <typename Shape>
Table makeTable(Shape shape) {
    Table table{};
    for (std::size_t i = 0; i <= kTableSize; ++i) {
        table[i] = static_cast<float>(shape(2.0 * kPi * static_cast<double>(i) / kTableSize));
    }
    return table;
}

const Table& tableFor(Wave wave) {
    // All three tables are built on the first call. Initialisation of function statics is
    // thread-safe, so threads may ask for a table at the same time.
    static const Table sine = makeTable([](double x) { return std::sin(x); });
    // tanh(3 sin) is nearly square yet its harmonics fall off fast, so it neither buzzes nor aliases much.
    static const Table softSquare =
        makeTable([](double x) { return std::tanh(3.0 * std::sin(x)) / std::tanh(3.0); });
    static const Table triangle = makeTable([](double x) { return 2.0 / kPi * std::asin(std::sin(x)); });
    switch (wave) {
        case Wave::Sine:
            return sine;
        case Wave::Triangle:
            return triangle;
        case Wave::SoftSquare:
            return softSquare;
    }
    return sine;
}

// Per-sample growth factor of an exponential glide from `from` to `to` over `count` samples.
double glideRatio(Sweep sweep, std::size_t count) {
    // With fewer than two samples there is no step to spread the glide over, and count - 1 would
    // be 0 or wrap around.
    if (count < 2 || sweep.from == sweep.to) {
        return 1.0;
    }
    // The last sample lands on the target: from 100 to 1600 over 5 samples the factor is 16^(1/4)
    // = 2, giving 100, 200, 400, 800, 1600.
    return std::pow(sweep.to / sweep.from, 1.0 / static_cast<double>(count - 1));
}

}  // namespace

std::size_t frames(double seconds) {
    // Written as a negation so that NaN also gives 0 frames.
    if (!(seconds > 0.0)) {
        return 0;
    }
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

Buffer tone(Wave wave, Sweep pitch, double seconds) {
    Buffer out(frames(seconds), 0.0f);
    // An exponential glide cannot start from or reach 0, so such a pitch gives silence of the
    // requested length.
    if (!(pitch.from > 0.0) || !(pitch.to > 0.0)) {
        return out;
    }
    // A 32-bit phase wraps by itself; its top bits index the table and the rest interpolate.
    constexpr int kFractionBits = 32 - 12;
    static_assert(kTableSize == 1u << 12);
    constexpr double kCycle = 4294967296.0;
    const Table& table = tableFor(wave);
    const double ratio = glideRatio(pitch, out.size());
    // The step is the share of a cycle passed per sample, scaled to 32 bits: 441 Hz is 0.01 of a
    // cycle. Capping it at half a cycle holds the pitch to half the sample rate and keeps the cast
    // below within range.
    double step = std::min(pitch.from / kRate, 0.5) * kCycle;
    std::uint32_t phase = 0;
    for (float& sample : out) {
        const std::uint32_t index = phase >> kFractionBits;
        const float fraction =
            static_cast<float>(phase & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
        sample = table[index] + (table[index + 1] - table[index]) * fraction;
        phase += static_cast<std::uint32_t>(step);
        step = std::min(step * ratio, kCycle * 0.5);
    }
    return out;
}

Buffer noise(double seconds, std::uint32_t seed) {
    Buffer out(frames(seconds));
    std::uint32_t state = seed != 0 ? seed : 0x9e3779b9u;  // xorshift never leaves 0
    for (float& sample : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1 to 1.
        sample = static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    return out;
}

void applyAdsr(Buffer& buffer, const Adsr& adsr) {
    const double n = static_cast<double>(buffer.size());
    double attack = std::max(adsr.attack, 0.0) * kRate;
    double decay = std::max(adsr.decay, 0.0) * kRate;
    double release = std::max(adsr.release, 0.0) * kRate;
    // Stages too long for the buffer shrink in proportion. Attack 0.1 s, decay 0.1 s and release
    // 0.2 s on a 0.2 s buffer become 0.05, 0.05 and 0.1, so the release still ends on the last
    // sample.
    if (const double total = attack + decay + release; total > n) {
        attack *= n / total;
        decay *= n / total;
        release *= n / total;
    }
    const double sustain = std::clamp(adsr.sustain, 0.0, 1.0);
    const double releaseStart = n - release;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i);
        double level = sustain;
        // A stage of length 0 never passes its test, so none of the divisions here meets a zero.
        if (t < attack) {
            level = t / attack;
        } else if (t < attack + decay) {
            const double u = (t - attack) / decay;
            level = sustain + (1.0 - sustain) * (1.0 - u) * (1.0 - u);
        }
        if (t >= releaseStart) {
            // Counting the last sample as the end of the release puts exactly 0 there.
            const double u = std::min((t + 1.0 - releaseStart) / release, 1.0);
            level = std::min(level, sustain) * (1.0 - u) * (1.0 - u);
        }
        buffer[i] *= static_cast<float>(level);
    }
}

void applyStrike(Buffer& buffer, double attack, double decay) {
    const std::size_t attackFrames = frames(attack);
    // decay is the time in which the level falls to 1/e, about 37 %: at 0.5 s that takes 22050
    // samples. With decay 0 only the first sample after the attack is kept.
    const double fall = decay > 0.0 ? std::exp(-1.0 / (decay * kRate)) : 0.0;
    double level = 1.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (i < attackFrames) {
            buffer[i] *= static_cast<float>(static_cast<double>(i) / attackFrames);
            continue;
        }
        buffer[i] *= static_cast<float>(level);
        level *= fall;
    }
    // The exponential never reaches 0, so a short fade keeps the cut at the end from clicking.
    fadeEdges(buffer, 0.0, 0.005);
}

// Raised-cosine ramps that put the outermost samples at exactly 0. Each is limited to the buffer's
// length; where the two overlap, both gains apply.
void fadeEdges(Buffer& buffer, double in, double out) {
    const std::size_t n = buffer.size();
    const std::size_t inFrames = std::min(frames(in), n);
    const std::size_t outFrames = std::min(frames(out), n);
    for (std::size_t i = 0; i < inFrames; ++i) {
        buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / inFrames));
    }
    for (std::size_t j = 0; j < outFrames; ++j) {
        buffer[n - 1 - j] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(j) / outFrames));
    }
}

// A one-pole filter: each output moves from the previous one towards the input by the fraction a,
// about 0.13 for a cutoff of 1000 Hz. Lower cutoffs move less and smooth more.
void lowPass(Buffer& buffer, Sweep cutoff) {
    const auto coefficient = [](double hz) {
        return 1.0 - std::exp(-2.0 * kPi * std::clamp(hz, 1.0, kRate * 0.49) / kRate);
    };
    const double ratio = glideRatio(cutoff, buffer.size());
    double hz = cutoff.from;
    double a = coefficient(hz);
    double state = 0.0;
    for (float& sample : buffer) {
        state += a * (sample - state);
        sample = static_cast<float>(state);
        // A steady cutoff keeps its coefficient, which saves an exponential per sample.
        if (ratio != 1.0) {
            hz *= ratio;
            a = coefficient(hz);
        }
    }
}

// Adds source into target from the time at, lengthening target with silence if source would run
// past its end.
void mixInto(Buffer& target, const Buffer& source, double gain, double at) {
    const std::size_t offset = frames(at);
    if (target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0f);
    }
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += source[i] * g;
    }
}

double peak(const Buffer& buffer) {
    float largest = 0.0f;
    for (float sample : buffer) {
        largest = std::max(largest, std::fabs(sample));
    }
    return largest;
}

void normalise(Buffer& buffer, double peakDb) {
    const double largest = peak(buffer);
    // Silence has no peak to scale from, and the gain would be infinite.
    if (largest <= 0.0) {
        return;
    }
    // Decibels are relative to full scale: -6 dB is about 0.5, so a buffer peaking at 2 gets a
    // gain of about 0.25.
    const auto gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / largest);
    for (float& sample : buffer) {
        sample *= gain;
    }
}

Buffer crossfadeLoop(const Buffer& buffer, double fade) {
    // Limiting the fade to half the buffer keeps the tail being blended in from overlapping the
    // head it is blended into.
    const std::size_t fadeFrames = std::min(frames(fade), buffer.size() / 2);
    const std::size_t loopFrames = buffer.size() - fadeFrames;
    Buffer out(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(loopFrames));
    // Equal-power curves, since the two ends are unrelated sound: the loudness stays level through the seam.
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        const double t = 0.5 * kPi * static_cast<double>(i) / fadeFrames;
        // The tail fades out under the rising head, so 10 s with a 1 s fade gives a 9 s loop. Its
        // first sample is buffer[loopFrames], the one that followed the loop's last sample in the
        // source, so the wrap continues the sound.
        out[i] = static_cast<float>(buffer[i] * std::sin(t) + buffer[loopFrames + i] * std::cos(t));
    }
    return out;
}

void foldTail(Buffer& buffer, std::size_t loopFrames) {
    if (loopFrames == 0) {
        buffer.clear();
        return;
    }
    for (std::size_t i = loopFrames; i < buffer.size(); ++i) {
        // The modulo lets a tail longer than the loop wrap several times: with 100 loop frames,
        // sample 230 lands on 30.
        buffer[(i - loopFrames) % loopFrames] += buffer[i];
    }
    buffer.resize(loopFrames, 0.0f);
}

void rotateToZeroCrossing(Buffer& loop) {
    // Searching only the first 20 ms keeps the loop's start where it was meant to be.
    const std::size_t n = loop.size();
    const std::size_t window = std::min(frames(0.02), n);
    std::size_t best = 0;
    // The score to beat is that of the present start, whose neighbour across the seam is the last
    // sample. If nothing scores lower, best stays 0 and the rotation changes nothing.
    float bestLevel = std::fabs(loop.empty() ? 0.0f : loop[0]) + (n > 0 ? std::fabs(loop[n - 1]) : 0.0f);
    for (std::size_t i = 1; i < window; ++i) {
        const float before = loop[i - 1];
        const float level = std::fabs(before) + std::fabs(loop[i]);
        // After rotation, before becomes the last sample and loop[i] the first, so a sign change
        // with both near 0 makes the smallest step.
        if (level < bestLevel && (before <= 0.0f) != (loop[i] <= 0.0f)) {
            best = i;
            bestLevel = level;
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

AudioClip toClip(std::string name, Buffer buffer) {
    return AudioClip::fromFloat(std::move(name), std::move(buffer), 1);
}

}  // namespace engine::synth
