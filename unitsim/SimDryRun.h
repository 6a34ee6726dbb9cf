#pragma once
// A dry run of positioning tables on a simulated unit that already holds a project: takes
// tool-operation mode, switches the servos of the entries on, starts each entry (an axis or an
// interpolation group, led by its smallest axis) at one table and steps the unit's manual clock
// until every entry has come to rest or the time limit is reached, handing over one row of
// values per step.
#include <cstdint>
#include <functional>
#include <vector>

class CSimUnit;
class ManualClock;

struct SimDryRunOptions {
    std::vector<std::vector<int>> entries;  // each: its axes (0-based), ascending
    int startTable = 1;
    int ratePercent = 100;
    int stepMs = 1;
    std::int64_t untilMs = 3600 * 1000;
};

struct SimTraceAxis {
    int axis = 0;
    std::int64_t position = 0;  // current value, position steps
    double speed = 0;           // speed units
    int table = 0;
    bool busy = false;
    std::uint32_t error = 0;
};

struct SimTraceRow {
    std::int64_t timeMs = 0;
    std::vector<SimTraceAxis> axes;  // every axis of every entry, in entry order
};

struct SimDryRunResult {
    std::vector<int> tables;  // the tables started, in order (of every entry)
    std::vector<SimTraceAxis> end;
    std::int64_t totalMs = 0;
    bool finished = false;  // false: the time limit ended the run
    // The first error: its axis, code and the table it names (0 = none).
    int errorAxis = -1;
    std::uint32_t errorCode = 0;
    int errorTable = 0;
};

class SimDryRun {
public:
    SimDryRun(CSimUnit& unit, ManualClock& clock) : m_unit(unit), m_clock(clock) {}
    SimDryRunResult Run(const SimDryRunOptions& options, const std::function<void(const SimTraceRow&)>& onRow = {});

private:
    void Start(const SimDryRunOptions& options);
    SimTraceRow Row(const SimDryRunOptions& options, std::int64_t timeMs);
    void NoteError(const SimTraceRow& row, SimDryRunResult& result);

    CSimUnit& m_unit;
    ManualClock& m_clock;
};
