#pragma once
// The pictures of the axis setup dialogs: the axis icons and the drag cursors, drawn rather than
// loaded so that they stay sharp at any device pixel ratio.
#include <QCursor>
#include <QPixmap>

// Icon 333 (axis in use) or 334 (axis not in use); side in device-independent pixels.
QPixmap AxisIconPixmap(int iconId, int side, qreal devicePixelRatio);
// Cursor 301 (drop allowed) or 302 (drop refused).
QCursor AxisCursor(int cursorId, qreal devicePixelRatio);
