#pragma once
// The Operate/Stop button of the positioning panel. The unit starts an interpolation group only
// from its smallest axis, so a request made in another member's column goes there; the user is
// then told (23113) where such a request belongs, once the unit has taken it.
#include "platform/WinTypes.h"

class CAxisGroupSet;
class CUnitLink;
struct PanelMonitorRecord;

struct PositioningTarget {
    int axis = -1;  // 0-based
    bool redirected = false;
};

// A member of group A..D: the group's smallest axis; an independent axis: itself.
PositioningTarget PositioningTargetOf(const CAxisGroupSet& axes, int axisIndex);

struct PositioningOutcome {
    PositioningTarget target;
    bool stop = false;  // a deceleration stop: the target was running
    // The link code; -1 for a refusal. Either has been shown already.
    int result = 0;
    bool Started() const { return !stop && result == 0; }
};

// Stops the target when the last cycle saw it running, else starts its positioning from its
// starting table. A link error goes through the link's report, a refusal is shown under 23112.
PositioningOutcome RunPositioningRequest(CUnitLink& link, const CAxisGroupSet& axes, const PanelMonitorRecord& record,
                                         int axisIndex);

// 23113 is due: the request was redirected, it succeeded, and the unit still holds the mode for
// us (a mode already gone is the watch's to tell).
bool GroupPositioningNoticeDue(CUnitLink& link, const PositioningOutcome& outcome);
// Shows 23113 when it is due; true when shown.
bool NotifyGroupPositioning(CUnitLink& link, const PositioningOutcome& outcome);
