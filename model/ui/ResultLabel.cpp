/*
 * Paints centred text on a background colour that can change at run time. A disabled label is left
 * to QLabel; the stored colour is kept but not drawn until the label is enabled again.
 */
#include "model/ui/ResultLabel.h"

#include <QPainter>

CResultLabel::CResultLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), m_background(palette().color(QPalette::Button)) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
}

void CResultLabel::SetBackgroundColor(const QColor& color) {
    m_background = color;
    // QLabel knows nothing of this colour, so without the update the old one would stay until the
    // next repaint.
    update();
}

void CResultLabel::paintEvent(QPaintEvent* event) {
    if (!isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
