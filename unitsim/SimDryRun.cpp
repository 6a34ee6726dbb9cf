/*
 * Runs positioning on the simulated unit against a manual clock and collects rows, errors and
 * started tables. Begin hooks the table log, writes the start requests into the unit's memory and
 * reads the row at time 0. Each Step hands out the row it holds, then either finishes or advances
 * the clock and reads the next one. The end state and total time are filled in only when Step
 * first returns false.
 */
#include "unitsim/SimDryRun.h"

#include <algorithm>
#include <cmath>

#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"

namespace {

// Offsets count bytes and Write counts words, so offset 100 is word 50.
void writeWord(CSimUnit& unit, std::uint32_t offset, std::uint16_t value) {
    unit.Write(unit.Config().station, unit.Config().slot, offset / 2, 1, &value);
}

std::int64_t currentValue(CSimUnit& unit, int axis) {
    const std::uint32_t at = unitwords::CurrentValue(axis);
    // Low word first; joined unsigned and then read as signed, so 0xFFFE and 0xFFFF give -2.
    return std::int32_t(unit.Peek(at) | std::uint32_t(unit.Peek(at + 2)) << 16);
}

}  // namespace

SimDryRun::~SimDryRun() {
    // The log callback holds this object, so a run abandoned midway must unhook it.
    if (m_begun)
        m_unit.SetTableLog(nullptr);
}

void SimDryRun::Start() {
    namespace rq = unitwords::request;
    writeWord(m_unit, unitwords::kToolMode, unitwords::kToolModeHeld);
    writeWord(m_unit, unitwords::kSpeedRate, std::uint16_t(std::clamp(m_options.ratePercent, 1, 100)));
    for (const std::vector<int>& entry : m_options.entries) {
        for (int axis : entry)
            writeWord(m_unit, unitwords::AxisRequest(axis), rq::kServoOn);
    }
    for (const std::vector<int>& entry : m_options.entries) {
        if (entry.empty())
            continue;
        writeWord(m_unit, unitwords::StartingTable(entry.front()), std::uint16_t(m_options.startTable));
        // Only the leading axis gets the start, after every servo is on. The write replaces the
        // whole word, so the servo bit is repeated.
        writeWord(m_unit, unitwords::AxisRequest(entry.front()), rq::kServoOn | rq::kPositioningStart);
    }
}

SimTraceRow SimDryRun::Row(std::int64_t timeMs) {
    SimTraceRow row;
    row.timeMs = timeMs;
    m_unit.CatchUpWithClock();
    // A clear bit means busy, hence the inversion; axis 0 is bit 8.
    const std::uint16_t busy = std::uint16_t(~m_unit.Peek(unitwords::kBusy));
    for (const std::vector<int>& entry : m_options.entries) {
        for (int axis : entry) {
            SimTraceAxis a;
            a.axis = axis;
            a.position = currentValue(m_unit, axis);
            a.speed = m_unit.AxisSpeed(axis);
            a.table = m_unit.Peek(unitwords::ActiveTable(axis));
            a.busy = busy >> (8 + axis) & 1;
            a.error = m_unit.Peek(unitwords::ErrorCode(axis)) |
                      std::uint32_t(m_unit.Peek(unitwords::ErrorCode(axis) + 2)) << 16;
            row.axes.push_back(a);
        }
    }
    return row;
}

void SimDryRun::NoteErrors(const SimTraceRow& row) {
    m_standing.resize(row.axes.size(), 0);
    for (std::size_t i = 0; i < row.axes.size(); ++i) {
        const SimTraceAxis& a = row.axes[i];
        // A standing error is noted once; it counts again after clearing or changing. The first
        // one also fills the summary fields.
        if (a.error != 0 && a.error != m_standing[i]) {
            const SimDryRunError error{row.timeMs, a.axis, a.error, m_unit.ErrorTable(a.axis)};
            m_result.errors.push_back(error);
            if (m_result.errorCode == 0) {
                m_result.errorAxis = error.axis;
                m_result.errorCode = error.code;
                m_result.errorTable = error.table;
            }
        }
        m_standing[i] = a.error;
    }
}

void SimDryRun::Begin(const SimDryRunOptions& options) {
    m_options = options;
    m_result = SimDryRunResult{};
    m_standing.clear();
    m_begun = true;
    m_over = false;
    // Hooked before Start so that the first table is logged too.
    m_unit.SetTableLog([this](int, int table, double) { m_result.tables.push_back(table); });
    m_origin = m_clock.NowMs();
    Start();
    m_row = Row(0);
}

bool SimDryRun::Step(const RowSink& onRow) {
    if (m_over)
        return false;
    if (onRow)
        onRow(m_row);
    NoteErrors(m_row);
    const bool resting =
        std::none_of(m_row.axes.begin(), m_row.axes.end(), [](const SimTraceAxis& a) { return a.busy; });
    // Also tested on the first row, so a start that was refused finishes at time 0.
    if (resting || m_row.timeMs >= m_options.untilMs) {
        m_result.finished = resting;
        Finish();
        return false;
    }
    // Moves at least 1 ms but not past the end: step 10 at time 20 of 25 advances 5.
    m_clock.Advance(std::min<std::int64_t>(std::max(1, m_options.stepMs), m_options.untilMs - m_row.timeMs));
    m_row = Row(m_clock.NowMs() - m_origin);
    return true;
}

void SimDryRun::Finish() {
    m_over = true;
    m_unit.SetTableLog(nullptr);
    m_begun = false;
    m_result.end = m_row.axes;
    m_result.totalMs = m_row.timeMs;
}

SimDryRunResult SimDryRun::Run(const SimDryRunOptions& options, const RowSink& onRow) {
    Begin(options);
    while (Step(onRow)) {
    }
    return m_result;
}
