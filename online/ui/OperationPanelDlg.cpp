/*
 * Runs a modal panel that paints its own table of axis cells and turns a held mouse button or
 * space bar into press, release and action calls on the derived panel. The monitor engine fills a
 * record through Poll; painting and the action handlers read that record, and the handlers send
 * their requests over the link. A press ends through Ended, whether it was released or lost. Exit,
 * a fatal error, a released watch and the destructor all go through StopEverything, which does its
 * work once and in a fixed order.
 */
#include "online/ui/OperationPanelDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <algorithm>

#include "document/AppHelpers.h"
#include "link/ToolOprReport.h"
#include "link/UnitLink.h"
#include "online/MonitorLink.h"
#include "online/MonitorPolls.h"
#include "online/ToolOprSession.h"
#include "online/ValueInput.h"
#include "online/ui/MonitorTable.h"
#include "online/ui/ValueInputDlg.h"
#include "online/ui/WidgetMonitorHost.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"
#include "unitsim/UnitWords.h"

namespace {

constexpr int kFontPoints = 10;
constexpr int kCaptionChars = 15;
constexpr int kCaptionMargin = 6;
constexpr int kMargin = 10;
constexpr int kGap = 8;

// Runs in the constructor's initialiser list and leaves a new host in own, so that member has to
// be constructed before the one initialised from this result. The same holds for OwnLinkIfNone.
MonitorHost* OwnHostIfNone(const PanelSetup& setup, std::unique_ptr<MonitorHost>& own) {
    if (setup.host)
        return setup.host;
    own = std::make_unique<CWidgetMonitorHost>();
    return own.get();
}

MonitorLink& OwnLinkIfNone(const PanelSetup& setup, CUnitLink& link, std::unique_ptr<MonitorLink>& own) {
    if (setup.monitorLink)
        return *setup.monitorLink;
    own = std::make_unique<CUnitMonitorLink>(link);
    return *own;
}

QPushButton* NewButton(QWidget* parent, UINT textId, int controlId) {
    auto* button = new QPushButton(Resources::LoadString(textId), parent);
    // Buttons in a QDialog are auto-default, and Enter would click one of them.
    button->setAutoDefault(false);
    SetControlId(button, controlId);
    return button;
}

}  // namespace

// Nothing polls yet: the engine starts with the first showing, when the derived panel is complete
// and its PollOwn can be called.
COperationPanelDlg::COperationPanelDlg(int dialogId, CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent,
                                       const PanelSetup& setup)
    : QDialog(parent),
      m_nDialogId(dialogId),
      m_link(link),
      m_axes(axes),
      m_intervals(setup.intervals),
      m_guard(link),
      m_host(OwnHostIfNone(setup, m_ownHost)),
      m_watch(link, setup.intervals.watchMs),
      m_font(Resources::LoadString(IDS_PANEL_FONT_FACE), kFontPoints),
      m_monitor(*m_host, OwnLinkIfNone(setup, link, m_ownMonitorLink), axes,
                [this](MonitorLink& l, const CAxisGroupSet& a, PanelMonitorRecord& r) { return Poll(l, a, r); },
                [this] { OnCycle(); }, setup.intervals.monitorMs) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    m_monitor.Engine().SetErrorReport([this](int code) { FatalEnd(code); });
    m_speedButton = NewButton(this, IDS_PANEL_SPEED_RATE, IDC_PANEL_SPEED_RATE);
    connect(m_speedButton, &QPushButton::clicked, this, [this] { OnSpeedRate(); });
    RegisterControl(m_speedButton);
    m_speedBox = new QLabel(this);
    m_speedBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_speedBox->setAlignment(Qt::AlignCenter);
    QPalette tip = m_speedBox->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    m_speedBox->setPalette(tip);
    m_speedBox->setAutoFillBackground(true);
}

// The derived part is already destroyed here, so virtual calls made while stopping no longer reach
// it. A derived panel that needs its own handlers for this calls Shutdown in its own destructor;
// the call here then returns at once.
COperationPanelDlg::~COperationPanelDlg() { Shutdown(); }

