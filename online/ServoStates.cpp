/*
 * Gathers one servo bit for each axis in use and passes on the change of a single axis.
 */
#include "online/ServoStates.h"

#include "link/ToolOprReport.h"
#include "link/UnitLink.h"
#include "model/AxisGroupSet.h"
#include "unitsim/UnitWords.h"

namespace {

constexpr WORD kServoLocked = 0x0080;

}  // namespace

int ReadServoStates(CUnitLink& link, const CAxisGroupSet& axes, WORD& states) {
    states = 0;
    for (int column = 0; column < axes.Count(); ++column) {
        int group = 0;
        const int axis = axes.AxisOfColumn(column, group) - 1;
        // A column that gives axis number 0 ends up as -1 here and is skipped.
        if (axis < 0)
            continue;
        WORD word = 0;
        // After a failed read, states holds just the bits gathered so far; it is complete only
        // when 0 is returned.
        if (const int rc = link.ReadWords(unitwords::MonitorWord(axis, unitwords::monitor::kState), 1, &word, ERR_SILENT))
            return rc;
        if (word & kServoLocked)
            states |= WORD(1u << axis);
    }
    return 0;
}

int ToggleServo(CUnitLink& link, int axisIndex, bool seenOn) {
    return RunToolRequest(link, toolopr::kServo, [&] { return link.SetServo(axisIndex, seenOn ? 0 : 1); });
}
