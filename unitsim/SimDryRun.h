#pragma once
// A dry run of positioning tables on a simulated unit that already holds a project: takes
// tool-operation mode, switches the servos of the entries on, starts each entry (an axis or an
// interpolation group, led by its smallest axis) at one table and steps the unit's manual clock
// until every entry has come to rest or the time limit is reached, handing over one row of
// values per step. Run does it all at once; Begin and Step let a caller spread it over time.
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

// An error the unit raised on an axis during the run, with the table it names (0 = none).
struct SimDryRunError {
    std::int64_t timeMs = 0;
    int axis = 0;
    std::uint32_t code = 0;
    int table = 0;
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
    // Every error in the order raised, each once for as long as it stands.
    std::vector<SimDryRunError> errors;
};

class SimDryRun {
public:
    using RowSink = std::function<void(const SimTraceRow&)>;

    SimDryRun(CSimUnit& unit, ManualClock& clock) : m_unit(unit), m_clock(clock) {}
    ~SimDryRun();
    SimDryRun(const SimDryRun&) = delete;
    SimDryRun& operator=(const SimDryRun&) = delete;

    SimDryRunResult Run(const SimDryRunOptions& options, const RowSink& onRow = {});

    // Starts the entries; the first Step hands over the row at time 0.
    void Begin(const SimDryRunOptions& options);
    // Hands over the current row and moves the clock one step on; false once the run is over
    // (then the row handed over was the last).
    bool Step(const RowSink& onRow);
    bool IsOver() const { return m_over; }
    std::int64_t TimeMs() const { return m_row.timeMs; }
    const SimTraceRow& CurrentRow() const { return m_row; }
    const SimDryRunResult& Result() const { return m_result; }

private:
    void Start();
    SimTraceRow Row(std::int64_t timeMs);
    void NoteErrors(const SimTraceRow& row);
    void Finish();

    CSimUnit& m_unit;
    ManualClock& m_clock;
    SimDryRunOptions m_options;
    SimDryRunResult m_result;
    SimTraceRow m_row;
    std::vector<std::uint32_t> m_standing;  // the error of each traced axis at the last row
    std::int64_t m_origin = 0;
    bool m_begun = false;
    bool m_over = true;
};
