/*
 * Paints a button with a Windows-style edge and a centred pixmap that shifts by a pixel while the
 * left mouse button holds it down. QAbstractButton keeps the down state; the mouse handlers only
 * add a flag of their own, which the painting reads.
 */
#include "velgrid/TabScrollButton.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "platform/ui/ControlId.h"

CTabScrollButton::CTabScrollButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

bool CTabScrollButton::Create(const QRect& rect, QWidget* parent, int id) {
    setParent(parent);
    SetControlId(this, id);
    setGeometry(rect);
    show();
    return true;
}

void CTabScrollButton::SetIcon(const QPixmap& icon, int cx, int cy) {
    m_icon = icon;
    m_iconSize = QSize(cx, cy);
    update();
}

void CTabScrollButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_bPressed = true;
    QAbstractButton::mousePressEvent(event);
}

void CTabScrollButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_bPressed = false;
    QAbstractButton::mouseReleaseEvent(event);
}

void CTabScrollButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.button());
    const bool pushed = isDown();
    QRect icon = rect().adjusted(2, 2, -2, -2);
    // isDown() turns false when the pointer is dragged off the button, while m_bPressed stays set
    // until the release, so both are needed for the shift.
    if (m_bPressed && pushed)
        icon.translate(1, 1);
    qDrawWinButton(&p, rect(), pal, pushed, nullptr);
    if (!m_icon.isNull()) {
        // A negative cx or cy makes the size invalid, and the icon then fills the inner rect.
        const QSize size = m_iconSize.isValid() ? m_iconSize.boundedTo(icon.size()) : icon.size();
        const QRect target(icon.center() - QPoint(size.width() / 2, size.height() / 2) + QPoint(1, 1), size);
        QIcon(m_icon).paint(&p, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
}
