/*
 * Formats the trace as comma-separated text; the header and the lines list the same five columns
 * per axis in the same order, so a change to one needs the same change in the other.
 */
#include "unitsim/SimTraceCsv.h"

#include <cmath>

QString SimTraceCsvHeader(const std::vector<int>& axes) {
    QString text = QStringLiteral("time_ms");
    for (int axis : axes) {
        // Axes are numbered from 0 inside the program and from 1 in the column names.
        const QString a = QStringLiteral("axis%1_").arg(axis + 1);
        text += u',' + a + QStringLiteral("position,") + a + QStringLiteral("speed,") + a + QStringLiteral("table,") +
                a + QStringLiteral("busy,") + a + QStringLiteral("error");
    }
    return text + u'\n';
}

QString SimTraceCsvLine(const SimTraceRow& row) {
    QString text = QString::number(row.timeMs);
    for (const SimTraceAxis& a : row.axes) {
        text += u',' + QString::number(a.position) + u',' + QString::number(qlonglong(std::llround(a.speed))) + u',' +
                QString::number(a.table) + u',' + QLatin1Char(a.busy ? '1' : '0') + u',' +
                QString::asprintf("0x%08X", unsigned(a.error));
    }
    return text + u'\n';
}
