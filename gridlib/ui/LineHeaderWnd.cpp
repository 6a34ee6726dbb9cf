/*
 * Paints the line numbers beside a grid and turns mouse actions on them into header notifications.
 * The first row height is a corner cell, and the numbered rows follow from m_nTopLine on. Mouse
 * handlers map y to a line through LineUnder and report it through Notify, while m_bCapture and
 * m_nPressCount carry the state from press to release.
 */
#include "velgrid/LineHeaderWnd.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "platform/ui/ControlId.h"
#include "velgrid/Notify.h"
#include "velgrid/ids.h"

CLineHeaderWnd::CLineHeaderWnd(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

BOOL CLineHeaderWnd::Create(QWidget* parent) {
    setParent(parent);
    SetControlId(this, IDC_LINE_HEADER);
    setGeometry(0, 10, 60, 90);
    show();
    return 1;
}

int CLineHeaderWnd::LineUnder(int y) const {
    const int h = std::max(m_nLineHeight, 1);
    if (y >= 0 && y < h)
        return -1;
    const int line = std::max((y - h) / h + m_nTopLine, 0);
    return line < m_nLineCount ? line : kNoLine;
}

void CLineHeaderWnd::Notify(int code, int item, int button) { SendHeaderNotify(this, UINT(IDC_LINE_HEADER), code, item, button); }

void CLineHeaderWnd::paintEvent(QPaintEvent* event) {
    // A scroll paints only the rows it brought in, so only the exposed rows are drawn.
    const QRect exposed = event->rect();
    QPainter p(this);
    p.setClipRect(exposed);
    const QPalette& pal = palette();
    const int h = std::max(m_nLineHeight, 1);
    p.fillRect(exposed, pal.button());
    p.setFont(m_font);
    p.setPen(pal.buttonText().color());
    const QRect corner(0, 0, width(), h);
    if (corner.intersects(exposed)) {
        qDrawWinButton(&p, corner, pal, false, nullptr);
        p.drawText(corner.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(m_strCorner, Qt::ElideRight, corner.width() - 4));
    }
    // The 1 taken off is the corner's row: with height 18, an exposed top of 36 starts at
    // m_nTopLine + 1, whose frame begins at 36.
    const int first = m_nTopLine + std::max(exposed.top() / h - 1, 0);
    const int last = std::min(m_nTopLine + exposed.bottom() / h, m_nTopLine + height() / h);
    for (int n = first; n <= last; ++n) {
        const QRect frame(0, (n - m_nTopLine + 1) * h, width(), h);
        qDrawWinButton(&p, frame, pal, false, nullptr);
        // Rows past the last line are still drawn as blank buttons, since the widget is opaque and
        // must cover its whole area.
        if (n < m_nLineCount)
            p.drawText(frame.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, QString::number(n + 1));
    }
    m_nOldTopLine = m_nTopLine;
}

void CLineHeaderWnd::mousePressEvent(QMouseEvent* event) {
    m_ptLast = event->position().toPoint();
    const int item = LineUnder(m_ptLast.y());
    if (event->button() == Qt::RightButton) {
        if (item != kNoLine)
            Notify(HDN_ITEMCLICK, item, 1);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_nPressCount = 1;
    if (item == kNoLine)
        return;
    // The corner can be clicked but does not start a capture, so it is never tracked.
    if (item >= 0)
        m_bCapture = true;
    Notify(HDN_BEGINDRAG, item);
}

void CLineHeaderWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bCapture)
        return;
    ++m_nPressCount;
    m_ptLast = event->position().toPoint();
    const int item = LineUnder(m_ptLast.y());
    if (item != kNoLine)
        Notify(HDN_TRACK, item);
}

void CLineHeaderWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_ptLast = event->position().toPoint();
    const int item = LineUnder(m_ptLast.y());
    // Still 1 only if no captured move came since the press, which makes it a click and not a
    // drag.
    if (m_nPressCount == 1 && item != kNoLine)
        Notify(HDN_ITEMCLICK, item, 0);
    if (m_bCapture) {
        m_bCapture = false;
        if (item != kNoLine)
            Notify(HDN_ENDDRAG, item);
    }
    m_nPressCount = 0;
}

// Qt sends this in place of the second press, so the count stays 0 and the release that follows
// reports no further click.
void CLineHeaderWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    m_ptLast = event->position().toPoint();
    const int item = LineUnder(m_ptLast.y());
    if (item != kNoLine)
        Notify(HDN_ITEMDBLCLICK, item);
    m_bCapture = false;
}
