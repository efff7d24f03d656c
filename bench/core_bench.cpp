// Frame tasks and tweens at scale, each beside a plain loop doing the same work, in the same run.
// Counters: ns per item per frame; compare the task/tween rows with their baseline row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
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

// ---- Look-ups by id while many are made ----
// Effects start a tween and set it up at once, and stop tasks by handle; either must cost the same
// whether ten or a hundred thousand others are running. Each benchmark times a small and a large batch in
// the same run and fails when the large one costs more than kMostGrowth times as much per item.

using Clock = std::chrono::steady_clock;
constexpr int kSmallBatch = 1000;
constexpr int kLargeBatch = 100000;
constexpr double kMostGrowth = 3.0;

double nanosecondsPerItem(Clock::time_point start, int items) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / items;
}

// Makes n tweens, each set up with every setter right after it is made.
double tweenSetupCost(int n) {
    Tweens tweens;
    const Tracked lifetime;
    float value = 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < n; ++i) {
        tweens
            .value(
                lifetime, &value, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
            .setEase(Ease::Linear)
            .setDelay(0.1f)
            .setLoops(2, LoopType::Yoyo)
            .setUnscaled(false)
            .onComplete([] {});
    }
    return nanosecondsPerItem(start, n);
}

// Starts n tasks and stops each by its handle, newest last, as a scene's effects end.
double taskStopCost(int n) {
    Runtime runtime;
    Counter* counter = nullptr;
    runtime.sceneManager().registerScene(
        "bench", 0, [&](Scene& s) { counter = &s.createObject("counter").addComponent<Counter>(); });
    runtime.start(0);
    std::vector<TaskHandle> tasks;
    tasks.reserve(static_cast<std::size_t>(n));
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < n; ++i) {
        tasks.push_back(counter->startTask(tickEveryFrame(*counter)));
    }
    for (const TaskHandle& task : tasks) {
        task.stop();
    }
    return nanosecondsPerItem(start, n);
}

void reportGrowth(benchmark::State& state, double (*cost)(int)) {
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small = cost(kSmallBatch);
        large = cost(kLargeBatch);
    }
    state.counters["ns_per_item_1k"] = small;
    state.counters["ns_per_item_100k"] = large;
    state.counters["growth"] = large / small;
    if (large > small * kMostGrowth) {
        state.SkipWithError(("per-item cost grew " + std::to_string(large / small) +
                             " times from 1,000 to 100,000 items: a look-up walks the list")
                                .c_str());
    }
}

void BM_TweenSetupGrowth(benchmark::State& state) {
    reportGrowth(state, tweenSetupCost);
}
void BM_TaskStopGrowth(benchmark::State& state) {
    reportGrowth(state, taskStopCost);
}
BENCHMARK(BM_TweenSetupGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaskStopGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_FrameTasks)->Arg(10000);
BENCHMARK(BM_FrameTasksBaseline)->Arg(10000);
BENCHMARK(BM_Tweens)->Arg(10000);
BENCHMARK(BM_TweensBaseline)->Arg(10000);

}  // namespace
