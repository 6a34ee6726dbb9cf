/*
 * Turns a panel record into the text, colours and alignment of one cell, and picks a button's
 * caption from the same record. PanelValueCell settles the general cases first, in a fixed order:
 * no cell, watching stopped, axis state, axis not connected. Only then does it read the axis's own
 * values. A record still all zero counts as not connected, so its values show as dashes.
 */
#include "online/PanelCells.h"

#include "model/ParamSet.h"
#include "model/UnitCode.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr WORD kHomeSearch = 0;
constexpr WORD kLimitMethod = 1;

MonitorCell Number(const std::string& text) {
    MonitorCell cell{QString::fromStdString(text)};
    cell.rightAligned = true;
    return cell;
}

MonitorCell Dashes(CellColours colours = CellColours::Face) { return {NotAvailableText(), colours}; }

MonitorCell Text(UINT id) { return {Resources::LoadString(id)}; }

// A mode other than the two known ones shows dashes instead of a wrong name.
MonitorCell HomeReturnModeCell(WORD mode) {
    if (mode == kHomeSearch)
        return Text(IDS_PANEL_HOME_SEARCH);
    if (mode == kLimitMethod)
        return Text(IDS_PANEL_LIMIT_METHOD);
    return Dashes();
}

// The three state words are copied into a data monitor record so that AxisStateCell can be used
// for the panels too; the other fields stay zero.
MonitorCell StateCell(const PanelMonitorRecord& record, int axis) {
    DataMonitorRecord state;
    state.status = record.status;
    state.busy = record.busy;
    state.alarm = record.alarm;
    return AxisStateCell(state, axis);
}

}  // namespace

BYTE PanelRowFlags(BYTE kind) {
    switch (kind) {
    case kPanelRowPushButton: return 0x0F;
    case kPanelRowHoldButton: return 0x0D;
    case kPanelRowHeader: return 0x0B;
    default: return 0;
    }
}

MonitorCell PanelValueCell(const PanelMonitorRecord& record, PanelContent content, int axis, bool stopped) {
    if (axis < 0 || axis >= kMonitorAxisCount || content == PanelContent::None)
        return {};
    // Tested before the state, so that a stopped panel doesn't go on showing the last state it
    // read as if it were current.
    if (stopped)
        return Dashes(CellColours::ToolTip);
    // Must come before the connection test, which would replace the state of an unconnected axis
    // with dashes.
    if (content == PanelContent::State)
        return StateCell(record, axis);
    if (!record.IsConnected(axis))
        return Dashes();
    const PanelMonitorAxis& a = record.axes[std::size_t(axis)];
    switch (content) {
    case PanelContent::CurrentValue: return Number(FormatScaledDecimal(UnitPositionDecimals(a.unitCode), a.currentValue));
    case PanelContent::Unit: {
        const QString name = CParamSet::UnitName(a.unitCode, true);
        return name.isEmpty() ? Dashes() : MonitorCell{name};
    }
    case PanelContent::HomeReturnMode: return HomeReturnModeCell(a.homeReturnMode);
    case PanelContent::JogSpeed: return Number(FormatScaledDecimal(UnitSpeedDecimals(a.unitCode), a.jogSpeed));
    case PanelContent::StartingTable: return Number(std::to_string(a.startingTable));
    case PanelContent::ActiveTable: return Number(std::to_string(a.activeTable));
    case PanelContent::ErrorCode: return {AlarmCodeText(a.errorCode)};
    case PanelContent::WarningCode: return {AlarmCodeText(a.warningCode)};
    default: break;
    }
    return {};
}

QString PanelButtonText(const PanelRowDef& row, const PanelMonitorRecord& record, int axis) {
    // The range test has to precede the record's bit tests, which shift by 8 + axis. An axis that
    // is not connected keeps the ordinary text, whatever its busy bit says.
    const bool running = row.runningTextId != 0 && axis >= 0 && axis < kMonitorAxisCount && record.IsConnected(axis) &&
                         record.IsRunning(axis);
    return Resources::LoadString(running ? row.runningTextId : row.buttonTextId);
}
