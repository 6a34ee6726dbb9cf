#pragma once
// The starting table of the positioning panel, written for the axis and every other member of its
// group (the unit starts a group from the smallest member's table, whichever column asked). A
// failed write asks Continue/End, shown once the link's lock is free: Continue writes the same
// axis again, End gives up and the panel ends.
#include "platform/WinTypes.h"

class CAxisGroupSet;
class CUnitLink;

inline constexpr int kFirstTableNo = 1;
inline constexpr int kLastTableNo = 600;

// The axis first, then the other members ascending. False when the user chose End.
bool WriteStartingTables(CUnitLink& link, const CAxisGroupSet& axes, int axisIndex, WORD table);
