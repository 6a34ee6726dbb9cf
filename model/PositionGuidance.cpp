/*
 * Turns a column code into the string ID of its help text. The per-axis amount columns are settled
 * first by predicates, because their codes vary with the axis; the switch takes the fixed codes.
 */
#include "model/PositionGuidance.h"

#include "model/PosData.h"
#include "resources/ids.h"

UINT PositionGuidanceId(int columnCode, AxisEntry sheetWord) {
    if (IsAxisAmountField(columnCode))
        return IsMovementField(columnCode) ? IDS_GUIDE_MOVEMENT : IDS_GUIDE_AUX_POINT;
    switch (columnCode) {
    case POS_CONTROL_METHOD:
        return IDS_GUIDE_CONTROL_METHOD;
    case POS_JUMP_TABLE_NO:
        return IDS_GUIDE_JUMP_TABLE;
    case POS_INTERPOLATION:
        // Only a count of exactly two picks the two-axis text; every other count gets the
        // three-axis one.
        return EntryAxisCount(sheetWord) == 2 ? IDS_GUIDE_INTERP_2AXIS : IDS_GUIDE_INTERP_3AXIS;
    case POS_ABS_INC:
        return IDS_GUIDE_ABS_INC;
    case POS_ACCEL_PATTERN:
        return IDS_GUIDE_ACCEL_PATTERN;
    case POS_ACCEL_TIME:
        return IDS_GUIDE_ACCEL_TIME;
    case POS_DECEL_TIME:
        return IDS_GUIDE_DECEL_TIME;
    case POS_TARGET_SPEED:
    case POS_INTERPOLATION_SPEED:
        return IDS_GUIDE_SPEED;
    case POS_DWELL_TIME:
        return IDS_GUIDE_DWELL;
    case POS_AUX_CODE:
        return IDS_GUIDE_AUX_CODE;
    case POS_COMMENT:
        return IDS_GUIDE_COMMENT;
    default:
        return 0;
    }
}
