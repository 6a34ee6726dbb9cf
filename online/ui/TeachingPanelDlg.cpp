/*
 * Adds teaching to the JOG panel: a row with a table number for each axis and a button that stores
 * the axis's current value in that table of the document. The JOG base class gets kLowerRows for
 * the lower part and handles the actions not taken here. m_tables links the two halves, as
 * OnTeaching fills it and CellText shows it.
 */
#include "online/ui/TeachingPanelDlg.h"

#include "document/TeachTable.h"
#include "online/ValueInput.h"
#include "online/ui/ValueInputDlg.h"
#include "platform/Resources.h"

namespace {

using C = PanelContent;
using A = CJogPanelDlg::Action;

// Counted from the top of the whole panel, not within kLowerRows, where the table number is entry
// 1. It must move with any row added above.
constexpr int kTableRow = 11;

// The table number has content None because CellText supplies its text.
constexpr PanelRowDef kLowerRows[] = {
    {},
    {kPanelRowValue, 0, IDS_PANEL_TABLE_NO, C::None},
    {kPanelRowPushButton, A::kActionTeaching, 0, C::Button, IDS_PANEL_TEACHING},
    {},
    {kPanelRowValue, 0, IDS_PANEL_STATE, C::State},
    {kPanelRowValue, 0, IDS_PANEL_ERROR_CODE, C::ErrorCode},
    {kPanelRowPushButton, A::kActionErrorClear, 0, C::Button, IDS_PANEL_ERROR_CLEAR},
    {kPanelRowValue, 0, IDS_PANEL_WARNING_CODE, C::WarningCode},
    {kPanelRowPushButton, A::kActionWarningClear, 0, C::Button, IDS_PANEL_WARNING_CLEAR},
};

}  // namespace

CTeachingPanelDlg::CTeachingPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, CVelmoraDoc& doc, QWidget* parent,
                                     const PanelSetup& setup)
    : CJogPanelDlg(link, axes, parent, setup, kLowerRows, IDH_TEACHING_PANEL), m_doc(doc) {
    setWindowTitle(Resources::LoadString(IDS_PANEL_TEACHING_CAPTION));
}

CTeachingPanelDlg::~CTeachingPanelDlg() { Shutdown(); }

QString CTeachingPanelDlg::CellText(int row, int column) const {
    if (row != kTableRow || column < 0)
        return CJogPanelDlg::CellText(row, column);
    const int axis = AxisOfColumn(column) - 1;
    // 0 means no table entered yet, so the cell stays blank.
    if (axis < 0 || m_tables[std::size_t(axis)] == 0)
        return QString();
    return QString::number(m_tables[std::size_t(axis)]);
}

void CTeachingPanelDlg::OnCellAction(BYTE action, const PanelActionInfo& info) {
    if (action == kActionTeaching)
        return OnTeaching(info);
    CJogPanelDlg::OnCellAction(action, info);
}

void CTeachingPanelDlg::OnTeaching(const PanelActionInfo& info) {
    if (!CheckConnected(info))
        return;
    const auto axis = std::size_t(info.axis - 1);
    CValueInputDlg input(this);
    input.SetType(kInputTeachTable);
    if (m_tables[axis] != 0)
        input.SetValue(m_tables[axis]);
    if (input.DoModal() != IDOK || Stopped())
        return;
    m_tables[axis] = int(input.Value());
    update();
    // The value is taken from the record after the input has closed, so it is the latest polled
    // position and not the one at the time of the press.
    TeachTable(m_doc, int(axis), m_tables[axis], Record().axes[axis].currentValue);
}
