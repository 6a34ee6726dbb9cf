/*
 * Paints a strip of white panes from left to right, each sized from its text. The stored texts are
 * the only state: pane rectangles and size hints are recomputed from them on demand, so changing
 * one text also moves the panes after it.
 */
#include "app/ui/ParamStatusBar.h"

#include <QPainter>

namespace {
constexpr int kTextIndent = 2;
constexpr int kPaneGap = 2;
constexpr int kMargin = 2;
}  // namespace

CParamStatusBar::CParamStatusBar(QWidget* parent) : QWidget(parent) {
    // One entry per pane must exist from the start, since the width code indexes the list
    // unchecked.
    for (int i = 0; i < kPaneCount; ++i)
        m_texts << QString();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CParamStatusBar::SetPaneText(int pane, const QString& text) {
    if (pane < 0 || pane >= kPaneCount || m_texts[pane] == text)
        return;
    // The new text alters the size hint, so the layout is told as well as a repaint requested.
    m_texts[pane] = text;
    updateGeometry();
    update();
}

QString CParamStatusBar::GetPaneText(int pane) const {
    return pane >= 0 && pane < kPaneCount ? m_texts[pane] : QString();
}

// Text advance plus 8 pixels: 2 are the left indent used in painting, 6 remain on the right.
int CParamStatusBar::paneWidth(int pane) const {
    return fontMetrics().horizontalAdvance(m_texts[pane]) + 3 * kTextIndent + 2;
}

// Expects a pane index from 0 to kPaneCount - 1.
QRect CParamStatusBar::PaneRect(int pane) const {
    int x = kMargin;
    for (int i = 0; i < pane; ++i)
        x += paneWidth(i) + kPaneGap;
    // The bar's border runs along its bottom; panes stay above it.
    return QRect(x, kMargin, paneWidth(pane), height() - 2 * kMargin - 1);
}

QSize CParamStatusBar::sizeHint() const {
    int width = kMargin;
    for (int i = 0; i < kPaneCount; ++i)
        width += paneWidth(i) + kPaneGap;
    // The extra 9 pixels less the 5 PaneRect takes off leave panes 4 pixels taller than the font.
    return QSize(width, fontMetrics().height() + 2 * kMargin + 5);
}

// Zero width lets the window become narrower than the texts.
QSize CParamStatusBar::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void CParamStatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, height() - 1, width(), height() - 1);
    for (int i = 0; i < kPaneCount; ++i) {
        const QRect r = PaneRect(i);
        p.fillRect(r, Qt::white);
        if (i == 0) {
            // A thin 3D frame: shadow above and left, highlight below and right.
            p.setPen(pal.color(QPalette::Dark));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(pal.color(QPalette::Light));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(r.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   m_texts[i]);
    }
}
