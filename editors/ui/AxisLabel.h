#pragma once
#include <QString>

#include "platform/Resources.h"

// "%d axis" (string 10001) for an axis index: the number shown is index + 1.
inline QString AxisLabelText(int axisIndex) {
    QString text = Resources::LoadString(10001);
    text.replace(QStringLiteral("%d"), QString::number(axisIndex + 1));
    return text;
}
