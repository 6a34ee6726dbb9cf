// One data-monitor cycle of eight connected axes (36 reads): on the simulated unit in the process,
// and over loopback TCP beside 36 one-word reads of the same server in the same run.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

#include "UnitServer.h"
#include "model/AxisGroupSet.h"
#include "online/MonitorLink.h"
#include "online/MonitorPolls.h"

namespace {

CAxisGroupSet EightAxes() {
    CAxisGroupSet set;
    for (int a = 0; a < 8; ++a)
        set.Add(0, a);
    return set;
}

void Cycles(benchmark::State& state, CUnitLink& link) {
    CUnitMonitorLink monitorLink(link);
    const CAxisGroupSet axes = EightAxes();
    DataMonitorRecord record;
    for (auto _ : state) {
        if (PollDataMonitor(monitorLink, axes, record) != 0) {
            state.SkipWithError("a read failed");
            break;
        }
        benchmark::DoNotOptimize(record);
    }
    state.counters["cycles/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DataMonitorCycleInProcess(benchmark::State& state) {
    CUnitLink link;
    if (link.Open(nullptr, 1, 0, 0) != 0) {
        state.SkipWithError("cannot open the simulated unit");
        return;
    }
    Cycles(state, link);
    link.Close();
}

// Each iteration runs one cycle and 36 one-word reads, timed apart, so that the two figures and
// their ratio come from the same moments of the same connection.
void BM_DataMonitorCycleLoopbackTcp(benchmark::State& state) {
    BenchUnitServer server;
    CUnitLink link;
    if (!server.Running() || server.OpenLink(link) != 0) {
        state.SkipWithError("cannot reach velmora-unitsim over TCP");
        return;
    }
    CUnitMonitorLink monitorLink(link);
    const CAxisGroupSet axes = EightAxes();
    DataMonitorRecord record;
    using Clock = std::chrono::steady_clock;
    Clock::duration cycles{};
    Clock::duration reads{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const int rc = PollDataMonitor(monitorLink, axes, record);
        const auto middle = Clock::now();
        WORD word = 0;
        int failed = 0;
        for (int i = 0; i < 36; ++i)
            failed |= link.ReadWords(0x140, 1, &word, ERR_SILENT);
        reads += Clock::now() - middle;
        cycles += middle - start;
        if (rc != 0 || failed != 0) {
            state.SkipWithError("a read failed");
            break;
        }
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double cycleUs = std::chrono::duration<double, std::micro>(cycles).count() / n;
    const double readsUs = std::chrono::duration<double, std::micro>(reads).count() / n;
    state.counters["cycle_us"] = cycleUs;
    state.counters["36_reads_us"] = readsUs;
    state.counters["ratio"] = readsUs > 0 ? cycleUs / readsUs : 0;
    link.Close();
}

BENCHMARK(BM_DataMonitorCycleInProcess)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMonitorCycleLoopbackTcp)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
