/*
 * Draws the program icon with a painter and gathers six sizes of the drawing into one shared icon.
 */
#include "app/ui/AppIcon.h"

#include <QPainter>
#include <QPixmap>

void PaintAppIcon(QPainter& p, int size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates below lie on a 32 by 32 grid: at size 64 the factor is 2 and the 28-unit
    // square covers 56 pixels.
    p.scale(size / 32.0, size / 32.0);
    // A unit in its slot with three axes.
    p.setPen(QPen(QColor(30, 50, 90), 1.5));
    p.setBrush(QColor(40, 90, 170));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 23), QPointF(23, 23));
    p.drawLine(QPointF(9, 23), QPointF(9, 9));
    p.drawLine(QPointF(9, 23), QPointF(18, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QPointF(20, 11), 3.5, 3.5);
    p.restore();
}

namespace {

QPixmap draw(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintAppIcon(p, size);
    return pixmap;
}

}  // namespace

QIcon AppIcon() {
    // Built on the first call and then reused; pixmaps need the application object to exist by
    // then.
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64, 128})
            i.addPixmap(draw(size));
        return i;
    }();
    return icon;
}
