/*
 * Runs the parameter settings dialog on its own copy of the parameters, which the grid edits in
 * place through a pointer. Copying an axis, initializing axes and OK first commit the open cell
 * edit, and stop if it is refused, so they work on what the user sees. OK also needs every shown
 * axis to hold valid values. The caller's parameters are replaced after OK alone, while the column
 * widths go back however the dialog ends.
 */
#include "editors/ui/ParamSettingsDlg.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "document/AppHelpers.h"
#include "platform/Messages.h"
#include "editors/ui/CopyAxisDlg.h"
#include "editors/ui/ParamGrid.h"
#include "editors/ui/UsedAxisDlg.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"
#include "platform/Resources.h"

namespace {

constexpr int kVisibleColumns = 4;
constexpr int kVisibleRows = 16;
constexpr int kGuidanceLines = 4;

// QDialog makes its push buttons auto-default, so Enter could press whichever has the focus.
// Turning that off leaves OK, made default in BuildButtons, as the one Enter presses.
QPushButton* makeButton(const QString& text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    SetControlId(button, id);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CParamSettingsDlg::CParamSettingsDlg(const CAxisGroupSet& axes, const CParamSet& params,
                                     std::vector<std::uint16_t>* columnWidths, bool validateOnOpen, QWidget* parent)
    : QDialog(parent), m_axes(axes), m_params(params), m_pColumnWidths(columnWidths), m_bValidateOnOpen(validateOnOpen) {
    setWindowTitle(Resources::LoadString(IDS_PARAM_SETTINGS_CAPTION));
    m_guidance = new QPlainTextEdit(this);
    SetControlId(m_guidance, kGuidanceId);
    m_guidance->setReadOnly(true);
    m_guidance->setFocusPolicy(Qt::NoFocus);
    QPalette tip = m_guidance->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    m_guidance->setPalette(tip);
    // The guidance field must exist by now: SizeGrid sets its size, and OnCurrentCell writes to it
    // as soon as the grid reports a current cell.
    BuildGrid();

    auto* left = new QVBoxLayout;
    left->addWidget(m_grid);
    left->addWidget(m_guidance);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(BuildButtons(), 0, Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_grid->setFocus();
}

// The grid is a child widget, destroyed by the base class after this body, so its column widths
// can still be read here.
CParamSettingsDlg::~CParamSettingsDlg() { WriteBackWidths(); }

void CParamSettingsDlg::BuildGrid() {
    m_grid = new CParamGrid(this);
    SetControlId(m_grid, kCornerId);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    SetControlId(m_vbar, kVScrollId);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    SetControlId(m_hbar, kHScrollId);
    connect(m_grid, &CCellGrid::currentCellChanged, this, &CParamSettingsDlg::OnCurrentCell);
    m_grid->SetOwner(this);
    m_grid->SetParamSet(&m_params);
    m_grid->SetAxes(m_axes);
    m_grid->AttachVScroll(m_vbar);
    m_grid->AttachHScroll(m_hbar);
    // Needs both scroll bars, whose size hints are part of the grid's fixed size.
    SizeGrid();
    m_grid->SetColumns(m_axes.Count(), m_pColumnWidths);
    m_grid->SetRowCount(m_params.GetParamCount());
}

// The corner fits the longest parameter name; the grid shows four default columns and a page
// of rows, the guidance field a few lines below it.
void CParamSettingsDlg::SizeGrid() {
    const QFontMetrics fm(m_grid->font());
    int nameWidth = 0;
    for (int p = 0; p < m_params.GetParamCount(); ++p)
        nameWidth = std::max(nameWidth, fm.horizontalAdvance(m_params.GetParamName(p)));
    const QSize corner(nameWidth + 12, fm.height() + 7);
    const int frame = 2 * 2 + 2;
    const int width = corner.width() + kVisibleColumns * CParamGrid::kDefaultColumnWidth + m_vbar->sizeHint().width() + frame;
    // Rows count one pixel less than the corner: with a font height of 13 the corner is 20 high
    // and the 16 rows take 16 * 19 = 304, plus scroll bar and frame.
    const int height = corner.height() + kVisibleRows * (corner.height() - 1) + m_hbar->sizeHint().height() + frame;
    m_grid->setFixedSize(width, height);
    m_grid->SetCornerSize(corner);
    m_guidance->setFixedSize(width, kGuidanceLines * fm.lineSpacing() + 12);
}

QWidget* CParamSettingsDlg::BuildButtons() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QPushButton* ok = makeButton(Resources::LoadString(IDS_OK), IDOK, box);
    ok->setDefault(true);
    QPushButton* cancel = makeButton(Resources::LoadString(IDS_CANCEL), IDCANCEL, box);
    QPushButton* copy = makeButton(Resources::LoadString(IDS_COPY_AXIS_BUTTON), kCopyAxisId, box);
    QPushButton* init = makeButton(Resources::LoadString(IDS_INITIALIZE_BUTTON), kInitializeId, box);
    QPushButton* help = makeButton(Resources::LoadString(IDS_HELP_BUTTON), kHelpId, box);
    column->addWidget(ok);
    column->addWidget(cancel);
    column->addSpacing(12);
    column->addWidget(copy);
    column->addWidget(init);
    column->addSpacing(12);
    column->addWidget(help);
    connect(ok, &QPushButton::clicked, this, &CParamSettingsDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CParamSettingsDlg::reject);
    connect(copy, &QPushButton::clicked, this, &CParamSettingsDlg::OnCopyAxis);
    connect(init, &QPushButton::clicked, this, &CParamSettingsDlg::OnInitialize);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(kHelpContextId, true); });
    SetHelpContext(this, kHelpContextId);
    return box;
}

