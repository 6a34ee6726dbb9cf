#pragma once
// A recording as comma-separated text, UTF-8, one header line, CRLF line ends and quotes where a
// field needs them (RFC 4180). The header names each column "<axis caption>/<value>", the value by
// the command line's JSON names, so a caption with commas, quotes or slashes survives the trip and
// a spreadsheet shows which axis a column belongs to. Times are seconds with three decimals,
// values the unit's integers.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "online/MonitorTrace.h"

QByteArray TraceToCsv(const CMonitorTrace& trace);

struct TraceCsvResult {
    std::optional<CMonitorTrace> trace;
    int badLine = 0;  // 1-based line of the first fault when trace is empty
};
// A trace keeps at least its default capacity and grows to hold every line of the text.
TraceCsvResult TraceFromCsv(const QByteArray& text);

// The RFC 4180 pieces on their own: one field quoted when needed, and records split into fields
// (empty when a quote is left open; line gives its record's first line).
QString CsvField(const QString& text);
struct TraceCsvRecord {
    QStringList fields;
    int line = 0;
};
std::optional<std::vector<TraceCsvRecord>> ParseTraceCsv(const QString& text);
