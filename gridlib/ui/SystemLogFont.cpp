/*
 * Describes the desktop's title font in a LOGFONT and measures how tall a menu bar is in the
 * current style. GetSystemLogFont() joins the two: the font goes out through its pointer and the
 * height is its return value, or 0 when no GUI application exists. The height is measured with the
 * menu bar's or the application's font, not with the title font.
 */
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <cmath>
#include <cstring>

#include "velgrid/Utilities.h"

namespace {

int pixelHeightOf(const QFont& font) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // A font set in points reports a pixelSize() of -1, so its size is converted at the screen's
    // DPI: 9 points at 96 DPI give 12 pixels.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return int(std::lround(font.pointSizeF() * dpi / 72.0));
}

// The face name in the 32-byte field, cut at a character boundary.
void copyFaceName(const QString& family, char (&out)[32]) {
    QByteArray bytes = family.toUtf8();
    int n = std::min<int>(int(bytes.size()), int(sizeof out) - 1);
    // Bytes of the form 10xxxxxx continue a UTF-8 character; stepping back over them drops a
    // character that would not fit whole.
    while (n > 0 && n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
        --n;
    std::memset(out, 0, sizeof out);
    std::memcpy(out, bytes.constData(), size_t(n));
}

// The height of a menu bar as the style lays one out.
int menuBarHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QStyle* style = app ? QApplication::style() : nullptr;
    if (!style)
        return metrics.height() + 8;
    QStyleOptionMenuItem option;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("M");
    option.fontMetrics = metrics;
    const QSize item = style->sizeFromContents(QStyle::CT_MenuBarItem, &option,
                                               QSize(metrics.horizontalAdvance(option.text), metrics.height()));
    const int frame = style->pixelMetric(QStyle::PM_MenuBarPanelWidth) + style->pixelMetric(QStyle::PM_MenuBarVMargin);
    return item.height() + 2 * frame;
}

}  // namespace

// The caption font of the desktop in its normal weight; the result is the menu bar's height.
int GetSystemLogFont(LOGFONT* lf) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    const QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (lf) {
        *lf = LOGFONT{};
        // In a LOGFONT a negative height means character height, not cell height.
        lf->lfHeight = -pixelHeightOf(font);
        lf->lfWeight = 400;
        lf->lfItalic = font.italic() ? 1 : 0;
        copyFaceName(QFontInfo(font).family(), lf->lfFaceName);
    }
    const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    return menuBarHeight(widgets ? QApplication::font("QMenuBar") : QGuiApplication::font());
}
