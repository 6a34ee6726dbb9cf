// The simulated unit under load: one access while eight axes move (the clock stands, or moves a
// millisecond per access so that every access also steps all eight axes), and a dry run of 600
// chained tables on eight axes in 1 ms steps.
#include <benchmark/benchmark.h>

#include <memory>

#include "unitsim/ManualClock.h"
#include "unitsim/SimDryRun.h"
#include "unitsim/SimUnit.h"

namespace {

namespace rq = unitwords::request;

void write(CSimUnit& unit, std::uint32_t offset, std::uint16_t value) { unit.Write(0, 0, offset / 2, 1, &value); }

void write32(CSimUnit& unit, std::uint32_t offset, std::int32_t value) {
    const std::uint16_t words[2] = {std::uint16_t(value), std::uint16_t(std::uint32_t(value) >> 16)};
    unit.Write(0, 0, offset / 2, 2, words);
}

// Eight axes in a JOG with S-shaped ramps, half of them each way.
std::unique_ptr<CSimUnit> joggingUnit(const std::shared_ptr<ManualClock>& clock) {
    auto unit = std::make_unique<CSimUnit>(SimUnitConfig{}, clock);
    write(*unit, unitwords::kToolMode, unitwords::kToolModeHeld);
    for (int a = 0; a < 8; ++a) {
        write32(*unit, unitwords::ParamBlock(a) + unitwords::param::kJogSpeed, 5000);
        write(*unit, unitwords::ParamBlock(a) + unitwords::param::kJogAccelTime, 200);
        write(*unit, unitwords::ParamBlock(a) + unitwords::param::kJogPatternFlags, 0x0002);
        write(*unit, unitwords::AxisRequest(a), rq::kServoOn | (a % 2 ? rq::kJogPlus : rq::kJogMinus));
    }
    return unit;
}

void BM_AccessWhileEightAxesMove(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    auto unit = joggingUnit(clock);
    const bool stepping = state.range(0) != 0;
    std::uint16_t words[16];
    for (auto _ : state) {
        if (stepping)
            clock->Advance(1);
        unit->Read(0, 0, unitwords::MonitorBlock(3) / 2, 16, words);
        benchmark::DoNotOptimize(words);
    }
    state.SetLabel(stepping ? "clock +1 ms per access" : "clock standing");
}
BENCHMARK(BM_AccessWhileEightAxesMove)->Arg(0)->Arg(1);

// 600 tables on each of eight independent axes: P (pass) into the next, table 600 the end,
// 100 steps each at 1000 a second with 50 ms ramps: a minute of the unit's time.
void BM_DryRunOf600ChainedTablesOnEightAxes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto clock = std::make_shared<ManualClock>();
        auto unit = std::make_unique<CSimUnit>(SimUnitConfig{}, clock);
        const std::uint16_t masks[5] = {0, 0, 0, 0, 0x00FF};
        unit->Write(0, 0, unitwords::kAxisMasks / 2, 5, masks);
        for (int a = 0; a < 8; ++a) {
            for (int t = 1; t <= 600; ++t) {
                const std::uint32_t at = unitwords::PosRecord(a, t - 1);
                write(*unit, at + unitwords::record::kControlMethod, t == 600 ? 0 : 1);
                write(*unit, at + unitwords::record::kAccelTime, 50);
                write(*unit, at + unitwords::record::kDecelTime, 50);
                write32(*unit, at + unitwords::record::kSpeed, 1000);
                write32(*unit, at + unitwords::record::kMovement, a % 2 ? 100 : -100);
            }
        }
        SimDryRunOptions options;
        for (int a = 0; a < 8; ++a)
            options.entries.push_back({a});
        state.ResumeTiming();
        const SimDryRunResult result = SimDryRun(*unit, *clock).Run(options);
        if (!result.finished || result.tables.size() != 8 * 600 || result.errorCode != 0)
            state.SkipWithError("the dry run did not run all tables");
        state.counters["unit_ms"] = double(result.totalMs);
    }
}
BENCHMARK(BM_DryRunOf600ChainedTablesOnEightAxes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
