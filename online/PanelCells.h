#pragma once
// What the cells of the operation panels show: each row declared once (its kind, action, caption
// and what its axis cells hold), and the text and colours of a value cell from the panel's
// record. A value of an axis that is not connected, and every value once the panel has stopped
// watching the unit, shows "--------".
#include <QString>

#include "online/MonitorCells.h"
#include "online/MonitorRecords.h"
#include "online/PanelRows.h"

enum class PanelContent : BYTE {
    None,  // a gap, or a row whose axis cells the panel draws itself
    Header,
    CurrentValue,  // with the position decimals of the axis's unit
    Unit,
    HomeReturnMode,
    JogSpeed,  // with the speed decimals of the axis's unit
    StartingTable,
    ActiveTable,
    State,
    ErrorCode,
    WarningCode,
    Button,
};

struct PanelRowDef {
    BYTE kind = 0;  // 0: a gap
    BYTE action = 0;
    UINT captionId = 0;
    PanelContent content = PanelContent::None;
    UINT buttonTextId = 0;
    // The button's text while the axis of its column runs; 0: always the same.
    UINT runningTextId = 0;
};

// The flags byte the panels keep with a row of this kind.
BYTE PanelRowFlags(BYTE kind);
// A value cell of axis index axis (0-based).
MonitorCell PanelValueCell(const PanelMonitorRecord& record, PanelContent content, int axis, bool stopped);
QString PanelButtonText(const PanelRowDef& row, const PanelMonitorRecord& record, int axis);
