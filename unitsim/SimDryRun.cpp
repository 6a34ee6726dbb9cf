#include "unitsim/SimDryRun.h"

#include <algorithm>
#include <cmath>

#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"

namespace {

void writeWord(CSimUnit& unit, std::uint32_t offset, std::uint16_t value) {
    unit.Write(unit.Config().station, unit.Config().slot, offset / 2, 1, &value);
}

std::int64_t currentValue(CSimUnit& unit, int axis) {
    const std::uint32_t at = unitwords::CurrentValue(axis);
    return std::int32_t(unit.Peek(at) | std::uint32_t(unit.Peek(at + 2)) << 16);
}

}  // namespace

void SimDryRun::Start(const SimDryRunOptions& options) {
    namespace rq = unitwords::request;
    writeWord(m_unit, unitwords::kToolMode, unitwords::kToolModeHeld);
    writeWord(m_unit, unitwords::kSpeedRate, std::uint16_t(std::clamp(options.ratePercent, 1, 100)));
    for (const std::vector<int>& entry : options.entries) {
        for (int axis : entry)
            writeWord(m_unit, unitwords::AxisRequest(axis), rq::kServoOn);
    }
    for (const std::vector<int>& entry : options.entries) {
        if (entry.empty())
            continue;
        writeWord(m_unit, unitwords::StartingTable(entry.front()), std::uint16_t(options.startTable));
        writeWord(m_unit, unitwords::AxisRequest(entry.front()), rq::kServoOn | rq::kPositioningStart);
    }
}

SimTraceRow SimDryRun::Row(const SimDryRunOptions& options, std::int64_t timeMs) {
    SimTraceRow row;
    row.timeMs = timeMs;
    m_unit.CatchUpWithClock();
    const std::uint16_t busy = std::uint16_t(~m_unit.Peek(unitwords::kBusy));
    for (const std::vector<int>& entry : options.entries) {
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

void SimDryRun::NoteError(const SimTraceRow& row, SimDryRunResult& result) {
    if (result.errorCode != 0)
        return;
    for (const SimTraceAxis& a : row.axes) {
        if (a.error != 0) {
            result.errorAxis = a.axis;
            result.errorCode = a.error;
            result.errorTable = m_unit.ErrorTable(a.axis);
            return;
        }
    }
}

SimDryRunResult SimDryRun::Run(const SimDryRunOptions& options, const std::function<void(const SimTraceRow&)>& onRow) {
    SimDryRunResult result;
    m_unit.SetTableLog([&result](int, int table, double) { result.tables.push_back(table); });
    const std::int64_t origin = m_clock.NowMs();
    Start(options);
    const int step = std::max(1, options.stepMs);
    SimTraceRow row = Row(options, 0);
    for (;;) {
        if (onRow)
            onRow(row);
        NoteError(row, result);
        const bool resting =
            std::none_of(row.axes.begin(), row.axes.end(), [](const SimTraceAxis& a) { return a.busy; });
        if (resting) {
            result.finished = true;
            break;
        }
        if (row.timeMs >= options.untilMs)
            break;
        m_clock.Advance(std::min<std::int64_t>(step, options.untilMs - row.timeMs));
        row = Row(options, m_clock.NowMs() - origin);
    }
    m_unit.SetTableLog(nullptr);
    result.end = row.axes;
    result.totalMs = row.timeMs;
    return result;
}
