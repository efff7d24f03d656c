/*
 * Times a loop that does nothing but keep its iteration count observable.
 */
#include <benchmark/benchmark.h>

static void PlainLoop(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.iterations());
    }
}
BENCHMARK(PlainLoop);
