/*
 * Paints the axis icons and drag cursors as shapes on a transparent pixmap. Both public functions
 * take their canvas from the same helper and draw in device-independent units, and the cursor for
 * an allowed drop embeds the small icon of an axis in use.
 */
#include "editors/ui/AxisArt.h"

#include <QPainter>
#include <QPainterPath>

#include "editors/ui/AxisResourceIds.h"

namespace {

// Side 32 at ratio 1.5 allocates 48 by 48 real pixels, while the painter still works in
// coordinates from 0 to 32.
QPixmap Canvas(int side, qreal dpr) {
    QPixmap pixmap(QSize(side, side) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A servo motor seen from the side: body, flange and shaft.
void DrawMotor(QPainter& p, int side, const QColor& body, const QColor& line) {
    // The motor is laid out on a 16 by 16 grid; at side 32 one unit is 2, so the body starts at 4,
    // 8.
    const qreal u = side / 16.0;
    // The lower limit of 1 keeps the outline visible on small icons: side 12 would give only 0.45.
    p.setPen(QPen(line, qMax(1.0, u * 0.6)));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2 * u, 4 * u, 8 * u, 8 * u), u, u);       // body
    p.drawRect(QRectF(10 * u, 3 * u, 2 * u, 10 * u));                   // flange
    p.drawRect(QRectF(12 * u, 7 * u, 3 * u, 2 * u));                    // shaft
    p.setPen(QPen(line.lighter(160), qMax(1.0, u * 0.5)));
    for (int i = 0; i < 3; ++i)                                         // cooling fins
        p.drawLine(QPointF((3.5 + 2 * i) * u, 5.5 * u), QPointF((3.5 + 2 * i) * u, 10.5 * u));
}

}  // namespace

// An id other than IDI_AXIS_UNUSED gives the blue motor without the cross.
QPixmap AxisIconPixmap(int iconId, int side, qreal devicePixelRatio) {
    QPixmap pixmap = Canvas(side, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (iconId == IDI_AXIS_UNUSED) {
        DrawMotor(p, side, QColor(0xd0, 0xd0, 0xd0), QColor(0x90, 0x90, 0x90));
        const qreal u = side / 16.0;
        p.setPen(QPen(QColor(0xb0, 0x30, 0x30), qMax(1.5, u * 1.2), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3 * u, 3 * u), QPointF(13 * u, 13 * u));
        p.drawLine(QPointF(13 * u, 3 * u), QPointF(3 * u, 13 * u));
    } else {
        DrawMotor(p, side, QColor(0x3a, 0x7b, 0xd5), QColor(0x1d, 0x3f, 0x72));
    }
    return pixmap;
}

QCursor AxisCursor(int cursorId, qreal devicePixelRatio) {
    constexpr int side = 32;
    QPixmap pixmap = Canvas(side, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The arrow of both cursors: its tip is the hot spot.
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 19);
    arrow.lineTo(10, 18);
    arrow.lineTo(7, 12);
    arrow.lineTo(12, 12);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    if (cursorId == IDC_CURSOR_DROP_REFUSED) {
        // A no-entry sign: a red ring with a bar.
        const QRectF ring(14, 14, 16, 16);
        // The wider white stroke goes first, so that 1 pixel of it stays visible on either side of
        // the red one.
        p.setPen(QPen(Qt::white, 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring);
        p.setPen(QPen(QColor(0xc8, 0x1e, 0x1e), 3));
        p.drawEllipse(ring);
        p.drawLine(ring.center() + QPointF(-5.5, -5.5), ring.center() + QPointF(5.5, 5.5));
    } else {
        // A small tile being carried.
        const QRectF tile(15, 15, 14, 14);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(tile);
        p.drawPixmap(QRectF(16, 16, 12, 12), AxisIconPixmap(IDI_AXIS_USED, 12, devicePixelRatio),
                     QRectF());
    }
    // Painting has to end before the pixmap is handed to the cursor.
    p.end();
    // The hot spot 1, 1 is the arrow's first point.
    return QCursor(pixmap, 1, 1);
}
