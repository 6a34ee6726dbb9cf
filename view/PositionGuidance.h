#pragma once
// The guidance text that belongs to a column of a positioning sheet, and the notification record
// in which the positioning view hands it to its frame.
#include "model/AxisConfig.h"
#include "platform/WinTypes.h"
#include "velgrid/Notify.h"

// The code of the cursor-move notification that carries a guidance string ID.
inline constexpr int NM_POSITION_GUIDANCE = -108;

struct NMGUIDANCE {
    static constexpr int kMarker = -1;

    NMHDR hdr;
    int reserved[5] = {};
    // The guidance string ID; for a position on no column both values carry the column index.
    UINT stringId = 0;
    UINT secondValue = 0;
    int marker = kMarker;
};

// The guidance string ID of a column code on a sheet with data word sheetWord; 0 for a code that
// names no positioning field.
UINT PositionGuidanceId(int columnCode, AxisEntry sheetWord);