void COperationPanelDlg::Shutdown() { StopEverything(false, true); }

// The common values are read first, and an error there skips the panel's own rows. The first
// column comes from m_firstShown, the copy of m_nFirst that is kept for polling.
int COperationPanelDlg::Poll(MonitorLink& link, const CAxisGroupSet& axes, PanelMonitorRecord& record) {
    const int rc = PollPanelMonitor(link, axes, record);
    return rc != 0 ? rc : PollOwn(link, m_firstShown.load(), record);
}

// Only the columns that show an axis change with a cycle, and the speed rate beside its button.
void COperationPanelDlg::OnCycle() {
    m_speedBox->setText(QString::asprintf("%d %%", int(Record().speedRate)));
    for (int column = 0; column < VisibleColumns() && !Engine().IsStopping(); ++column)
        update(m_rows.ColumnRect(column));
}

void COperationPanelDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_bStarted)
        return;
    // Later showings must not start the engine again. The panel takes the focus itself, since
    // Space and Tab work on its cells only while it has it.
    m_bStarted = true;
    setFocus();
    m_monitor.Engine().Start();
}

// Ends the panel's work once; later calls return at once. pump chooses between the engine's Stop,
// used while the window lives on, and Shutdown for the destructor. restore decides whether the
// speed rate found earlier is written back.
void COperationPanelDlg::StopEverything(bool pump, bool restore) {
    if (m_bStopped)
        return;
    // Both flags go first: the steps below can lead back into the panel, and StartWatch, FatalEnd,
    // reject and a second stop then do nothing.
    m_bEnding = true;
    m_bStopped = true;
    // The held button is let go before the engine stops, so the derived panel still gets its
    // release call.
    LosePress();
    DisableRegistered();
    if (pump)
        Engine().Stop();
    else
        Engine().Shutdown();
    // The failure is only kept here. A message box at this point would hold up the speed rate and
    // the watch behind it.
    m_lastStopFailure = m_guard.StopAll();
    if (restore)
        m_nRestoreError = RestoreSpeedRate();
    // Only once the axes were asked to stop does the watch word go to 0.
    m_watch.Stop();
    update();
}

int COperationPanelDlg::RestoreSpeedRate() {
    if (!m_savedRate)
        return 0;
    // The saved rate is taken out before the write, so it is written back at most once, even if
    // the write fails. The error is returned silently for the caller to show after everything has
    // stopped.
    const WORD rate = *std::exchange(m_savedRate, std::nullopt);
    return m_link.WriteWords(unitwords::kSpeedRate, 1, &rate, ERR_SILENT);
}

void COperationPanelDlg::StartWatch() {
    if (m_bEnding || m_watch.Running())
        return;
    // The watch's callback does not touch the panel itself; it posts to the host. The weak pointer
    // is tested when the posted call runs, so a panel destroyed in the meantime is skipped. The
    // host is copied out for the same reason: the callback then needs no member of the panel.
    const QPointer<COperationPanelDlg> self(this);
    MonitorHost* host = m_host;
    m_watch.Start([self, host] {
        host->Post([self] {
            if (self)
                self->OnWatchEnded();
        });
    });
}

void COperationPanelDlg::OnWatchEnded() {
    // The call was posted, so it can arrive late, when the panel is ending or the watch has been
    // started again. It is then out of date.
    if (m_bEnding || m_watch.Running())
        return;
    if (const int code = m_watch.RecordedError()) {
        // The code is already copied, so the record can be emptied before FatalEnd shows it.
        m_watch.ClearError();
        FatalEnd(code);
        return;
    }
    if (m_watch.Released()) {
        StopEverything(true, true);
        ShowMessageId(IDS_TOOL_MODE_RELEASED, MB_OK);
        if (m_nRestoreError != 0)
            ShowMessage(m_link.FormatError(m_nRestoreError), MB_OK | MB_ICONEXCLAMATION);
        done(kToolOprReleased);
    }
}

