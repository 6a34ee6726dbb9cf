/*
 * Starts or stops positioning for the axis a panel asks for, sending the request to the first axis
 * of its group if it has one. RunPositioningRequest records the target, the choice and the result
 * in an outcome. NotifyGroupPositioning takes that outcome afterwards to tell the user about a
 * redirection.
 */
#include "online/PositioningRequest.h"

#include "link/ToolOprReport.h"
#include "link/UnitLink.h"
#include "model/AxisGroupSet.h"
#include "online/MonitorRecords.h"
#include "platform/AppContext.h"
#include "platform/Modal.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr int kFirstGroup = 1;
constexpr int kLastGroup = 4;

}  // namespace

PositioningTarget PositioningTargetOf(const CAxisGroupSet& axes, int axisIndex) {
    const int group = axes.GroupOf(axisIndex);
    // A group number outside 1 to 4 leaves the axis on its own.
    if (group < kFirstGroup || group > kLastGroup)
        return {axisIndex, false};
    const int first = axes.FirstAxisOfGroup(group);
    if (first < 0)
        return {axisIndex, false};
    // If a group's first axis is 2, a request for axis 3 gives {2, true} and one for axis 2 gives
    // {2, false}.
    return {first, first != axisIndex};
}

bool GroupPositioningNoticeDue(CUnitLink& link, const PositioningOutcome& outcome) {
    if (!outcome.target.redirected || outcome.result != 0)
        return false;
    BOOL mode = 0;
    // If the mode can't be read, no notice is due.
    return link.IsToolOperationMode(&mode) == 0 && mode;
}

PositioningOutcome RunPositioningRequest(CUnitLink& link, const CAxisGroupSet& axes, const PanelMonitorRecord& record,
                                         int axisIndex) {
    PositioningOutcome outcome;
    outcome.target = PositioningTargetOf(axes, axisIndex);
    const int axis = outcome.target.axis;
    // Judged by the target axis, not the one asked for, and set before the request because the
    // lambda reads it. It is as old as the record's last poll.
    outcome.stop = record.IsRunning(axis);
    outcome.result = RunToolRequest(link, toolopr::kPositioning, [&] {
        return outcome.stop ? link.DecelerationStop(axis) : link.StartPositioning(axis);
    });
    return outcome;
}

bool NotifyGroupPositioning(CUnitLink& link, const PositioningOutcome& outcome) {
    if (!GroupPositioningNoticeDue(link, outcome))
        return false;
    // The framework's plain box: OK and no icon.
    Modal::Message({Resources::LoadString(IDS_INTERP_REDIRECTED), ProgramCaption(), MB_OK});
    return true;
}
