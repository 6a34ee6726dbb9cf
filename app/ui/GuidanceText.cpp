#include "app/ui/GuidanceText.h"

#include <QPaintEvent>

#include "velgrid/Utilities.h"

CGuidanceText::CGuidanceText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMargin(2);
    followSystemFont();
}

void CGuidanceText::followSystemFont() {
    LOGFONT lf;
    if (!GetSystemLogFont(&lf))
        return;
    QFont f(QString::fromUtf8(lf.lfFaceName));
    if (lf.lfHeight < 0)
        f.setPixelSize(-lf.lfHeight);
    f.setWeight(QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    if (f != font())
        setFont(f);
}

void CGuidanceText::paintEvent(QPaintEvent* event) {
    followSystemFont();
    QLabel::paintEvent(event);
}
