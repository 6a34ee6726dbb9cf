#pragma once
// The grid's images, drawn as vectors so that they stay sharp at any device pixel ratio:
// cursor 130 (column resize) and bitmap 139 (the four tab scroll arrows, 14 x 14 each).
#include <QCursor>
#include <QList>
#include <QPixmap>

#include "velgrid/Export.h"

namespace GridImages {

VELGRID_API QCursor ResizeColumnCursor();
// The four images of bitmap 139 in order: first, previous, next, last.
VELGRID_API QList<QPixmap> TabScrollImages(qreal devicePixelRatio);

}  // namespace GridImages
