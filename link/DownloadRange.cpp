/*
 * Parses a table range typed as text into a first and last number. The text is split at its dash,
 * both parts go through the same digit check, and the outputs are assigned only after every check
 * has passed.
 */
#include "link/DownloadRange.h"

#include <algorithm>

#include "model/PosData.h"

namespace {

bool TableNumber(QStringView text, int& value) {
    // Checked first because toInt alone would also accept a sign; ok then catches digits too large
    // for an int.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

}  // namespace

bool ParseTableRange(const QString& text, int& first, int& last) {
    const QString trimmed = text.trimmed();
    // Without a dash only to is parsed, so "25" gives 1 to 25.
    int from = 1, to = 0;
    const qsizetype dash = trimmed.indexOf(u'-');
    if (dash >= 0) {
        QStringView rest = QStringView(trimmed).mid(trimmed.lastIndexOf(u'-') + 1);
        while (!rest.isEmpty() && rest.front().isSpace())
            rest = rest.mid(1);
        if (!TableNumber(QStringView(trimmed).left(dash), from) || !TableNumber(rest, to))
            return false;
    } else if (!TableNumber(trimmed, to)) {
        return false;
    }
    if (from > to || from < 1 || to > kPosRowCount)
        return false;
    first = from;
    last = to;
    return true;
}
