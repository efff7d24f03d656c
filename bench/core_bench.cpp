// Frame tasks and tweens at scale, each beside a plain loop doing the same work, in the same run.
// Counters: ns per item per frame; compare the task/tween rows with their baseline row.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/runtime/runtime.hpp"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

class Counter : public Component {
public:
    long ticks = 0;
};

Task tickEveryFrame(Counter& c) {
    for (;;) {
        ++c.ticks;
        co_await nextFrame();
    }
}

void setPerItem(benchmark::State& state, long items) {
    state.counters["ns_per_item_frame"] =
        benchmark::Counter(static_cast<double>(items) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameTasks(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime runtime;
    Counter* counter = nullptr;
    runtime.sceneManager().registerScene(
        "bench", 0, [&](Scene& s) { counter = &s.createObject("counter").addComponent<Counter>(); });
    runtime.start(0);
    for (int i = 0; i < n; ++i) {
        counter->startTask(tickEveryFrame(*counter));
    }
    for (auto _ : state) {
        runtime.frame(kFrame);
    }
    benchmark::DoNotOptimize(counter->ticks);
    setPerItem(state, n);
}

// The same resumption work as a plain loop over callbacks stored in a vector.
void BM_FrameTasksBaseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<long> ticks(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (auto& t : ticks) {
            ++t;
        }
        benchmark::ClobberMemory();
    }
    setPerItem(state, n);
}

void BM_Tweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime runtime;
    std::vector<Transform*> targets;
    runtime.sceneManager().registerScene("bench", 0, [&](Scene& s) {
        for (int i = 0; i < n; ++i) {
            targets.push_back(&s.createObject("t").transform());
        }
    });
    runtime.start(0);
    for (Transform* t : targets) {
        runtime.tweens().move(*t, {1, 2, 3}, 1.0f).setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        runtime.tweens().advance(static_cast<float>(kFrame), static_cast<float>(kFrame));
    }
    setPerItem(state, n);
}

// The same interpolation of n positions as a plain loop.
void BM_TweensBaseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Vec3> positions(static_cast<std::size_t>(n));
    double elapsed = 0;
    for (auto _ : state) {
        elapsed += kFrame;
        const float t = static_cast<float>(elapsed - static_cast<long>(elapsed));
        const float eased = 1 - (1 - t) * (1 - t);
        for (auto& p : positions) {
            p = Vec3(0) * (1 - eased) + Vec3(1, 2, 3) * eased;
        }
        benchmark::ClobberMemory();
    }
    setPerItem(state, n);
}

BENCHMARK(BM_FrameTasks)->Arg(10000);
BENCHMARK(BM_FrameTasksBaseline)->Arg(10000);
BENCHMARK(BM_Tweens)->Arg(10000);
BENCHMARK(BM_TweensBaseline)->Arg(10000);

}  // namespace
