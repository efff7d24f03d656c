#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "sound/sound_bank.hpp"

// Building every clip at start-up, against the plainest way to make the same number of samples: one
// std::sin a sample. The ratio says what the layering, filters and envelopes cost on top.
namespace {

std::size_t TotalFrames() {
    static const std::size_t total = [] {
        std::size_t frames = game::BuildMusic().frameCount();
        for (const auto& clip : game::BuildSoundEffects()) {
            frames += clip.frameCount();
        }
        return frames;
    }();
    return total;
}

void BaselinePlainSine(benchmark::State& state) {
    const std::size_t frames = TotalFrames();
    for (auto _ : state) {
        std::vector<float> samples(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            samples[i] = static_cast<float>(std::sin(static_cast<double>(i) * 0.0627));
        }
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * frames));
}
BENCHMARK(BaselinePlainSine)->Unit(benchmark::kMillisecond);

// The clips come back deferred: reading their samples is what synthesises them.
void synthesise(const std::vector<engine::AudioClip>& clips) {
    for (const auto& clip : clips) {
        benchmark::DoNotOptimize(clip.samples().data());
    }
}

void BuildWholeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        synthesise(game::BuildSoundEffects());
        synthesise({game::BuildMusic()});
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * TotalFrames()));
}
BENCHMARK(BuildWholeSoundBank)->Unit(benchmark::kMillisecond);

void BuildEffectsOnly(benchmark::State& state) {
    for (auto _ : state) {
        synthesise(game::BuildSoundEffects());
    }
}
BENCHMARK(BuildEffectsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
