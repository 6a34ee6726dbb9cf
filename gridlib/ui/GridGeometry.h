#pragma once
// Between the grid's rectangles and points and Qt's.
#include <QPointF>
#include <QRect>

#include "velgrid/GridTypes.h"

inline QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

inline CPoint ToCPoint(QPointF pos) {
    const QPoint p = pos.toPoint();
    return CPoint(p.x(), p.y());
}