// A cell without an axis or parameter leaves the previous guidance standing.
void CParamSettingsDlg::OnCurrentCell(int column, int row) {
    int group = 0;
    const int axis = m_axes.AxisOfColumn(column, group) - 1;
    const int param = m_params.RowToParam(row);
    if (axis < 0 || param < 0)
        return;
    QString text = m_params.GetParamGuidance(param, axis);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_guidance->setPlainText(text);
}

// Escape and the window's close button also arrive here, so they end with IDCANCEL just as the
// Cancel button does, not with QDialog's own Rejected code.
void CParamSettingsDlg::reject() { done(IDCANCEL); }

void CParamSettingsDlg::OnOK() {
    if (!m_grid->CommitEdit() || !CheckValues())
        return;
    done(IDOK);
}

// Only the axes that have a column are checked: a bad value left in an unused axis's block could
// never be corrected here and would make OK impossible.
bool CParamSettingsDlg::CheckValues() {
    // Works on a scratch copy: the axes without a column are reset there, bit n of the mask
    // standing for axis n, and m_params keeps their values untouched.
    CParamSet shown(m_params);
    unsigned unused = 0;
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis)
        if (m_axes.GroupOf(axis) < 0)
            unused |= 1u << axis;
    shown.InitializeAxes(unused);
    int axis = -1, param = -1;
    // Despite its name, FindFirstInvalid returns true when nothing is wrong; on false, axis and
    // param name the offending value.
    if (shown.FindFirstInvalid(axis, param))
        return true;
    const int column = m_axes.ColumnOfAxis(axis);
    const int row = m_params.ParamToRow(param);
    // MoveCursor takes distances, not a position: from column 1 to column 3 it is given 2.
    if (column >= 0 && row >= 0)
        m_grid->MoveCursor(column - m_grid->CurrentColumn(), row - m_grid->CurrentRow(), true);
    m_grid->setFocus();
    ShowMessageId(IDS_PARAM_VALUE_UNALLOWED, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CParamSettingsDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The flag means that the first paint has already happened, so later repaints do not queue the
    // check again.
    if (m_bFirstPaint)
        return;
    m_bFirstPaint = true;
    // The message waits until the painting is done and the dialog shows.
    if (m_bValidateOnOpen)
        QMetaObject::invokeMethod(this, [this] { CheckValues(); }, Qt::QueuedConnection);
}

void CParamSettingsDlg::OnCopyAxis() {
    if (!m_grid->CommitEdit())
        return;
    CCopyAxisDlg dlg(m_axes, this);
    if (ExecModalDialog(&dlg, IDD_COPY_AXIS) != IDOK)
        return;
    const int source = dlg.GetSourceAxis();
    const int destination = dlg.GetDestinationAxis();
    if (source == destination || source < 0 || destination < 0)
        return;
    m_params.CopyAxisParams(source, destination);
    // The copy also overwrote the destination's unit, so the rest of its group must take over the
    // new one to keep a single unit per group.
    m_grid->SpreadUnitInGroup(destination);
    update();
    m_grid->update();
}

void CParamSettingsDlg::OnInitialize() {
    if (!m_grid->CommitEdit())
        return;
    CUsedAxisDlg dlg(this);
    dlg.SetMode(CUsedAxisDlg::kChooseToInitialize);
    for (int column = 0; column < m_axes.Count(); ++column)
        dlg.SetAxis(m_grid->AxisIndexOfColumn(column), true);
    if (ExecModalDialog(&dlg, IDD_USED_AXIS) != IDOK)
        return;
    const unsigned mask = dlg.GetAxisMask();
    m_params.InitializeAxes(mask);
    int lastGroup = -1;
    // Resetting one axis can leave its unit different from its group's, so the reset axis passes
    // its unit on, even to members that were not chosen. With axes 0 and 1 both reset in group 1,
    // axis 0 does the spreading and axis 1 is skipped. If another group's axis lies between them,
    // the repeat is harmless, since axis 1 already carries axis 0's unit.
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis) {
        const int group = m_axes.GroupOf(axis);
        if (!(mask & (1u << axis)) || group < 1 || group == lastGroup)
            continue;
        m_grid->SpreadUnitInGroup(axis);
        lastGroup = group;
    }
    update();
    m_grid->update();
}

// A null pointer means the caller keeps no widths. Otherwise the old list is replaced, one entry
// per column in display order.
void CParamSettingsDlg::WriteBackWidths() {
    if (!m_pColumnWidths)
        return;
    m_pColumnWidths->clear();
    for (int column = 0; column < m_grid->ColumnCount(); ++column)
        m_pColumnWidths->push_back(std::uint16_t(m_grid->GetColumnWidth(column)));
}

// Returns true after OK; on any other ending params is left as it was.
bool RunParamSettingsDialog(const CAxisGroupSet& axes, CParamSet& params, std::vector<std::uint16_t>* columnWidths,
                            bool validateOnOpen, QWidget* parent) {
    CParamSettingsDlg dlg(axes, params, columnWidths, validateOnOpen, parent);
    if (ExecModalDialog(&dlg, IDD_PARAMETER_SETTINGS) != IDOK)
        return false;
    params = dlg.GetParams();
    return true;
}