// Polling and the watch can both report the same broken link; the first report ends the panel and
// the second returns here. With restore false, no speed rate is written over the link that has
// just failed.
void COperationPanelDlg::FatalEnd(int code) {
    if (m_bEnding)
        return;
    StopEverything(true, false);
    // Comes after StopEverything, so a handler waiting in a value input wakes to a rejected dialog
    // and m_bEnding set, and sends nothing.
    CloseChildDialogs();
    ShowMessage(Resources::LoadString(IDS_MONITOR_STOPPED) + m_link.FormatError(code), MB_OK);
    done(kToolOprCommFailed);
}

// A value input (or any dialog) opened from the panel goes first, as if its user had cancelled it.
void COperationPanelDlg::CloseChildDialogs() {
    // The search also finds hidden dialogs, which have nothing to cancel.
    for (QDialog* child : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            child->reject();
}

int COperationPanelDlg::DoModal() { return ExecModalDialog(this, m_nDialogId); }

// Places everything in pixels measured from the texts, so a longer translation widens the table
// instead of being cut. The rows must be given in display order: their positions, counted from 1,
// are the row numbers used everywhere else.
void COperationPanelDlg::BuildPanel(std::span<const PanelRowDef> rows, int captionId, int scrollId, int helpId,
                                    UINT helpContext) {
    m_rowDefs.assign(rows.begin(), rows.end());
    for (const PanelRowDef& row : rows)
        m_rows.Add(row.kind, row.action, PanelRowFlags(row.kind));
    const QFontMetrics metrics(m_font);
    const int rowHeight = metrics.height() + 10;
    int captionWidth = DefaultCaptionWidth();
    // Wide enough for a full 32-bit value and for the widest state and button texts.
    int columnWidth = metrics.horizontalAdvance(QStringLiteral("-2147483648"));
    for (UINT id : {IDS_MON_STATE_ERROR, IDS_MON_STATE_WARNING, IDS_MON_STATE_ACTIVE, IDS_MON_STATE_INACTIVE,
                    IDS_MON_NOT_CONNECTED})
        columnWidth = std::max(columnWidth, metrics.horizontalAdvance(Resources::LoadString(id)));
    for (const PanelRowDef& row : rows) {
        for (UINT id : {row.buttonTextId, row.runningTextId})
            if (id)
                columnWidth = std::max(columnWidth, metrics.horizontalAdvance(Resources::LoadString(id)));
        if (row.captionId)
            captionWidth = std::max(captionWidth, metrics.horizontalAdvance(Resources::LoadString(row.captionId)) + 2 * kGap);
    }
    columnWidth += 2 * kGap;
    auto* caption = new QLabel(this);
    SetControlId(caption, captionId);
    caption->setGeometry(kMargin, kMargin, captionWidth, rowHeight);
    auto* scroll = new QScrollBar(Qt::Horizontal, this);
    SetControlId(scroll, scrollId);
    const int tableWidth = captionWidth + CPanelRows::kColumns * columnWidth;
    // The caption label takes the place of the first row, so the table starts at the margin. Nine
    // rows of 25 pixels put the bar at 10 + 225 + 4 = 239.
    const int scrollTop = kMargin + rowHeight * int(rows.size()) + kGap / 2;
    scroll->setGeometry(kMargin + captionWidth, scrollTop, CPanelRows::kColumns * columnWidth, scroll->sizeHint().height());

    QPushButton* help = NewButton(this, IDS_MON_HELP, helpId);
    QPushButton* exit = NewButton(this, IDS_TOOL_EXIT_BUTTON, IDCANCEL);
    connect(help, &QPushButton::clicked, this, [helpContext] { ShowHelp(helpContext, true); });
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });
    RegisterControl(help);
    RegisterControl(exit);
    const int buttonTop = scrollTop + scroll->height() + kGap + kGap / 2;
    const int buttonHeight = exit->sizeHint().height();
    const int buttonWidth = std::max({exit->sizeHint().width(), help->sizeHint().width(), m_speedButton->sizeHint().width()});
    m_speedButton->setGeometry(kMargin, buttonTop, buttonWidth, buttonHeight);
    m_speedBox->setGeometry(kMargin + buttonWidth + kGap, buttonTop,
                            QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000 %")) + 2 * kGap, buttonHeight);
    exit->setGeometry(kMargin + tableWidth - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    help->setGeometry(exit->x() - kGap - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    // Must come before SetTableAnchor, which works the column width out from width(): taking away
    // both margins and the caption column and dividing by the column count gives columnWidth back.
    setFixedSize(tableWidth + 2 * kMargin, buttonTop + buttonHeight + kMargin);
    SetTableAnchor(caption, scroll, captionWidth);
}

const PanelRowDef* COperationPanelDlg::RowDef(int row) const {
    return row >= 1 && row <= int(m_rowDefs.size()) ? &m_rowDefs[std::size_t(row - 1)] : nullptr;
}

int COperationPanelDlg::DefaultCaptionWidth() const {
    return QFontMetrics(m_font).horizontalAdvance(QString(kCaptionChars, u'W')) + kCaptionMargin;
}

void COperationPanelDlg::SetTableAnchor(QLabel* caption, QScrollBar* scroll, int captionWidth) {
    // Zero or a negative width asks for the default caption column.
    if (captionWidth <= 0)
        captionWidth = DefaultCaptionWidth();
    const QRect anchor = caption->geometry();
    const int columnWidth = std::max(1, (width() - anchor.left() * 2 - captionWidth) / CPanelRows::kColumns);
    m_rows.SetGeometry(anchor, captionWidth, columnWidth);
    m_scroll = scroll;
    const int count = m_axes.Count();
    m_scroll->setEnabled(count > CPanelRows::kColumns);
    // The range is set before the signal is connected, so setting it up does not call ScrollTo.
    // With no more axes than columns the range is 0 to 0.
    m_scroll->setRange(0, std::max(0, count - CPanelRows::kColumns));
    m_scroll->setPageStep(CPanelRows::kColumns);
    m_scroll->setSingleStep(1);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) { ScrollTo(value); });
}

