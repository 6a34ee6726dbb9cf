#pragma once
// The program icon (129), drawn at every size it is asked for.
#include <QIcon>

class QPainter;

QIcon AppIcon();
// The drawing itself, on a square of size pixels; the installed icon files are made from it.
void PaintAppIcon(QPainter& painter, int size);
