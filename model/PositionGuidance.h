#pragma once
// The guidance text that belongs to a column of a positioning sheet.
#include "model/AxisConfig.h"
#include "platform/WinTypes.h"

// The guidance string ID of a column code on a sheet with data word sheetWord; 0 for a code that
// names no positioning field.
UINT PositionGuidanceId(int columnCode, AxisEntry sheetWord);
