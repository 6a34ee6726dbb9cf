#pragma once
// The servo states of the axes in use, as the unit's monitor blocks show them, and the change of
// one axis with its report.
#include "platform/WinTypes.h"

class CAxisGroupSet;
class CUnitLink;

// Bit a of states: axis a is servo-locked. Gives the link code of the first failed read.
int ReadServoStates(CUnitLink& link, const CAxisGroupSet& axes, WORD& states);
// Requests the opposite of what was seen; a failure is shown. Gives the request's link code, -1
// for a refusal.
int ToggleServo(CUnitLink& link, int axisIndex, bool seenOn);
