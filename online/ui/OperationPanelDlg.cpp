#include "online/ui/OperationPanelDlg.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "link/ToolOprReport.h"
#include "link/UnitLink.h"
#include "online/MonitorEngine.h"
#include "online/ToolOprSession.h"
#include "online/ui/WidgetMonitorHost.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

namespace {

constexpr int kFontPoints = 10;
constexpr int kCaptionChars = 15;
constexpr int kCaptionMargin = 6;

}  // namespace

COperationPanelDlg::COperationPanelDlg(int dialogId, CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent,
                                       MonitorHost* host, int watchPauseMs)
    : QDialog(parent),
      m_nDialogId(dialogId),
      m_link(link),
      m_axes(axes),
      m_guard(link),
      m_ownHost(host ? nullptr : std::make_unique<CWidgetMonitorHost>()),
      m_host(host ? host : m_ownHost.get()),
      m_watch(link, watchPauseMs),
      m_font(Resources::LoadString(IDS_PANEL_FONT_FACE), kFontPoints) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);
}

COperationPanelDlg::~COperationPanelDlg() {
    if (!m_bEnding)
        StopEverything();
}

void COperationPanelDlg::StopEverything() {
    m_bEnding = true;
    LosePress();
    DisableRegistered();
    m_lastStopFailure = m_guard.StopAll();
    // Only once the axes were asked to stop does the watch word go to 0.
    m_watch.Stop();
}

void COperationPanelDlg::StartWatch() {
    if (m_bEnding || m_watch.Running())
        return;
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
    if (m_bEnding || m_watch.Running())
        return;
    if (const int code = m_watch.RecordedError()) {
        m_watch.ClearError();
        StopEverything();
        ShowMessage(Resources::LoadString(IDS_MONITOR_STOPPED) + m_link.FormatError(code), MB_OK);
        done(kToolOprCommFailed);
        return;
    }
    if (m_watch.Released()) {
        StopEverything();
        ShowMessageId(IDS_TOOL_MODE_RELEASED, MB_OK);
        done(kToolOprReleased);
    }
}

int COperationPanelDlg::DoModal() { return ExecModalDialog(this, m_nDialogId); }

void COperationPanelDlg::SetTableAnchor(QLabel* caption, QScrollBar* scroll) {
    const int captionWidth = QFontMetrics(m_font).horizontalAdvance(QString(kCaptionChars, u'W')) + kCaptionMargin;
    const QRect anchor = caption->geometry();
    const int columnWidth = std::max(1, (width() - anchor.left() * 2 - captionWidth) / CPanelRows::kColumns);
    m_rows.SetGeometry(anchor, captionWidth, columnWidth);
    m_scroll = scroll;
    const int count = m_axes.Count();
    m_scroll->setEnabled(count > CPanelRows::kColumns);
    m_scroll->setRange(0, std::max(0, count - CPanelRows::kColumns));
    m_scroll->setPageStep(CPanelRows::kColumns);
    m_scroll->setSingleStep(1);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) { ScrollTo(value); });
}

void COperationPanelDlg::RegisterControl(QWidget* control) {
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

int COperationPanelDlg::AxisOfColumn(int column) const {
    if (column < 0 || column >= VisibleColumns())
        return 0;
    int group = 0;
    return m_axes.AxisOfColumn(m_nFirst + column, group);
}

PanelActionInfo COperationPanelDlg::Info(const PanelCell& cell) const {
    return {AxisOfColumn(cell.column), cell.row, cell.column};
}

void COperationPanelDlg::ScrollTo(int position) {
    // A held button keeps its axis: the columns do not move under it.
    if (m_press.Held() || position == m_nFirst)
        return;
    m_nFirst = std::clamp(position, 0, std::max(0, m_axes.Count() - int(CPanelRows::kColumns)));
    if (m_scroll)
        m_scroll->setValue(m_nFirst);
    if (m_focus && m_focus->column >= VisibleColumns())
        m_focus.reset();
    update();
}

void COperationPanelDlg::Pressed(const PanelCell& cell) {
    m_focus = cell;
    grabMouse();
    update();
    OnCellPress(m_rows.Action(cell.row), Info(cell));
}

void COperationPanelDlg::Ended(const std::optional<PanelPressEnd>& end) {
    if (mouseGrabber() == this)
        releaseMouse();
    if (!end)
        return;
    update();
    if (!end->release)
        return;
    const PanelActionInfo info = Info(end->cell);
    OnCellRelease(end->action, info);
    OnCellAction(end->action, info);
}

void COperationPanelDlg::LosePress() { Ended(m_press.Lose()); }

int COperationPanelDlg::PanelMessage(const QString& text, UINT flags) {
    LosePress();
    return ShowMessage(text, flags);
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
    const PanelCell held = *m_press.HeldCell();
    Ended(m_press.Release(m_rows.CellRect(held.row, held.column).center()));
}

void COperationPanelDlg::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches)
        ScrollTo(m_nFirst - notches);
}

bool COperationPanelDlg::focusNextPrevChild(bool next) {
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
    if (m_press.Held() || m_bEnding)
        return;
    if (AxisRunning()) {
        PanelMessage(Resources::LoadString(IDS_PANEL_AXIS_RUNNING), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndPanel(kToolOprEnded);
}

void COperationPanelDlg::EndPanel(int result) {
    StopEverything();
    const CPanelAxisGuard::Failure failure = m_lastStopFailure;
    // Shown only now, with every axis asked to stop.
    if (failure.refusal)
        ReportToolOprRefusal(toolopr::kJog, *failure.refusal);
    else if (failure.linkCode != 0)
        ReportToolOprLinkError(m_link, toolopr::kJog, failure.linkCode);
    done(result);
}

void COperationPanelDlg::PaintCell(QPainter& painter, int row, int column) {
    const QRect rect = m_rows.CellRect(row, column);
    const BYTE kind = m_rows.Kind(row);
    const bool button = column >= 0 && CPanelRows::IsButton(kind);
    const bool held = button && m_press.HeldCell() == PanelCell{column, row};
    painter.fillRect(rect.adjusted(1, 1, -1, -1), held ? palette().dark() : palette().button());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    if (button && m_focus == PanelCell{column, row} && hasFocus()) {
        painter.setPen(Qt::DotLine);
        painter.drawRect(rect.adjusted(3, 3, -4, -4));
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect, Qt::AlignCenter, CellText(row, column));
}

void COperationPanelDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setFont(m_font);
    for (int row = 1; row <= m_rows.Count(); ++row) {
        PaintCell(painter, row, -1);
        for (int column = 0; column < VisibleColumns(); ++column)
            PaintCell(painter, row, column);
    }
}
