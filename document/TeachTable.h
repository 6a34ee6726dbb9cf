#pragma once
// Teaching: the current value of an axis becomes its movement amount in a table of the project,
// and the table becomes absolute for every axis of the axis's entry. Only the document changes;
// nothing goes to the unit.
#include <cstdint>

#include "model/AxisConfig.h"

class CVelmoraDoc;

enum class TeachResult {
    Taught,
    // The project holds fewer rows than the table number (a message was shown).
    NoSuchRow,
    // A group whose members have different units: its amounts are all in the first member's
    // unit, so the value would land in the wrong one (a message was shown).
    MixedUnits,
    // The axis is not in the project's configuration.
    AxisNotUsed,
};

// tableNo counts from 1; currentValue is in the axis's unit as the unit reports it. A value
// outside the movement-amount range is stored as it is: the data check reports it.
TeachResult TeachTable(CVelmoraDoc& doc, AxisIndex axis, int tableNo, std::int32_t currentValue);
