/*
 * Builds a table of live axis values with clear buttons and a recording pane below, and refreshes
 * them from the repaint callback it gives to m_monitor. The table pulls its contents: a repaint
 * only invalidates it, and the cell source set in the constructor then asks CellAt for each text
 * out of the record last shown. The same repaint hands that record to the trace pane. kTableRows
 * is indexed by the Row enum of the header, so a row added to one needs its counterpart at the
 * same place in the other. Columns count from 0 among the visible ones, except in OnClear, which
 * counts from 1.
 */
#include "online/ui/DataMonitorDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "online/ui/MonitorTable.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogFont.h"

namespace {

using Kind = CMonitorTable::RowKind;

// What each table row shows: a value row of the data monitor, a gap, or a row of clear buttons.
struct TableRow {
    DataMonitorRow shown;
    Kind kind;
};

// Gap and Controls rows carry Axis only as a filler, since their shown value is not read. An extra
// row fails to compile against kRowCount, but a forgotten one would leave a zero-filled row at the
// end.
constexpr TableRow kTableRows[CDataMonitorDlg::kRowCount] = {
    {DataMonitorRow::Axis, Kind::Cells},
    {DataMonitorRow::ActiveTable, Kind::Cells},
    {DataMonitorRow::AuxiliaryCode, Kind::Cells},
    {DataMonitorRow::Axis, Kind::Gap},
    {DataMonitorRow::AmpCurrentValue, Kind::Cells},
    {DataMonitorRow::CurrentValue, Kind::Cells},
    {DataMonitorRow::Torque, Kind::Cells},
    {DataMonitorRow::ActualSpeed, Kind::Cells},
    {DataMonitorRow::Axis, Kind::Gap},
    {DataMonitorRow::State, Kind::Cells},
    {DataMonitorRow::ErrorCode, Kind::Cells},
    {DataMonitorRow::Axis, Kind::Controls},
    {DataMonitorRow::WarningCode, Kind::Cells},
    {DataMonitorRow::Axis, Kind::Controls},
};

std::vector<CMonitorTable::Row> TableRows() {
    std::vector<CMonitorTable::Row> rows;
    for (const TableRow& row : kTableRows) {
        QString caption;
        if (row.kind == Kind::Cells)
            for (const MonitorRowInfo& info : DataMonitorRows())
                if (info.row == int(row.shown))
                    caption = Resources::LoadString(info.captionId);
        rows.push_back({caption, row.kind});
    }
    return rows;
}

// The widest texts of an axis column.
QStringList SampleTexts() {
    return {Resources::LoadString(IDS_MON_STATE_ERROR), Resources::LoadString(IDS_MON_NOT_CONNECTED),
            AlarmCodeText(0xFFFFFFFF),                   QStringLiteral("-21474.83648 inch "),
            QStringLiteral("-2147483648 degree "),       Resources::LoadString(IDS_MON_WARNING_CLEAR) + QStringLiteral("MM")};
}

}  // namespace

// The callback is handed over before the buttons and the trace pane exist, which is why OnRepaint
// tests m_tracePane first.
CDataMonitorDlg::CDataMonitorDlg(const CAxisGroupSet& axes, MonitorLink& link, QWidget* parent, MonitorHost* host)
    : CMonitorDialog(IDD, axes, link, host, parent),
      m_monitor(Host(), link, axes, &PollDataMonitor, [this] { OnRepaint(); }) {
    setWindowTitle(Resources::LoadString(IDS_MON_CAPTION));
    SetControlId(Table(), IDC_MON_CAPTION_CELL);
    CreateCommonControls(IDC_MON_SCROLL, IDC_MON_HELP, IDH_DATA_MONITOR);
    for (int c = 0; c < kVisibleColumns; ++c) {
        for (bool error : {true, false}) {
            auto* button = new QPushButton(Resources::LoadString(error ? IDS_MON_ERROR_CLEAR : IDS_MON_WARNING_CLEAR), Table());
            button->setAutoDefault(false);
            button->setVisible(false);
            // The ids of one button kind must be consecutive: column 2 gets the first id plus 2.
            SetControlId(button, (error ? IDC_MON_ERROR_CLEAR1 : IDC_MON_WARNING_CLEAR1) + c);
            connect(button, &QPushButton::clicked, this, [this, c, error] { OnClear(c + 1, error); });
            (error ? m_errorClear : m_warningClear)[std::size_t(c)] = button;
        }
    }
    // The font goes on before anything is measured, because the height of the button rows comes
    // from a button's size hint.
    ApplyDialogFont(this, false);
    Table()->SetRows(TableRows(), SampleTexts(), m_errorClear[0]->sizeHint().height() + 4);
    Table()->SetCellSource([this](int row, int column) { return CellAt(row, column); });
    Table()->setFixedSize(Table()->sizeHint());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table());
    auto* bar = new QHBoxLayout;
    bar->addSpacing(Table()->CaptionWidth());
    bar->addWidget(ScrollBar(), 1);
    layout->addLayout(bar);
    m_tracePane = new CTracePane(axes, this);
    layout->addWidget(m_tracePane);
    FinishLayout(layout);
    // The buttons are children of the table outside any layout, so they are placed by hand once
    // the table has its rows and size.
    PlaceClearButtons();
}

