/*
 * Turns the text of a profile file into the two panel intervals. ReadToolTimerIntervals has
 * FindKeys pick out the two values as text, and CheckToolTimerIntervals then judges each on its
 * own. A file that cannot be opened, a missing key and a refused value all leave the defaults in
 * place.
 */
#include "online/ToolTimerIntervals.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr auto kSection = "ToolOprTimerInterVal";
constexpr auto kMonitorKey = "MonitorTimerInterval";
constexpr auto kWatchKey = "WatchTimerInterval";

struct Keys {
    QString monitor;
    QString watch;
};

// A profile's sections and keys are found whatever their case.
Keys FindKeys(const QString& text) {
    Keys keys;
    bool inSection = false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // In "[Name]" the closing bracket is at 5, so mid takes the 4 characters from position
            // 1.
            inSection = line.mid(1, line.indexOf(u']') - 1).trimmed().compare(QLatin1String(kSection), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Drops lines outside the section, lines without an equals sign and lines with nothing
        // before it.
        if (!inSection || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // The first of two equal keys wins when it has a value, as its string is then no longer
        // null.
        if (key.compare(QLatin1String(kMonitorKey), Qt::CaseInsensitive) == 0 && keys.monitor.isNull())
            keys.monitor = value;
        else if (key.compare(QLatin1String(kWatchKey), Qt::CaseInsensitive) == 0 && keys.watch.isNull())
            keys.watch = value;
    }
    return keys;
}

// A whole decimal number of 16 bits within [low, high].
std::optional<int> InRange(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // A null or empty text leaves ok false, so a missing key ends here.
    if (!ok || value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        return std::nullopt;
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

QString ToolTimerFilePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/ToolTimerIntVal.Dat"); }

ToolTimerIntervals CheckToolTimerIntervals(const QString& monitor, const QString& watch, int timeoutSeconds) {
    ToolTimerIntervals intervals;
    if (const auto ms = InRange(monitor, 50, 5000))
        intervals.monitorMs = *ms;
    // The unit lets the mode go after its time-out without a watch write: four writes fit in it.
    const int watchLimit = std::min(250, timeoutSeconds * 1000 / 4 - 1);
    if (const auto ms = InRange(watch, 10, watchLimit))
        intervals.watchMs = *ms;
    return intervals;
}

ToolTimerIntervals ReadToolTimerIntervals(const QString& path, int timeoutSeconds) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Keys keys = FindKeys(QString::fromLocal8Bit(file.readAll()));
    return CheckToolTimerIntervals(keys.monitor, keys.watch, timeoutSeconds);
}