void COperationPanelDlg::RegisterControl(QWidget* control) {
    // Controls beyond kMaxRegistered are not taken, and DisableRegistered does not reach them.
    if (m_registered.size() < kMaxRegistered)
        m_registered.append(control);
}

void COperationPanelDlg::DisableRegistered() {
    for (QWidget* control : m_registered)
        control->setEnabled(false);
}

int COperationPanelDlg::VisibleColumns() const {
    return std::clamp(m_axes.Count() - m_nFirst, 0, int(CPanelRows::kColumns));
}

// Gives an axis number counted from 1, with 0 for a column that shows none. The monitor record
// counts from 0, hence the "- 1" wherever the number is used as an index.
int COperationPanelDlg::AxisOfColumn(int column) const {
    if (column < 0 || column >= VisibleColumns())
        return 0;
    int group = 0;
    return m_axes.AxisOfColumn(m_nFirst + column, group);
}

PanelActionInfo COperationPanelDlg::Info(const PanelCell& cell) const {
    return {AxisOfColumn(cell.column), cell.row, cell.column};
}

bool COperationPanelDlg::CheckConnected(const PanelActionInfo& info) {
    // The test for 1 comes first: an empty column has axis 0, which would index the record at -1.
    // Such a column gets the same message as an axis that is not connected.
    if (info.axis >= 1 && Record().IsConnected(info.axis - 1))
        return true;
    PanelMessage(Resources::LoadString(IDS_AXIS_NOT_CONNECTED), MB_OK);
    return false;
}

// Looks at all axes of the record, not just the visible columns, so an axis scrolled out of view
// also keeps Exit from ending the panel. Once the engine is stopping, the answer is no.
bool COperationPanelDlg::AxisRunning() const {
    if (m_monitor.Engine().IsStopping())
        return false;
    for (int axis = 0; axis < kMonitorAxisCount; ++axis)
        if (Record().IsConnected(axis) && Record().IsRunning(axis))
            return true;
    return false;
}

