// Every line of a full table: eight sheets (one per independent axis) of 600 rows, formatted
// into line texts and parsed back. Budget: the whole pass under 2 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/PosRowText.h"
#include "model/UnitCode.h"

namespace {

// Formats each row to text and parses it straight back, for single axes and for axis groups. The
// rows are built once, before timing, with values that vary by row and axis, and each axis has its
// own unit, so the number of decimals can differ from axis to axis. DoNotOptimize keeps the
// compiler from dropping results that nothing else uses.
constexpr UnitCode kUnits[kMaxAxes] = {UnitCode::Pulse,    UnitCode::MicronTenth, UnitCode::Micron,
                                       UnitCode::Inch100k, UnitCode::Inch10k,     UnitCode::DegreeTenth,
                                       UnitCode::Degree,   UnitCode::Pulse};

RowDecimals decimalsOf(int axis) { return RowDecimalsOf(std::uint32_t(kUnits[axis])); }

std::vector<CPosData> sampleRows() {
    std::vector<CPosData> rows(kPosRowCount);
    for (int i = 0; i < kPosRowCount; ++i) {
        for (int k = 0; k < kMaxAxes; ++k) {
            CPosData& r = rows[std::size_t(i)];
            r.SetControlMethod(k, std::uint8_t(i % 3));
            r.SetAbsInc(k, std::int8_t(i % 2));
            // Covers both signs: for axis 0, row 252 gives -4412 and row 253 gives 3507. The LL
            // constant makes the product 64 bits wide.
            r.SetMovement(k, (i * 7919LL - 2000000) * (k + 1));
            r.SetAccelTime(k, std::uint32_t(i * 13 % 10001));
            r.SetDecelTime(k, std::uint32_t(i * 17 % 10001));
            // The remainder is taken before 1 is added, so the speed is never 0 and at most
            // 32767000.
            r.SetSpeed(k, 1 + i * 4099LL % 32767000);
            r.SetDwellTime(k, std::uint32_t(i % 32768));
            r.SetAuxCode(k, std::uint32_t(i * 31 % 65536));
            // Every fourth row has a comment, starting with "Table 1 pick and place", so lines
            // with and without one are both measured.
            if (i % 4 == 0)
                r.SetComment(k, "Table " + std::to_string(i + 1) + " pick and place");
        }
    }
    return rows;
}

void BM_FormatAndParseAllLines(benchmark::State& state) {
    std::vector<CPosData> rows = sampleRows();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int k = 0; k < kMaxAxes; ++k) {
            const AxisEntry entry = MakeIndependentEntry(k);
            const RowDecimals d = decimalsOf(k);
            for (CPosData& row : rows) {
                const std::string line = FormatRow(entry, row, d);
                // Summing the sizes gives the formatted text a use of its own, besides the
                // parsing.
                bytes += line.size();
                benchmark::DoNotOptimize(ParseRow(entry, row, line, d));
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    // Counts lines, so the report shows lines per second: 8 axes of 600 rows make 4800 an
    // iteration.
    state.SetItemsProcessed(state.iterations() * kMaxAxes * kPosRowCount);
}
BENCHMARK(BM_FormatAndParseAllLines)->Unit(benchmark::kMillisecond);

// The same pass over groups, whose lines are longer: two 3-axis and one 2-axis group.
void BM_FormatAndParseGroupLines(benchmark::State& state) {
    std::vector<CPosData> rows = sampleRows();
    const AxisEntry entries[] = {0x01030007u, 0x02030038u, 0x030200C0u};
    for (auto _ : state) {
        for (AxisEntry entry : entries) {
            // A group's whole line uses the decimals of its first axis.
            const RowDecimals d = decimalsOf(EntryFirstAxis(entry));
            for (CPosData& row : rows)
                benchmark::DoNotOptimize(ParseRow(entry, row, FormatRow(entry, row, d), d));
        }
    }
    // The 3 must match the number of entries above; 3 * 600 gives 1800 lines an iteration.
    state.SetItemsProcessed(state.iterations() * 3 * kPosRowCount);
}
BENCHMARK(BM_FormatAndParseGroupLines)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's own main is enough, since this code needs no Qt application object.
BENCHMARK_MAIN();
