#include "GridScrollBar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

GridScrollBar::GridScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

QRect GridScrollBar::HandleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

// Everything else on the bar looks the same before and after: no press in progress (a pressed
// page is drawn up to the handle), no end reached or left (a style may grey an arrow there), a
// bar that never hides itself, and handles that overlap, so that the pages between them are
// inside the two rectangles.
bool GridScrollBar::OnlyTheHandleMoves(const QRect& now) const {
    const auto atEnd = [this](int v) { return v <= minimum() || v >= maximum(); };
    return !m_pressed && !m_painted.isEmpty() && !now.isEmpty() && m_painted.intersects(now) && !atEnd(value()) &&
           !atEnd(m_paintedValue) && !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
}

void GridScrollBar::sliderChange(SliderChange change) {
    const QRect now = change == SliderValueChange ? HandleRect() : QRect();
    if (change != SliderValueChange || !OnlyTheHandleMoves(now)) {
        QScrollBar::sliderChange(change);
        return;
    }
    // A style may shade the groove next to the handle: as far as the bar is thick on either side.
    const int margin = orientation() == Qt::Vertical ? width() : height();
    update(m_painted.united(now).adjusted(-margin, -margin, margin, margin) & rect());
}

void GridScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    m_painted = HandleRect();
    m_paintedValue = value();
}

void GridScrollBar::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    QScrollBar::mousePressEvent(event);
}

void GridScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    m_pressed = event->buttons() != Qt::NoButton;
    update();
}