QString COperationPanelDlg::CellText(int row, int column) const {
    const PanelRowDef* rowDef = RowDef(row);
    if (!rowDef)
        return QString();
    if (column < 0)
        return rowDef->captionId ? Resources::LoadString(rowDef->captionId) : QString();
    if (column >= VisibleColumns())
        return QString();
    const int axis = AxisOfColumn(column) - 1;
    switch (rowDef->content) {
    case PanelContent::Header: return m_axes.AxisCaption(m_nFirst + column);
    case PanelContent::Button: return PanelButtonText(*rowDef, Record(), axis);
    default: return PanelValueCell(Record(), rowDef->content, axis, m_bStopped).text;
    }
}

CellColours COperationPanelDlg::CellColour(int row, int column) const {
    const PanelRowDef* rowDef = RowDef(row);
    if (!rowDef || column < 0 || column >= VisibleColumns())
        return CellColours::Face;
    return PanelValueCell(Record(), rowDef->content, AxisOfColumn(column) - 1, m_bStopped).colours;
}

void COperationPanelDlg::ScrollTo(int position) {
    // A held button keeps its axis: the columns do not move under it.
    if (m_press.Held() || position == m_nFirst)
        return;
    // Page Up at position 0 asks for -1 and stays at 0. m_nFirst has to be set before the bar:
    // setValue signals back into this method, which then finds the position unchanged and returns.
    m_nFirst = std::clamp(position, 0, std::max(0, m_axes.Count() - int(CPanelRows::kColumns)));
    m_firstShown.store(m_nFirst);
    if (m_scroll)
        m_scroll->setValue(m_nFirst);
    if (m_focus && m_focus->column >= VisibleColumns())
        m_focus.reset();
    update();
}

void COperationPanelDlg::Pressed(const PanelCell& cell) {
    m_focus = cell;
    // With the mouse grabbed, a release outside the window still arrives here. The grab comes
    // before OnCellPress, because that call may show a message and so end the press again.
    grabMouse();
    update();
    OnCellPress(m_rows.Action(cell.row), Info(cell));
}

// The grab is given back even when no press was held. An end without release only repaints;
// otherwise the derived panel gets the release call first and the action second.
void COperationPanelDlg::Ended(const std::optional<PanelPressEnd>& end) {
    if (mouseGrabber() == this)
        releaseMouse();
    if (!end)
        return;
    update();
    if (!end->release)
        return;
    // The cell still stands for the axis that was pressed, as ScrollTo refuses to move the columns
    // while a button is held.
    const PanelActionInfo info = Info(end->cell);
    OnCellRelease(end->action, info);
    OnCellAction(end->action, info);
}

void COperationPanelDlg::LosePress() { Ended(m_press.Lose()); }

int COperationPanelDlg::PanelMessage(const QString& text, UINT flags) {
    // The box takes the input, and the release of a held button might never reach the panel. The
    // press therefore ends before the box opens.
    LosePress();
    return ShowMessage(text, flags);
}

void COperationPanelDlg::ReportFailure(const ToolOprReportStyle& style, const CPanelAxisGuard::Failure& failure) {
    if (failure.refusal)
        ReportToolOprRefusal(style, *failure.refusal);
    else if (failure.linkCode != 0)
        ReportToolOprLinkError(m_link, style, failure.linkCode);
}

// Runs a request and reports its failure in the given style. Returns 0 for success, -1 when the
// unit refused, which arrives as a CToolOprException, and otherwise the link's error code. A held
// press is ended before the report is shown.
int COperationPanelDlg::PanelRequest(const ToolOprReportStyle& style, const std::function<int()>& request) {
    CPanelAxisGuard::Failure failure;
    try {
        failure.linkCode = request();
    } catch (const CToolOprException& e) {
        failure.refusal = e;
    }
    if (!failure.Failed())
        return 0;
    LosePress();
    ReportFailure(style, failure);
    return failure.refusal ? -1 : failure.linkCode;
}

