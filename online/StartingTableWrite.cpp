/*
 * Writes one table number to an axis and then to the rest of its group, asking the user after each
 * failure.
 */
#include "online/StartingTableWrite.h"

#include <vector>

#include "link/UnitLink.h"
#include "model/AxisGroupSet.h"
#include "unitsim/UnitWords.h"

namespace {

constexpr int kEnd = 2;

std::vector<int> AxesToWrite(const CAxisGroupSet& axes, int axisIndex) {
    std::vector<int> order{axisIndex};
    const int group = axes.GroupOf(axisIndex);
    // No group: the axis is written alone.
    if (group < 1)
        return order;
    for (int n = 0; n < axes.CountInGroup(group); ++n) {
        const int member = axes.NthAxisOfGroup(group, n);
        // The asked axis already stands first; asking for 2 in a group of 0, 1 and 2 gives 2, 0,
        // 1.
        if (member >= 0 && member != axisIndex)
            order.push_back(member);
    }
    return order;
}

}  // namespace

bool WriteStartingTables(CUnitLink& link, const CAxisGroupSet& axes, int axisIndex, WORD table) {
    for (const int axis : AxesToWrite(axes, axisIndex)) {
        // ERR_ASK answers Continue (1) or End (2) for a failure, 0 once written.
        for (;;) {
            const int answer = link.WriteWords(unitwords::StartingTable(axis), 1, &table, ERR_ASK);
            if (answer == 0)
                break;
            // Axes written before this one keep the new table.
            if (answer == kEnd)
                return false;
        }
    }
    return true;
}
