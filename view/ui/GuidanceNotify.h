#pragma once
// The notification record in which the positioning view hands a column's guidance to its frame.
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
