/*
 * Shows guidance strings in a read-only field that follows the system font. SetText keeps the
 * string as given and displays a copy with plain line feeds, while SizeToShow measures a set of
 * strings with the same font and tab stops. Font changes go through applyFont, since the tab
 * distance depends on the font.
 */
#include "app/ui/GuidanceText.h"

#include <QPaintEvent>
#include <QTextLayout>
#include <algorithm>

#include "velgrid/Utilities.h"

namespace {

// The strings' tables were laid out for tab stops every eight average characters.
constexpr int kTabStopChars = 8;

QString plainLines(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain;
}

}  // namespace

CGuidanceText::CGuidanceText(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
    document()->setDocumentMargin(2);
    applyFont(font());
    followSystemFont();
}

void CGuidanceText::SetText(const QString& text) {
    m_text = text;
    setPlainText(plainLines(text));
}

// Font and tab stops change together: with an average character 6 pixels wide, a stop comes every
// 48 pixels.
void CGuidanceText::applyFont(const QFont& f) {
    setFont(f);
    setTabStopDistance(kTabStopChars * QFontMetricsF(f).averageCharWidth());
}

void CGuidanceText::followSystemFont() {
    LOGFONT lf;
    if (!GetSystemLogFont(&lf))
        return;
    QFont f(QString::fromUtf8(lf.lfFaceName));
    // A negative lfHeight is a character height in pixels: -12 gives a 12-pixel font. Other values
    // leave the size at Qt's default.
    if (lf.lfHeight < 0)
        f.setPixelSize(-lf.lfHeight);
    f.setWeight(QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    // Setting a font during a paint calls for another paint, so an unchanged font must not be set
    // again.
    if (f != font())
        applyFont(f);
}

// Combines the widest line and the largest line count, which may come from different texts.
QSize CGuidanceText::SizeToShow(const QStringList& texts) const {
    QTextOption option;
    option.setTabStopDistance(tabStopDistance());
    option.setWrapMode(QTextOption::NoWrap);
    qreal width = 0;
    int lines = 0;
    for (const QString& text : texts) {
        const QStringList parts = plainLines(text).split(u'\n');
        lines = std::max(lines, int(parts.size()));
        for (const QString& part : parts) {
            QTextLayout layout(part, font());
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            if (line.isValid())
                width = std::max(width, line.naturalTextWidth());
        }
    }
    const QMarginsF margins = contentsMargins().toMarginsF();
    // Two pixels of document margin and one spare on both sides: 2 * (2 + 1) = 6.
    const qreal inner = 2 * (document()->documentMargin() + 1);
    return QSize(
        int(std::ceil(width + inner + margins.left() + margins.right())) + 4,
        int(std::ceil(lines * QFontMetricsF(font()).lineSpacing() + inner + margins.top() + margins.bottom())) + 4);
}

void CGuidanceText::paintEvent(QPaintEvent* event) {
    followSystemFont();
    QPlainTextEdit::paintEvent(event);
}
