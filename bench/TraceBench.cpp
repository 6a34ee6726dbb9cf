// The recording without widgets: a cycle added to a full ring, and the ring written as CSV and
// read back.
#include <benchmark/benchmark.h>

#include "TraceBench.h"
#include "online/TraceCsv.h"

namespace {

void BM_TraceAddToAFullRing(benchmark::State& state) {
    CMonitorTrace trace = FullTrace();
    std::int64_t cycle = std::int64_t(trace.Capacity());
    for (auto _ : state) {
        trace.Add(MovingSample(cycle++));
        benchmark::DoNotOptimize(trace.At(trace.Count() - 1));
    }
}

void BM_TraceCsvWriteAndRead(benchmark::State& state) {
    const CMonitorTrace trace = FullTrace();
    for (auto _ : state) {
        const TraceCsvResult read = TraceFromCsv(TraceToCsv(trace));
        benchmark::DoNotOptimize(read.trace->Count());
    }
}

}  // namespace

BENCHMARK(BM_TraceAddToAFullRing);
BENCHMARK(BM_TraceCsvWriteAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
