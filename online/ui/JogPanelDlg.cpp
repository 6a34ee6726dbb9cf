/*
 * Builds the jog panel from fixed upper rows and a set of lower rows that the second constructor
 * takes, so that a variant can bring its own lower part. A jog lasts as long as its button is
 * held: the press asks the unit to start and notes the jog in the guard, and the release stops
 * what the guard holds. The other buttons arrive as single actions through OnCellAction.
 */
#include "online/ui/JogPanelDlg.h"

#include <vector>

#include "link/ToolOprReport.h"
#include "link/UnitLink.h"
#include "online/MonitorPolls.h"
#include "online/ValueInput.h"
#include "online/ui/ValueInputDlg.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "unitsim/UnitWords.h"

namespace {

using C = PanelContent;
using A = CJogPanelDlg::Action;

// Plus and minus are hold buttons, served by OnCellPress and OnCellRelease; their actions have no
// case in OnCellAction.
constexpr PanelRowDef kUpperRows[] = {
    {kPanelRowHeader, 0, 0, C::Header},
    {kPanelRowValue, 0, IDS_PANEL_ZERO_OFFSET, C::CurrentValue},
    {kPanelRowPushButton, A::kActionZeroOffset, 0, C::Button, IDS_PANEL_CHANGE},
    {kPanelRowValue, 0, IDS_PANEL_UNIT, C::Unit},
    {},
    {kPanelRowValue, 0, IDS_PANEL_JOG_SPEED, C::JogSpeed},
    {kPanelRowPushButton, A::kActionJogSpeed, 0, C::Button, IDS_PANEL_CHANGE},
    {kPanelRowHoldButton, A::kActionJogPlus, 0, C::Button, IDS_PANEL_PLUS},
    {kPanelRowHoldButton, A::kActionJogMinus, IDS_PANEL_JOG, C::Button, IDS_PANEL_MINUS},
};

constexpr PanelRowDef kJogLowerRows[] = {
    {},
    {kPanelRowValue, 0, IDS_PANEL_STATE, C::State},
    {kPanelRowValue, 0, IDS_PANEL_ERROR_CODE, C::ErrorCode},
    {kPanelRowPushButton, A::kActionErrorClear, 0, C::Button, IDS_PANEL_ERROR_CLEAR},
    {kPanelRowValue, 0, IDS_PANEL_WARNING_CODE, C::WarningCode},
    {kPanelRowPushButton, A::kActionWarningClear, 0, C::Button, IDS_PANEL_WARNING_CLEAR},
};

std::vector<PanelRowDef> JogRows(std::span<const PanelRowDef> lower) {
    std::vector<PanelRowDef> rows(std::begin(kUpperRows), std::end(kUpperRows));
    rows.insert(rows.end(), lower.begin(), lower.end());
    return rows;
}

}  // namespace

CJogPanelDlg::CJogPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent, const PanelSetup& setup)
    : CJogPanelDlg(link, axes, parent, setup, kJogLowerRows, IDH_JOG_PANEL) {
    setWindowTitle(Resources::LoadString(IDS_PANEL_JOG_CAPTION));
}

CJogPanelDlg::CJogPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent, const PanelSetup& setup,
                           std::span<const PanelRowDef> lowerRows, UINT helpContext)
    : COperationPanelDlg(IDD, link, axes, parent, setup) {
    // The joined rows are a temporary that ends with this call.
    BuildPanel(JogRows(lowerRows), IDC_JOG_CAPTION, IDC_JOG_SCROLL, IDC_JOG_HELP, helpContext);
}

// Shut down while PollOwn and the cell handlers still resolve to this class.
CJogPanelDlg::~CJogPanelDlg() { Shutdown(); }

// While the guard holds a jog, a request to close through here does nothing: the window stays to
// receive the release that stops the axis.
void CJogPanelDlg::reject() {
    if (Guard().HoldsJog())
        return;
    COperationPanelDlg::reject();
}

int CJogPanelDlg::PollOwn(MonitorLink& link, int firstColumn, PanelMonitorRecord& record) {
    return PollPanelExtras(link, Axes(), PanelKind::Jog, firstColumn, record);
}

void CJogPanelDlg::OnCellPress(BYTE action, const PanelActionInfo& info) {
    if (action == kActionJogPlus || action == kActionJogMinus)
        OnJogPress(info, action == kActionJogPlus);
}

void CJogPanelDlg::OnCellRelease(BYTE action, const PanelActionInfo& info) {
    if (action == kActionJogPlus || action == kActionJogMinus)
        OnJogRelease(info, action == kActionJogPlus);
}

void CJogPanelDlg::OnCellAction(BYTE action, const PanelActionInfo& info) {
    switch (action) {
    case kActionZeroOffset: return OnZeroOffsetChange(info);
    case kActionJogSpeed: return OnJogSpeedChange(info);
    case kActionErrorClear: return OnClearAlarm(info, true);
    case kActionWarningClear: return OnClearAlarm(info, false);
    default: break;
    }
}

void CJogPanelDlg::OnJogPress(const PanelActionInfo& info, bool plus) {
    if (!CheckConnected(info))
        return;
    const int axis = info.axis - 1;
    // The watch is on before the axis can move.
    StartWatch();
    // A refused start is not noted, so the release that follows finds nothing to stop.
    if (PanelRequest(toolopr::kJog, [&] { return Link().StartJog(axis, plus); }) == 0)
        Guard().NoteJog(axis, plus);
}

void CJogPanelDlg::OnJogRelease(const PanelActionInfo& info, bool plus) {
    const int axis = info.axis - 1;
    // Axis and direction must both match a noted jog; letting go of a button whose start was
    // refused sends no stop.
    if (!Guard().HoldsJog(axis, plus))
        return;
    ReportFailure(toolopr::kJog, Guard().StopJog(axis, plus));
}

void CJogPanelDlg::OnJogSpeedChange(const PanelActionInfo& info) {
    if (!CheckConnected(info))
        return;
    const int axis = info.axis - 1;
    const PanelMonitorAxis& shown = Record().axes[std::size_t(axis)];
    CValueInputDlg input(this);
    input.SetType(JogSpeedInputType(shown.unitCode));
    input.SetValue(shown.jogSpeed);
    // The panel may have been stopped while the input dialog was open, so OK alone is not enough
    // to go on to the link.
    if (input.DoModal() != IDOK || Stopped())
        return;
    const auto speed = std::uint32_t(input.Value());
    // Low word first: 100000 (0x186A0) goes out as 0x86A0 and 0x0001.
    const WORD words[2] = {WORD(speed & 0xFFFF), WORD(speed >> 16)};
    const UINT offset = unitwords::ParamBlock(axis) + 2 * unitwords::kParamJogSpeedWord;
    // Into the unit's working memory only: the project keeps its own value.
    if (const int rc = Link().WriteWords(offset, 2, words, ERR_SILENT))
        PanelMessage(Link().FormatError(rc), MB_OK | MB_ICONEXCLAMATION);
    update();
}