void COperationPanelDlg::OnZeroOffsetChange(const PanelActionInfo& info) {
    if (!CheckConnected(info))
        return;
    const int axis = info.axis - 1;
    const PanelMonitorAxis& shown = Record().axes[std::size_t(axis)];
    // The unit decides how the offset is entered; type 0 means that its code is unknown, and
    // nothing is asked or written.
    const int type = ZeroOffsetInputType(shown.unitCode);
    if (type == 0) {
        PanelMessage(Resources::LoadString(IDS_ZERO_OFFSET_UNIT_UNKNOWN), MB_OK);
        return;
    }
    CValueInputDlg input(this);
    input.SetType(type);
    input.SetValue(shown.currentValue);
    input.SetExtraCaption(m_axes.AxisCaption(m_nFirst + info.column));
    // The panel can end while the input is open, so m_bEnding is tested again before anything is
    // written. The axis was fixed beforehand and does not change with a later cycle.
    if (input.DoModal() != IDOK || m_bEnding)
        return;
    const auto value = std::int32_t(input.Value());
    PanelRequest(toolopr::kZeroOffset, [&] { return m_link.WriteZeroOffset(axis, value); });
}

void COperationPanelDlg::OnClearAlarm(const PanelActionInfo& info, bool errorSide) {
    if (!CheckConnected(info))
        return;
    // One bit for each axis: axis 3 gives 1 << 2 = 4.
    if (const int rc = m_link.WriteClearRequest(BYTE(1u << (info.axis - 1)), errorSide))
        PanelMessage(m_link.FormatError(rc), MB_OK | MB_ICONEXCLAMATION);
}

void COperationPanelDlg::OnSpeedRate() {
    if (m_bEnding)
        return;
    LosePress();
    CValueInputDlg input(this);
    input.SetType(kInputSpeedRate);
    input.SetValue(Record().speedRate);
    if (input.DoModal() != IDOK || m_bEnding)
        return;
    // Only the first change saves the rate, so the value from before the panel comes back at the
    // end. If the unit had 100 and the user sets 50 and then 30, 100 is restored. If the rate
    // cannot be read, nothing is written, since it could not be restored.
    if (!m_savedRate) {
        // The unit's own rate, not the last cycle's: nothing may have been read yet.
        WORD rate = 0;
        if (m_link.ReadWords(unitwords::kSpeedRate, 1, &rate, ERR_NOTIFY) != 0)
            return;
        m_savedRate = rate;
    }
    const WORD rate = WORD(input.Value());
    m_link.WriteWords(unitwords::kSpeedRate, 1, &rate, ERR_NOTIFY);
}

void COperationPanelDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    if (const auto cell = m_press.Press(event->position().toPoint(), VisibleColumns()))
        Pressed(*cell);
}

void COperationPanelDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QDialog::mouseReleaseEvent(event);
    Ended(m_press.Release(event->position().toPoint()));
}

void COperationPanelDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        // A held key repeats its press event; the repeats are dropped so that one hold is one
        // press. Space is consumed even when no cell has the focus.
        if (!event->isAutoRepeat() && m_focus) {
            if (const auto cell = m_press.PressCell(*m_focus))
                Pressed(*cell);
        }
        return;
    case Qt::Key_PageDown:
        return ScrollTo(m_nFirst + 1);
    case Qt::Key_PageUp:
        return ScrollTo(m_nFirst - 1);
    default:
        QDialog::keyPressEvent(event);
    }
}

void COperationPanelDlg::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !m_press.Held())
        return QDialog::keyReleaseEvent(event);
    // The key has no position of its own, so the centre of the held cell stands in for it and the
    // release counts as made on that cell.
    const PanelCell held = *m_press.HeldCell();
    Ended(m_press.Release(m_rows.CellRect(held.row, held.column).center()));
}

