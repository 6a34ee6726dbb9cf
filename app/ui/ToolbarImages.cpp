/*
 * Draws the toolbar's pictures with vector shapes instead of loading image files. ToolbarIcon
 * looks a command up in drawings and lets render run its function once for each of four pixel
 * ratios. The functions work in the same small logical grid, and render does the scaling. Painter
 * state carries over from one helper to the next, so pen and brush must be set again after a
 * helper before drawing anything else, and later shapes cover earlier ones.
 */
#include "app/ui/ToolbarImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

#include "resources/ids.h"

namespace {

using Draw = std::function<void(QPainter&)>;

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 200);
const QColor kGreen(30, 140, 60);
const QColor kYellow(230, 190, 60);
const QColor kRed(200, 50, 40);

QPen ink(const QColor& c = kInk) {
    // One unit wide: on a coordinate ending in .5 it covers exactly one row or column of pixels at
    // ratio 1, which is why the outlines use such coordinates.
    QPen pen(c, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A page with its top right corner cut by 3 units; the two lines drawn after the outline form the
// fold.
void sheet(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

void lines(QPainter& p, QRectF r, int count) {
    p.setPen(ink(QColor(120, 120, 120)));
    for (int i = 0; i < count; ++i) {
        // For a sheet with its top at 1.5 and a count of 4 the lines lie at 4, 6, 8 and 10. The
        // caller picks a count that stays inside the sheet, as nothing is clipped here.
        const double y = r.top() + 2.5 + i * 2;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
    p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    const QPointF d = to - from;
    // The lower bound of 1 keeps equal end points from dividing by zero.
    const double len = std::max(1.0, std::hypot(d.x(), d.y()));
    const QPointF u(d.x() / len, d.y() / len);
    // u points along the arrow and n across it. From (8, 1) to (8, 7), u is (0, 1) and n is (-1,
    // 0): the tip lies at (8, 8.5), beyond the end point, and the base corners at (5, 4.5) and
    // (11, 4.5).
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << to + u * 1.5 << to - u * 2.5 + n * 3 << to - u * 2.5 - n * 3;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
}

// Takes up the strip from 9.5 down to 13.5, which leaves the space above it for an arrow.
void unitBox(QPainter& p) {
    p.setPen(ink());
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(1.5, 9.5, 13, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(3, 11, 2, 1.5));
}

void drawNew(QPainter& p) {
    sheet(p, QRectF(3.5, 1.5, 9, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    // Centred near the sheet's cut corner and drawn after it, so it hides most of the fold.
    p.drawEllipse(QPointF(12.5, 3.5), 2.5, 2.5);
}

void drawOpen(QPainter& p) {
    p.setPen(ink());
    p.setBrush(kYellow);
    QPolygonF back;
    back << QPointF(1.5, 3.5) << QPointF(5.5, 3.5) << QPointF(6.5, 4.5) << QPointF(12.5, 4.5)
         << QPointF(12.5, 12.5) << QPointF(1.5, 12.5);
    p.drawPolygon(back);
    p.setBrush(QColor(245, 215, 110));
    QPolygonF front;
    // The front shares the back's bottom edge but leans right at the top, which makes the folder
    // look open.
    front << QPointF(3.5, 7.5) << QPointF(15.0, 7.5) << QPointF(12.5, 12.5) << QPointF(1.5, 12.5);
    p.drawPolygon(front);
}

void drawSave(QPainter& p) {
    p.setPen(ink());
    p.setBrush(kBlue);
    p.drawRect(QRectF(1.5, 1.5, 13, 12));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(4.5, 9.5, 7, 4));
}

void drawCheck(QPainter& p) {
    sheet(p, QRectF(1.5, 1.5, 9, 12));
    lines(p, QRectF(1.5, 1.5, 9, 12), 4);
    p.setPen(QPen(kGreen, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF tick;
    tick << QPointF(7, 9) << QPointF(9.5, 12) << QPointF(14.5, 5);
    // A polyline is not filled, so the brush left by the sheet has no effect.
    p.drawPolyline(tick);
}

void drawCopy(QPainter& p) {
    sheet(p, QRectF(1.5, 1.5, 8, 9));
    lines(p, QRectF(1.5, 1.5, 8, 9), 3);
    // Moved by 5 and 3 units and drawn second, its paper fill hides the overlapped part of the
    // first sheet and its lines.
    sheet(p, QRectF(6.5, 4.5, 8, 9));
    lines(p, QRectF(6.5, 4.5, 8, 9), 3);
}

void drawPaste(QPainter& p) {
    p.setPen(ink());
    p.setBrush(QColor(170, 120, 60));
    p.drawRect(QRectF(1.5, 2.5, 10, 11));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(4.5, 1.5, 4, 2));
    sheet(p, QRectF(7.5, 5.5, 7, 8));
    lines(p, QRectF(7.5, 5.5, 7, 8), 3);
}

void drawFind(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QPointF(6.5, 6.0), 4.0, 4.0);
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The handle starts 3 units right of and 3 below the centre, about 4.2 away, just outside the
    // radius of 4.
    p.drawLine(QPointF(9.5, 9.0), QPointF(14.0, 13.5));
}

void drawDownload(QPainter& p) {
    unitBox(p);
    arrow(p, QPointF(8, 1), QPointF(8, 7), kBlue);
}

void drawUpload(QPainter& p) {
    unitBox(p);
    // The arrow runs upwards, so its tip lies at 2 - 1.5 = 0.5, still inside the picture.
    arrow(p, QPointF(8, 8), QPointF(8, 2), kGreen);
}

void drawMonitor(QPainter& p) {
    p.setPen(ink());
    p.setBrush(QColor(20, 40, 30));
    p.drawRect(QRectF(1.5, 1.5, 13, 10));
    p.setPen(QPen(QColor(90, 230, 120), 1.2));
    QPolygonF wave;
    wave << QPointF(3, 8) << QPointF(5, 4) << QPointF(7, 9) << QPointF(9, 5) << QPointF(11, 7)
         << QPointF(13, 3);
    p.drawPolyline(wave);
    p.setPen(ink());
    p.drawLine(QPointF(5.5, 13.5), QPointF(10.5, 13.5));
}

void drawToolOperation(QPainter& p) {
    p.setPen(ink());
    p.setBrush(QColor(200, 205, 215));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 12), 2, 2);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(5.5, 7.5), 2.5, 2.5);
    p.setBrush(kGreen);
    p.drawRect(QRectF(9.5, 3.5, 3, 3));
    p.drawRect(QRectF(9.5, 8.5, 3, 3));
}

void drawParameters(QPainter& p) {
    sheet(p, QRectF(1.5, 1.5, 12, 12));
    p.setPen(ink(QColor(120, 120, 120)));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(3.5, 4.5 + i * 2.5), QPointF(11.5, 4.5 + i * 2.5));
    p.setPen(ink());
    p.setBrush(kBlue);
    // Each square is centred on one of the lines at 4.5, 7, 9.5 and 12: the first spans 3.5 to
    // 5.5, the last 11 to 13.
    p.drawRect(QRectF(5.5, 3.5, 2, 2));
    p.drawRect(QRectF(8.5, 6, 2, 2));
    p.drawRect(QRectF(4.5, 8.5, 2, 2));
    p.drawRect(QRectF(9.5, 11, 2, 2));
}

const std::map<UINT, Draw>& drawings() {
    // Built on the first call and kept. A command without an entry here gets a null icon from
    // ToolbarIcon.
    static const std::map<UINT, Draw> table = {
        {ID_FILE_NEW, drawNew},
        {ID_FILE_OPEN, drawOpen},
        {ID_FILE_SAVE, drawSave},
        {ID_CHECK_DATA, drawCheck},
        {ID_EDIT_COPY, drawCopy},
        {ID_EDIT_PASTE, drawPaste},
        {ID_EDIT_FIND, drawFind},
        {ID_DOWNLOAD_TO_UNIT, drawDownload},
        {ID_UPLOAD_FROM_UNIT, drawUpload},
        {ID_DATA_MONITOR, drawMonitor},
        {ID_TOOL_OPERATION, drawToolOperation},
        {ID_PARAMETER_SETTINGS, drawParameters},
    };
    return table;
}

QPixmap render(const Draw& draw, qreal ratio) {
    QPixmap pixmap(QSize(int(kToolbarImageWidth * ratio), int(kToolbarImageHeight * ratio)));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // At ratio 1 the edges stay hard, so thin lines do not blur; larger ratios have pixels enough
    // for smoothing.
    p.setRenderHint(QPainter::Antialiasing, ratio > 1.0);
    p.scale(ratio, ratio);
    draw(p);
    p.end();
    // Set after painting, because a painter on a pixmap that already carries the ratio would scale
    // by it once more.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

QIcon ToolbarIcon(UINT commandId) {
    const auto it = drawings().find(commandId);
    if (it == drawings().end())
        return QIcon();
    QIcon icon;
    // QIcon picks from these by the screen's pixel ratio, so common scalings need no stretched
    // picture.
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0})
        icon.addPixmap(render(it->second, ratio));
    return icon;
}
