/*
 * Draws the column-resize cursor and the four tab scrolling pictures at run time, as vector shapes
 * on transparent pixmaps. Both get their surface from Canvas, which scales the pixel buffer by the
 * device pixel ratio, so the coordinates below are logical units on a screen of any density.
 */
#include "velgrid/GridImages.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

qreal ScreenRatio() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? app->devicePixelRatio() : 1.0;
}

// At size 14 and a ratio of 2 the buffer is 28 by 28 pixels, while a painter still sees 14 by 14
// units. The fill is required, since a new pixmap starts with undefined contents.
QPixmap Canvas(int size, qreal dpr) {
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A solid triangle pointing left (dir -1) or right (dir +1) with its tip at x.
QPolygonF Arrow(qreal x, qreal dir) {
    return QPolygonF({QPointF(x, 7), QPointF(x - dir * 5, 2), QPointF(x - dir * 5, 12)});
}

}  // namespace

namespace GridImages {

QCursor ResizeColumnCursor() {
    const qreal dpr = ScreenRatio();
    QPixmap pixmap = Canvas(32, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Two arrows pointing away from a double bar, the column divider.
    shape.addPolygon(QPolygonF({QPointF(2, 16), QPointF(9, 10), QPointF(9, 14), QPointF(13, 14), QPointF(13, 18),
                                QPointF(9, 18), QPointF(9, 22), QPointF(2, 16)}));
    shape.addPolygon(QPolygonF({QPointF(30, 16), QPointF(23, 10), QPointF(23, 14), QPointF(19, 14),
                                QPointF(19, 18), QPointF(23, 18), QPointF(23, 22), QPointF(30, 16)}));
    shape.addRect(QRectF(14, 6, 1.5, 20));
    shape.addRect(QRectF(16.5, 6, 1.5, 20));
    // The white stroke goes first and the black fill then covers its inner half, leaving a thin
    // white rim that shows on dark backgrounds.
    p.setPen(QPen(Qt::white, 2));
    p.drawPath(shape);
    p.fillPath(shape, Qt::black);
    p.end();
    return QCursor(pixmap, 16, 16);
}

QList<QPixmap> TabScrollImages(qreal devicePixelRatio) {
    // A ratio of 0 asks for the screen's own.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : ScreenRatio();
    QList<QPixmap> images;
    for (int i = 0; i < 4; ++i) {
        QPixmap pixmap = Canvas(14, dpr);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        static const qreal tips[4] = {5, 4.5, 9.5, 9};
        p.drawPolygon(Arrow(tips[i], i < 2 ? -1 : 1));
        if (i == 0)
            p.drawRect(QRectF(2.5, 2, 1.5, 10));
        if (i == 3)
            p.drawRect(QRectF(10, 2, 1.5, 10));
        p.end();
        images << pixmap;
    }
    return images;
}

}  // namespace GridImages
