/*
 * Shows the unit's status record as a table of axes with three single values around it. m_monitor
 * polls through PollStatusDisplay and calls Refresh, which sets the three labels and schedules a
 * repaint of the table. The table keeps no cell texts of its own from here: it asks CellAt, which
 * works them out from Record() and the scroll position. Scrolling therefore needs no new poll.
 */
#include "online/ui/StatusDisplayDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "online/ui/MonitorTable.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogFont.h"

namespace {

// Rows are added in the order of StatusRows(), and CellAt turns a table row straight back into a
// StatusRow. The list must therefore follow the order of the enum, or captions and cells drift
// apart.
std::vector<CMonitorTable::Row> TableRows() {
    std::vector<CMonitorTable::Row> rows;
    for (const MonitorRowInfo& info : StatusRows()) {
        const bool heading = IsStatusHeading(StatusRow(info.row));
        rows.push_back({Resources::LoadString(info.captionId),
                        heading ? CMonitorTable::RowKind::Heading : CMonitorTable::RowKind::Cells});
    }
    return rows;
}

QStringList SampleTexts() {
    QStringList texts;
    for (UINT id : {IDS_STAT_CONNECTED, IDS_STAT_NOT_CONNECTED, IDS_STAT_WITHIN_RANGE, IDS_STAT_OUT_OF_RANGE,
                    IDS_STAT_PROXIMITY, IDS_STAT_INACTIVE})
        texts << Resources::LoadString(id);
    return texts;
}

// A value below the table or beside the model: plain text in a sunken field.
QLabel* ValueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(2);
    return label;
}

}  // namespace

// The labels are created before m_monitor, whose callback writes to them through Refresh.
CStatusDisplayDlg::CStatusDisplayDlg(const CAxisGroupSet& axes, MonitorLink& link, QWidget* parent, MonitorHost* host)
    : CMonitorDialog(IDD, axes, link, host, parent),
      m_model(ValueLabel(this)),
      m_fromCount(ValueLabel(this)),
      m_version(ValueLabel(this)),
      m_monitor(Host(), link, axes, &PollStatusDisplay, [this] { Refresh(); }) {
    setWindowTitle(Resources::LoadString(IDS_STAT_CAPTION));
    SetControlId(Table(), IDC_STAT_CAPTION_CELL);
    CreateCommonControls(IDC_STAT_SCROLL, IDC_STAT_HELP, IDH_STATUS_DISPLAY);
    auto* modelCaption = new QLabel(Resources::LoadString(IDS_STAT_MODEL), this);
    SetControlId(modelCaption, IDC_STAT_MODEL);
    ApplyDialogFont(this, false);
    Table()->SetRows(TableRows(), SampleTexts());
    Table()->SetCellSource([this](int row, int column) { return CellAt(row, column); });
    Table()->setFixedSize(Table()->sizeHint());

    auto* layout = new QVBoxLayout(this);
    auto* modelLine = new QHBoxLayout;
    modelCaption->setFixedWidth(Table()->CaptionWidth());
    modelLine->addWidget(modelCaption);
    modelLine->addWidget(m_model, 1);
    layout->addLayout(modelLine);
    layout->addWidget(Table());
    auto* bar = new QHBoxLayout;
    // The spacing is as wide as the caption column, so the scroll bar lies under the axis columns
    // it moves.
    bar->addSpacing(Table()->CaptionWidth());
    bar->addWidget(ScrollBar(), 1);
    layout->addLayout(bar);
    auto* below = new QGridLayout;
    below->addWidget(new QLabel(Resources::LoadString(IDS_STAT_FROM_COUNT), this), 0, 0);
    below->addWidget(m_fromCount, 0, 1);
    below->addWidget(new QLabel(Resources::LoadString(IDS_STAT_VERSION), this), 1, 0);
    below->addWidget(m_version, 1, 1);
    below->setColumnMinimumWidth(0, Table()->CaptionWidth() - below->spacing());
    // The empty third column takes the spare width, which keeps the two value fields from
    // stretching across the window.
    below->setColumnStretch(2, 1);
    // The table's width is already fixed above, so it can be used before the window is shown: 600
    // pixels give a field of at least 100.
    m_fromCount->setMinimumWidth(Table()->width() / 6);
    layout->addLayout(below);
    FinishLayout(layout);
    Refresh();
}

// Polling ends while the labels and the record still exist. Engine() is virtual and no longer
// reaches this class once the base destructor runs.
CStatusDisplayDlg::~CStatusDisplayDlg() { Engine().Shutdown(); }

MonitorCell CStatusDisplayDlg::CellAt(int row, int column) const {
    const int axis = AxisOfVisibleColumn(column);
    // A column beyond the last axis and a row outside the list give an empty cell.
    if (axis < 0 || row < 0 || row >= int(StatusRows().size()))
        return {};
    // The axis row comes from the axis set rather than the record, so it is right even before the
    // first poll.
    if (StatusRow(row) == StatusRow::Axis)
        return {Axes().AxisCaption(ScrollPosition() + column)};
    return StatusCell(Record(), StatusRow(row), axis);
}

QString CStatusDisplayDlg::ShownModel() const { return StatusModelText(Record()); }

QString CStatusDisplayDlg::ShownFromCount() const {
    return StatusFromCountText(Record(), m_monitor.Engine().IsStopping());
}

QString CStatusDisplayDlg::ShownVersion() const { return StatusVersionText(Record(), m_monitor.Engine().IsStopping()); }

void CStatusDisplayDlg::Refresh() {
    m_model->setText(ShownModel());
    m_fromCount->setText(ShownFromCount());
    m_version->setText(ShownVersion());
    Table()->update();
}
