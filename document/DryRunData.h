#pragma once
// What a dry run produced, in the shape its plots need: every step's values per traced axis,
// the stretch of time each table was active, the point where each table of an entry ended
// (the path's labels) and the errors the unit raised, with the table each names.
#include <QString>
#include <cstdint>
#include <vector>

#include "model/AxisConfig.h"
#include "unitsim/SimDryRun.h"

struct DryRunAxisTrace {
    int axis = 0;  // 0-based
    int positionDecimals = 0;
    int speedDecimals = 0;
    std::vector<std::int64_t> position;  // position steps, one per step of the run
    std::vector<double> speed;           // speed units
    std::vector<std::uint16_t> table;
    std::vector<std::uint8_t> busy;
    std::vector<std::uint32_t> error;
};

struct DryRunBand {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    int table = 0;
};

// Where a table of an entry ended: the positions of the entry's axes, in its axis order.
struct DryRunPathPoint {
    int table = 0;
    std::int64_t timeMs = 0;
    std::vector<std::int64_t> position;
};

struct DryRunEntryTrace {
    AxisEntry word = 0;
    std::vector<int> traces;  // indexes into the axis traces, ascending axes
    std::vector<DryRunBand> bands;
    std::vector<DryRunPathPoint> ends;
};

struct DryRunViolation {
    std::int64_t timeMs = 0;
    int axis = 0;
    int entry = 0;
    std::uint32_t code = 0;
    int table = 0;
    std::int64_t position = 0;
    bool limit = false;  // a limit switch or a software limit
};

class CDryRunData {
public:
    // The entries in run order, each with the decimals of its axes.
    void Reset(const std::vector<AxisEntry>& entries, const std::vector<int>& positionDecimals,
               const std::vector<int>& speedDecimals);
    // Rows come in the order of the run, their axes in entry order.
    void Add(const SimTraceRow& row);
    void AddError(const SimDryRunError& error);
    // Closes the open bands and labels the tables still active at the last row.
    void Finish();

    std::size_t Count() const { return m_times.size(); }
    const std::vector<std::int64_t>& Times() const { return m_times; }
    std::int64_t EndMs() const { return m_times.empty() ? 0 : m_times.back(); }
    const std::vector<DryRunAxisTrace>& Axes() const { return m_axes; }
    const std::vector<DryRunEntryTrace>& Entries() const { return m_entries; }
    const std::vector<DryRunViolation>& Violations() const { return m_violations; }
    std::vector<int> AxisNumbers() const;  // 0-based, in trace order

    SimTraceRow RowAt(std::size_t i) const;
    // The trace as the command line's simulate writes it.
    QByteArray ToCsv() const;

private:
    int EntryOfTrace(int trace) const;
    void CloseTable(DryRunEntryTrace& entry, std::size_t row, int table);

    std::vector<std::int64_t> m_times;
    std::vector<DryRunAxisTrace> m_axes;
    std::vector<DryRunEntryTrace> m_entries;
    std::vector<DryRunViolation> m_violations;
    bool m_finished = false;
};
