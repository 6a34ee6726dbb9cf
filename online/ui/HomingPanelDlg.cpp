/*
 * Defines the homing panel as a table of rows on top of COperationPanelDlg: the constructor builds
 * the panel from kRows, and a button's action number comes back through OnCellAction, which picks
 * the handler. PollOwn adds the values of this kind of panel to the record being polled, and the
 * running state in the panel's record decides what the home return button does.
 */
#include "online/ui/HomingPanelDlg.h"

#include "link/ToolOprReport.h"
#include "link/UnitLink.h"
#include "online/MonitorPolls.h"
#include "platform/Resources.h"

namespace {

using C = PanelContent;

// An action number here needs its case in OnCellAction, or the button does nothing. The home
// return button has two captions because a press either starts or stops.
constexpr PanelRowDef kRows[] = {
    {kPanelRowHeader, 0, 0, C::Header},
    {kPanelRowValue, 0, IDS_PANEL_ZERO_OFFSET, C::CurrentValue},
    {kPanelRowPushButton, CHomingPanelDlg::kActionZeroOffset, 0, C::Button, IDS_PANEL_CHANGE},
    {kPanelRowValue, 0, IDS_PANEL_UNIT, C::Unit},
    {},
    {kPanelRowValue, 0, IDS_PANEL_HOME_MODE, C::HomeReturnMode},
    {kPanelRowPushButton, CHomingPanelDlg::kActionHomeReturn, 0, C::Button, IDS_PANEL_START, IDS_PANEL_STOP},
    {},
    {},
    {},
    {kPanelRowValue, 0, IDS_PANEL_STATE, C::State},
    {kPanelRowValue, 0, IDS_PANEL_ERROR_CODE, C::ErrorCode},
    {kPanelRowPushButton, CHomingPanelDlg::kActionErrorClear, 0, C::Button, IDS_PANEL_ERROR_CLEAR},
    {kPanelRowValue, 0, IDS_PANEL_WARNING_CODE, C::WarningCode},
    {kPanelRowPushButton, CHomingPanelDlg::kActionWarningClear, 0, C::Button, IDS_PANEL_WARNING_CLEAR},
};

}  // namespace

CHomingPanelDlg::CHomingPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent, const PanelSetup& setup)
    : COperationPanelDlg(IDD, link, axes, parent, setup) {
    setWindowTitle(Resources::LoadString(IDS_PANEL_HOMING_CAPTION));
    BuildPanel(kRows, IDC_HOMING_CAPTION, IDC_HOMING_SCROLL, IDC_HOMING_HELP, IDH_HOMING_PANEL);
}

// Called here because PollOwn and OnCellAction no longer reach this class once its destructor has
// finished.
CHomingPanelDlg::~CHomingPanelDlg() { Shutdown(); }

int CHomingPanelDlg::PollOwn(MonitorLink& link, int firstColumn, PanelMonitorRecord& record) {
    return PollPanelExtras(link, Axes(), PanelKind::Homing, firstColumn, record);
}

void CHomingPanelDlg::OnCellAction(BYTE action, const PanelActionInfo& info) {
    switch (action) {
    case kActionZeroOffset: return OnZeroOffsetChange(info);
    case kActionHomeReturn: return OnHomeReturn(info);
    case kActionErrorClear: return OnClearAlarm(info, true);
    case kActionWarningClear: return OnClearAlarm(info, false);
    default: break;
    }
}

void CHomingPanelDlg::OnHomeReturn(const PanelActionInfo& info) {
    if (!CheckConnected(info))
        return;
    // Panel axes count from 1, link, record and guard from 0: axis 2 becomes 1.
    const int axis = info.axis - 1;
    if (Record().IsRunning(axis)) {
        PanelRequest(toolopr::kDecelStop, [&] { return Link().DecelerationStop(axis); });
        return;
    }
    // Only an accepted start, which returns 0, is noted in the guard and watched.
    if (PanelRequest(toolopr::kHomeReturn, [&] { return Link().StartHomeReturn(axis); }) != 0)
        return;
    Guard().NoteStarted(axis);
    StartWatch();
}