// Stops the engine while the members its callback uses still exist. In a destructor the virtual
// Engine() resolves to this class's own override.
CDataMonitorDlg::~CDataMonitorDlg() { Engine().Shutdown(); }

// A repaint after monitoring stopped brings no new cycle to record.
void CDataMonitorDlg::OnRepaint() {
    Table()->update();
    if (m_tracePane && !m_monitor.Engine().IsStopping())
        m_tracePane->OnCycle(Host().NowMs(), Record());
}

MonitorCell CDataMonitorDlg::CellAt(int row, int column) const {
    const int axis = AxisOfVisibleColumn(column);
    if (axis < 0 || row < 0 || row >= kRowCount)
        return {};
    // The caption follows the scroll position and needs no record: scrolled by 2, column 1 shows
    // the caption of index 3.
    if (row == kRowAxis)
        return {Axes().AxisCaption(ScrollPosition() + column)};
    if (kTableRows[row].kind != Kind::Cells)
        return {};
    return DataMonitorCell(Record(), kTableRows[row].shown, axis, m_monitor.Engine().IsStopping());
}

QPushButton* CDataMonitorDlg::ClearButton(int column, bool error) const {
    return column >= 0 && column < kVisibleColumns ? (error ? m_errorClear : m_warningClear)[std::size_t(column)]
                                                   : nullptr;
}

// Each shown column has its two buttons, in the middle of their cells.
void CDataMonitorDlg::PlaceClearButtons() {
    for (int c = 0; c < kVisibleColumns; ++c) {
        for (bool error : {true, false}) {
            QPushButton* button = ClearButton(c, error);
            const QRect cell = Table()->CellRect(error ? kRowErrorClear : kRowWarningClear, c);
            if (cell.isEmpty()) {
                button->setVisible(false);
                continue;
            }
            // With a cell 100 wide starting at 0 and a size hint of 60, the width is min(92, 76) =
            // 76 and the left edge 49 - 38 = 11. setLeft keeps the right edge and so changes the
            // width, hence setWidth after it.
            QRect r = cell.adjusted(4, 2, -4, -2);
            const int width = std::min(r.width(), button->sizeHint().width() + 16);
            r.setLeft(cell.center().x() - width / 2);
            r.setWidth(width);
            button->setGeometry(r);
            button->setVisible(true);
        }
    }
}

void CDataMonitorDlg::OnClear(int column, bool error) {
    const int axis = AxisOfVisibleColumn(column - 1);
    if (axis < 0)
        return;
    if (!Record().IsConnected(axis)) {
        ShowMessageId(IDS_AXIS_NOT_CONNECTED, MB_OK);
        return;
    }
    // The request names the axis by its bit, so axis index 2 sends 4; one byte has room for
    // indexes 0 to 7. A result other than 0 is an error to show.
    if (const int rc = Link().WriteClearRequest(BYTE(1u << axis), error))
        ShowMessage(Link().FormatError(rc), MB_ICONEXCLAMATION);
}

void CDataMonitorDlg::DisableWhileClosing() {
    m_tracePane->DisableAll();
    for (int c = 0; c < kVisibleColumns; ++c) {
        m_errorClear[std::size_t(c)]->setEnabled(false);
        m_warningClear[std::size_t(c)]->setEnabled(false);
    }
}
