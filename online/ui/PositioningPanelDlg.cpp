/*
 * Describes the positioning panel as a table of rows and carries out what its buttons ask.
 * BuildPanel turns kRows into the panel, and a pressed button comes back through OnCellAction with
 * the action number from its row. The two handlers defined here check the connection first, then
 * work from the last polled Record(). They count axes from 0, while PanelActionInfo counts them
 * from 1.
 */
#include "online/ui/PositioningPanelDlg.h"

#include "model/AxisGroupSet.h"
#include "online/MonitorPolls.h"
#include "online/PositioningRequest.h"
#include "online/StartingTableWrite.h"
#include "online/ToolOprSession.h"
#include "online/ValueInput.h"
#include "online/ui/ValueInputDlg.h"
#include "platform/Resources.h"

namespace {

using C = PanelContent;
using A = CPositioningPanelDlg::Action;

// Rows without a button carry action 0, so the Action values start at 1. Operate has two captions
// because the same button starts and stops.
constexpr PanelRowDef kRows[] = {
    {kPanelRowHeader, 0, 0, C::Header},
    {kPanelRowValue, 0, IDS_PANEL_ZERO_OFFSET, C::CurrentValue},
    {kPanelRowPushButton, A::kActionZeroOffset, 0, C::Button, IDS_PANEL_CHANGE},
    {kPanelRowValue, 0, IDS_PANEL_UNIT, C::Unit},
    {},
    {kPanelRowValue, 0, IDS_PANEL_ACTIVE_TABLE, C::ActiveTable},
    {kPanelRowValue, 0, IDS_PANEL_START_TABLE, C::StartingTable},
    {kPanelRowPushButton, A::kActionStartingTable, 0, C::Button, IDS_PANEL_CHANGE},
    {kPanelRowPushButton, A::kActionOperate, 0, C::Button, IDS_PANEL_OPERATE, IDS_PANEL_STOP},
    {},
    {kPanelRowValue, 0, IDS_PANEL_STATE, C::State},
    {kPanelRowValue, 0, IDS_PANEL_ERROR_CODE, C::ErrorCode},
    {kPanelRowPushButton, A::kActionErrorClear, 0, C::Button, IDS_PANEL_ERROR_CLEAR},
    {kPanelRowValue, 0, IDS_PANEL_WARNING_CODE, C::WarningCode},
    {kPanelRowPushButton, A::kActionWarningClear, 0, C::Button, IDS_PANEL_WARNING_CLEAR},
};

}  // namespace

CPositioningPanelDlg::CPositioningPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent,
                                           const PanelSetup& setup)
    : COperationPanelDlg(IDD, link, axes, parent, setup) {
    setWindowTitle(Resources::LoadString(IDS_PANEL_POSITIONING_CAPTION));
    BuildPanel(kRows, IDC_POS_CAPTION, IDC_POS_SCROLL, IDC_POS_HELP, IDH_POSITIONING_PANEL);
}

// Shutdown runs here because PollOwn is virtual: once the base destructor is reached, this class's
// override is gone.
CPositioningPanelDlg::~CPositioningPanelDlg() { Shutdown(); }

int CPositioningPanelDlg::PollOwn(MonitorLink& link, int firstColumn, PanelMonitorRecord& record) {
    return PollPanelExtras(link, Axes(), PanelKind::Positioning, firstColumn, record);
}

void CPositioningPanelDlg::OnCellAction(BYTE action, const PanelActionInfo& info) {
    switch (action) {
    case kActionZeroOffset: return OnZeroOffsetChange(info);
    case kActionStartingTable: return OnStartingTableChange(info);
    case kActionOperate: return OnOperate(info);
    case kActionErrorClear: return OnClearAlarm(info, true);
    case kActionWarningClear: return OnClearAlarm(info, false);
    default: break;
    }
}

void CPositioningPanelDlg::OnStartingTableChange(const PanelActionInfo& info) {
    if (!CheckConnected(info))
        return;
    const int axis = info.axis - 1;
    CValueInputDlg input(this);
    input.SetType(kInputStartTable);
    input.SetValue(Record().axes[std::size_t(axis)].startingTable);
    // Captions go by column over all axes, not by axis number: scrolled by 2, a press in column 1
    // asks for caption 3.
    input.SetExtraCaption(Axes().AxisCaption(ScrollPosition() + info.column));
    // The panel can be stopped while the input is open, so OK alone is not enough to go on and
    // write.
    if (input.DoModal() != IDOK || Stopped())
        return;
    if (!WriteStartingTables(Link(), Axes(), axis, WORD(input.Value())))
        EndPanel(kToolOprCommFailed);
}

void CPositioningPanelDlg::OnOperate(const PanelActionInfo& info) {
    if (!CheckConnected(info))
        return;
    const PositioningOutcome outcome = RunPositioningRequest(Link(), Axes(), Record(), info.axis - 1);
    if (outcome.Started()) {
        // The axis noted is the one the request really started, which in a group can differ from
        // the column pressed. A stop or a failed start skips this block but still reaches the
        // notice below.
        Guard().NoteStarted(outcome.target.axis);
        StartWatch();
    }
    NotifyGroupPositioning(Link(), outcome);
}
