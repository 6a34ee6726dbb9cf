/*
 * Shows one bitmap window at start-up and takes it down after a timeout or at a key or button
 * press. ShowSplash reads the file, has PaletteOf check it, creates the window and records it in
 * g_splash, which the event filter consults. The timer and PreTranslateAppMessage both end in
 * HideSplash, which clears g_splash, gives the keyboard back and closes the window. A splash that
 * is not allowed, an unusable file and HideSplash lead to stopWaiting, which resets the
 * application's wait value.
 */
#include "app/ui/SplashWnd.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>
#include <QtEndian>

#include "document/VelmoraApp.h"
#include "platform/Resources.h"

namespace {

// Does not own the window, which deletes itself on close; null means that the filter lets
// everything through.
CSplashWnd* g_splash = nullptr;
bool g_allowed = true;
QString g_folder;

// The offsets count from the start of the file, with the 14 bytes of the file header included.
constexpr int kFileHeaderSize = 14;
constexpr int kInfoWidthOffset = 18;
constexpr int kInfoHeightOffset = 22;
constexpr int kBitCountOffset = 28;
constexpr int kColoursUsedOffset = 46;
constexpr int kInfoSizeOffset = 14;

void stopWaiting() {
    if (CVelmoraApp* app = GetVelmoraApp())
        app->SetKeepWaiting(0);
}

qint32 read32(const QByteArray& file, int offset) { return qFromLittleEndian<qint32>(file.constData() + offset); }

quint16 read16(const QByteArray& file, int offset) { return qFromLittleEndian<quint16>(file.constData() + offset); }

}  // namespace

void CSplashWnd::SetSplashAllowed(bool allowed) { g_allowed = allowed; }
CSplashWnd* CSplashWnd::Current() { return g_splash; }
void CSplashWnd::SetFolder(const QString& folder) { g_folder = folder; }

QVector<QRgb> CSplashWnd::PaletteOf(const QByteArray& file, int* width, int* height) {
    if (file.size() < kColoursUsedOffset + 4 || !file.startsWith("BM"))
        return {};
    // Both sizes are written before the palette is looked at, so they can be set although the
    // result is empty.
    if (width)
        *width = read32(file, kInfoWidthOffset);
    if (height)
        *height = read32(file, kInfoHeightOffset);
    const int bits = read16(file, kBitCountOffset);
    qint64 count = read32(file, kColoursUsedOffset);
    if (count == 0) {
        switch (bits) {
        case 1: count = 2; break;
        case 4: count = 16; break;
        case 8: count = 256; break;
        default: return {};
        }
    }
    // The colour table follows the information header; a table past the file's end is no table.
    const qint64 table = kFileHeaderSize + qint64(read32(file, kInfoSizeOffset));
    // The sum is made in 64 bits, so a huge header size cannot wrap. An 8-bit file with a 40-byte
    // information header and a count of 0 has its table at 14 + 40 = 54 and needs at least 54 +
    // 256 * 4 = 1078 bytes.
    if (count < 0 || count > 256 || table < kFileHeaderSize || table + count * 4 > file.size())
        return {};
    QVector<QRgb> palette;
    palette.reserve(int(count));
    for (qint64 i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const uchar*>(file.constData() + table + i * 4);
        // A bitmap stores blue, green, red and a fourth byte, which is left out here.
        palette.push_back(qRgb(entry[2], entry[1], entry[0]));
    }
    return palette;
}

void CSplashWnd::ShowSplash(QWidget* parent) {
    if (!g_allowed) {
        stopWaiting();
        return;
    }
    if (g_splash)
        return;
    const QString folder = g_folder.isEmpty() ? Resources::ProgramFolder() : g_folder;
    QFile f(folder + u'/' + QString::fromLatin1(kFileName));
    QByteArray data;
    if (f.open(QIODevice::ReadOnly)) {
        const qint64 size = f.size();
        data = f.readAll();
        // A short read is treated like a missing file: PaletteOf finds no palette in empty data.
        if (data.size() != size)
            data.clear();
    }
    int width = 0;
    int height = 0;
    const QVector<QRgb> palette = PaletteOf(data, &width, &height);
    QImage image;
    if (!palette.isEmpty())
        image = QImage::fromData(data, "BMP");
    // A negative height is let through, as bitmaps stored from the top row down have one.
    if (palette.isEmpty() || image.isNull() || width <= 0 || height == 0) {
        stopWaiting();
        return;
    }
    g_splash = new CSplashWnd(parent, std::move(data), std::move(image));
    g_splash->show();
    g_splash->TakeKeyboard();
    // Paints at once, without waiting for the event loop, which may not be running yet.
    g_splash->repaint();
}

// A splash window is never given the focus by a window manager, and no other window of the
// program is up yet: without the grab a key never reaches the program.
void CSplashWnd::TakeKeyboard() {
    activateWindow();
    grabKeyboard();
}

CSplashWnd::CSplashWnd(QWidget* parent, QByteArray file, QImage image)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_file(std::move(file)),
      m_image(std::move(image)) {
    // Deletion is deferred to the event loop, so HideSplash can go on using the object after
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Its closing must not read as the program's last window going.
    setAttribute(Qt::WA_QuitOnClose, false);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_image.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // An image of 400 by 300 on a 1920 by 1080 screen at the origin has its corner at (959 -
        // 200, 539 - 150) = (759, 389).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    m_nTimer = startTimer(kTimerMs);
}

CSplashWnd::~CSplashWnd() {
    // Deletion comes some time after HideSplash, when g_splash may already point to a newer
    // window.
    if (g_splash == this)
        g_splash = nullptr;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_image);
    // The first grab may come before the window is on the screen, which refuses it.
    if (!m_painted) {
        m_painted = true;
        TakeKeyboard();
    }
}

void CSplashWnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_nTimer)
        HideSplash();
}

void CSplashWnd::HideSplash() {
    if (m_nTimer) {
        killTimer(m_nTimer);
        m_nTimer = 0;
    }
    // Cleared before the window closes, so that events sent during the rest of this method are no
    // longer consumed by the filter.
    if (g_splash == this)
        g_splash = nullptr;
    releaseKeyboard();
    hide();
    close();
    if (QWidget* main = QApplication::activeWindow(); main && GetVelmoraApp())
        main->repaint();
    stopWaiting();
}

bool CSplashWnd::PreTranslateAppMessage(QObject*, QEvent* event) {
    if (!g_splash)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, so that the key arrives as a key press and no shortcut runs.
        event->accept();
        return true;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: break;
    default: return false;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
            return false;
    }
    // The press is used up by closing the splash and does not reach the window under it.
    g_splash->HideSplash();
    return true;
}
