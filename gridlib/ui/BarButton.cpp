/*
 * Draws a button whose frame follows its state: sunken while pressed, raised otherwise, and in
 * flat mode present only when pressed or hovered. A mouse move starts a 10 ms timer, and OnTimer
 * polls the cursor position to set and clear m_bHover, so the highlight goes away without relying
 * on a leave event.
 */
#include "velgrid/BarButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

void Frame(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    // Drawn second, so this colour wins at the two corners that the line pairs share.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

CBarButton::CBarButton(QWidget* parent) : QAbstractButton(parent) {
    // Focus comes by Tab and not by click, so pressing the button leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &CBarButton::OnTimer);
}

void CBarButton::SetImage(const QPixmap& image, QSize size) {
    m_image = image;
    m_szIcon = size;
    update();
}

void CBarButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    p.fillRect(r, pal.button());
    const bool pushed = isDown() || (m_bPushed && underMouse());
    m_rcIcon = pushed ? r.translated(1, 1) : r;
    if (!m_bFlat) {
        Frame(p, r, pushed ? pal.shadow().color() : pal.light().color(), pushed ? pal.light().color() : pal.shadow().color());
        Frame(p, r.adjusted(1, 1, -1, -1), pushed ? pal.dark().color() : pal.button().color(),
              pushed ? pal.button().color() : pal.dark().color());
    } else if (pushed) {
        Frame(p, r, pal.dark().color(), pal.light().color());
    } else if (m_bHover) {
        Frame(p, r, pal.light().color(), pal.dark().color());
    }
    if (!m_image.isNull())
        p.drawPixmap(m_rcIcon.adjusted(2, 2, -2, -2), m_image);
}

void CBarButton::mousePressEvent(QMouseEvent* event) {
    m_bPushed = 1;
    QAbstractButton::mousePressEvent(event);
}

void CBarButton::mouseReleaseEvent(QMouseEvent* event) {
    m_bPushed = 0;
    QAbstractButton::mouseReleaseEvent(event);
}

void CBarButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_timer.isActive())
        m_timer.start();
    QAbstractButton::mouseMoveEvent(event);
}

void CBarButton::OnTimer() {
    const bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
    // A press ends the polling too and drops the highlight; a move after the release starts it
    // again.
    if (m_bPushed || !inside) {
        m_timer.stop();
        if (m_bHover) {
            m_bHover = false;
            update();
        }
        return;
    }
    if (m_bFlat && !m_bHover) {
        m_bHover = true;
        update();
    }
}