void COperationPanelDlg::wheelEvent(QWheelEvent* event) {
    // Turning away from the user gives a positive delta and moves to lower positions. A delta
    // below 120 gives no step.
    const int notches = event->angleDelta().y() / 120;
    if (notches)
        ScrollTo(m_nFirst - notches);
}

bool COperationPanelDlg::focusNextPrevChild(bool next) {
    // Tab walks through the button cells while the panel itself has the focus, and goes on to the
    // real child widgets after the last one. During a press it skips the cells and takes the
    // normal way.
    if (hasFocus() && !m_press.Held()) {
        if (const auto cell = m_rows.NextButton(m_focus, VisibleColumns(), next)) {
            m_focus = cell;
            update();
            return true;
        }
        m_focus.reset();
    }
    return QDialog::focusNextPrevChild(next);
}

void COperationPanelDlg::focusOutEvent(QFocusEvent* event) {
    // A key or button release would now go to another widget, so the press ends here. Hiding,
    // losing the mouse grab and deactivating the window are handled alike.
    LosePress();
    QDialog::focusOutEvent(event);
}

void COperationPanelDlg::hideEvent(QHideEvent* event) {
    LosePress();
    QDialog::hideEvent(event);
}

bool COperationPanelDlg::event(QEvent* event) {
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate)
        LosePress();
    return QDialog::event(event);
}

void COperationPanelDlg::reject() {
    // Exit, Escape and the close box arrive here. They are ignored during a press, and also while
    // ending, when the stop sequence is already on its way to done().
    if (m_press.Held() || m_bEnding)
        return;
    if (AxisRunning()) {
        PanelMessage(Resources::LoadString(IDS_PANEL_AXIS_RUNNING), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndPanel(kToolOprEnded);
}

// The order matters: everything is stopped first, then the failures it kept are shown, and the
// dialog ends last. The messages therefore hold up no stop request.
void COperationPanelDlg::EndPanel(int result) {
    StopEverything(true, true);
    // Shown only now, with every axis asked to stop.
    ReportFailure(toolopr::kJog, m_lastStopFailure);
    if (m_nRestoreError != 0)
        ShowMessage(m_link.FormatError(m_nRestoreError), MB_OK | MB_ICONEXCLAMATION);
    done(result);
}

void COperationPanelDlg::PaintCell(QPainter& painter, int row, int column) {
    const QRect rect = m_rows.CellRect(row, column);
    const BYTE kind = m_rows.Kind(row);
    if (column >= 0 && CPanelRows::IsButton(kind)) {
        QStyleOptionButton option;
        // initFrom copies the state of the whole panel, its focus included. The focus flag is
        // therefore set or cleared for each cell below; otherwise all buttons would look focused
        // at once.
        option.initFrom(this);
        option.rect = rect.adjusted(1, 1, -1, -1);
        option.text = CellText(row, column);
        option.state |= m_press.HeldCell() == PanelCell{column, row} ? QStyle::State_Sunken : QStyle::State_Raised;
        if (m_focus == PanelCell{column, row} && hasFocus())
            option.state |= QStyle::State_HasFocus;
        else
            option.state &= ~QStyle::State_HasFocus;
        // The cells are drawn, not widgets, so DisableRegistered does not reach them; they are
        // greyed here instead.
        if (m_bStopped)
            option.state &= ~QStyle::State_Enabled;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        return;
    }
    const CellColours colours = column < 0 ? CellColours::Face : CellColour(row, column);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), CMonitorTable::Background(colours, palette()));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(CMonitorTable::Foreground(colours, palette()));
    painter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignCenter, CellText(row, column));
}

void COperationPanelDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setFont(m_font);
    // Rows count from 1, and a row of kind 0 is left unpainted. Column -1 is the caption, which is
    // drawn even when no axis column is visible.
    for (int row = 1; row <= m_rows.Count(); ++row) {
        if (m_rows.Kind(row) == 0)
            continue;
        PaintCell(painter, row, -1);
        for (int column = 0; column < VisibleColumns(); ++column)
            PaintCell(painter, row, column);
    }
}
