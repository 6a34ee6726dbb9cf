/*
 * Writes a trace as comma-separated text and reads it back. kColumns drives both directions:
 * TraceToCsv walks it for the header and the values, while Captions and Sample expect the same
 * order. On reading, ParseTraceCsv splits the text into records that remember their line, Captions
 * checks the first of them and Sample converts each later one. The first record that does not fit
 * ends the reading, and its line is handed back in place of a trace.
 */
#include "online/TraceCsv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The recorded values in the order of the columns of one axis.
struct TraceColumn {
    const char* key;
    std::int64_t (*get)(const DataMonitorAxis&);
    // False when the value does not fit the member's type; the axis is then left as it was.
    bool (*set)(DataMonitorAxis&, std::int64_t);
};

// Makes the two accessors for one member. The member is a template argument, so the lambdas
// capture nothing and can be stored as plain function pointers.
template <auto Member>
constexpr TraceColumn Column(const char* key) {
    using T = std::remove_reference_t<decltype(std::declval<DataMonitorAxis&>().*Member)>;
    return {key, [](const DataMonitorAxis& a) { return std::int64_t(a.*Member); },
            [](DataMonitorAxis& a, std::int64_t v) {
                // Tested before the cast, which would otherwise change the value silently: 70000
                // cast to an unsigned 16-bit member would become 4464.
                if (v < std::int64_t(std::numeric_limits<T>::min()) || v > std::int64_t(std::numeric_limits<T>::max()))
                    return false;
                a.*Member = T(v);
                return true;
            }};
}

// The order and the keys are the file format: after a change here, Captions refuses the headers of
// recordings written before it.
constexpr std::array kColumns = {
    Column<&DataMonitorAxis::activeTable>("activeTable"),
    Column<&DataMonitorAxis::auxiliaryCode>("auxiliaryCode"),
    Column<&DataMonitorAxis::ampCurrentValue>("ampCurrentValue"),
    Column<&DataMonitorAxis::currentValue>("currentValue"),
    Column<&DataMonitorAxis::unitCode>("unitCode"),
    Column<&DataMonitorAxis::torque>("torque"),
    Column<&DataMonitorAxis::actualSpeed>("actualSpeed"),
    Column<&DataMonitorAxis::errorCode>("errorCode"),
    Column<&DataMonitorAxis::warningCode>("warningCode"),
};

const QString kTimeHeader = QStringLiteral("time_s");

QString TimeText(std::int64_t ms) { return QString::number(double(ms) / 1000.0, 'f', 3); }

std::optional<std::int64_t> TimeMs(const QString& text) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || std::abs(seconds) > 1e12)
        return std::nullopt;
    // Rounds rather than cuts, as a product such as 1.234 * 1000 may land just below the whole
    // number.
    return std::llround(seconds * 1000.0);
}

// The captions from the header, or nothing when it is not a trace's.
std::optional<QStringList> Captions(const QStringList& header) {
    const qsizetype perAxis = qsizetype(kColumns.size());
    // Nine columns for each axis follow the time, so two axes make 1 + 2 * 9 = 19 fields. A header
    // with the time alone passes and gives a trace without axes.
    if (header.isEmpty() || header.front() != kTimeHeader || (header.size() - 1) % perAxis != 0 ||
        (header.size() - 1) / perAxis > kMonitorAxisCount)
        return std::nullopt;
    QStringList captions;
    for (qsizetype at = 1; at < header.size(); at += perAxis) {
        const QString suffix = u'/' + QLatin1String(kColumns[0].key);
        // The caption is what precedes the key at the end, so slashes inside it do no harm. The
        // axis's nine columns must then all repeat that caption, each with its own key in order.
        if (!header[at].endsWith(suffix))
            return std::nullopt;
        const QString caption = header[at].chopped(suffix.size());
        for (qsizetype c = 0; c < perAxis; ++c) {
            if (header[at + c] != caption + u'/' + QLatin1String(kColumns[std::size_t(c)].key))
                return std::nullopt;
        }
        captions << caption;
    }
    return captions;
}

std::optional<TraceSample> Sample(const QStringList& fields, int axisCount) {
    // An exact count is required before any value is read, so the running index below stays inside
    // the list.
    if (fields.size() != 1 + axisCount * qsizetype(kColumns.size()))
        return std::nullopt;
    const std::optional<std::int64_t> time = TimeMs(fields.front());
    if (!time)
        return std::nullopt;
    TraceSample sample;
    sample.timeMs = *time;
    qsizetype at = 1;
    for (int axis = 0; axis < axisCount; ++axis) {
        for (const TraceColumn& column : kColumns) {
            bool ok = false;
            const qlonglong value = fields[at++].toLongLong(&ok);
            if (!ok || !column.set(sample.axes[std::size_t(axis)], value))
                return std::nullopt;
        }
    }
    return sample;
}

// Skips a quoted field from the opening quote; gives the position after the closing one, -1 if none.
qsizetype QuotedField(const QString& text, qsizetype at, QString& field, int& line) {
    for (++at; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'"') {
            // Two quotes in a row stand for one in the value: the content a""b reads as a"b. A
            // quote on its own closes the field.
            if (at + 1 < text.size() && text[at + 1] == u'"') {
                field += u'"';
                ++at;
                continue;
            }
            return at + 1;
        }
        // Line breaks inside quotes are counted too, or later records would report too low a line.
        if (c == u'\n')
            ++line;
        field += c;
    }
    return -1;
}

}  // namespace

QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

std::optional<std::vector<TraceCsvRecord>> ParseTraceCsv(const QString& text) {
    std::vector<TraceCsvRecord> records;
    TraceCsvRecord record{{}, 1};
    QString field;
    int line = 1;
    bool pending = false;  // something of the current record has been read
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text[at];
        // A quote opens a quoted field only while the field is empty; after other text it is an
        // ordinary character.
        if (c == u'"' && field.isEmpty()) {
            at = QuotedField(text, at, field, line);
            if (at < 0)
                return std::nullopt;
            pending = true;
        } else if (c == u',') {
            record.fields << std::exchange(field, {});
            // Marks that a field is still to come after the comma, so "a," at the end of the text
            // gives two fields, the second empty.
            pending = true;
            ++at;
        } else if (c == u'\r' || c == u'\n') {
            // CR and LF together are one line end; taken singly they would count as two lines.
            at += c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
            // A blank line gives no record but still advances the line number for the next one.
            if (pending || !field.isEmpty()) {
                record.fields << std::exchange(field, {});
                records.push_back(std::exchange(record, {}));
            }
            pending = false;
            record.line = ++line;
        } else {
            field += c;
            pending = true;
            ++at;
        }
    }
    // The last record needs no line end after it.
    if (pending || !field.isEmpty()) {
        record.fields << field;
        records.push_back(record);
    }
    return records;
}

QByteArray TraceToCsv(const CMonitorTrace& trace) {
    QStringList header{kTimeHeader};
    for (const QString& caption : trace.Captions()) {
        // Quoting is applied to the whole name, so a comma in the caption does not split the
        // column.
        for (const TraceColumn& column : kColumns)
            header << CsvField(caption + u'/' + QLatin1String(column.key));
    }
    QByteArray out = header.join(u',').toUtf8() + "\r\n";
    for (std::size_t i = 0; i < trace.Count(); ++i) {
        const TraceSample& sample = trace.At(i);
        QByteArray row = TimeText(sample.timeMs).toLatin1();
        for (int axis = 0; axis < trace.AxisCount(); ++axis) {
            for (const TraceColumn& column : kColumns)
                row += ',' + QByteArray::number(qlonglong(column.get(sample.axes[std::size_t(axis)])));
        }
        out += row + "\r\n";
    }
    return out;
}

TraceCsvResult TraceFromCsv(const QByteArray& text) {
    QByteArray body = text;
    // A byte order mark is not part of the first header field.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    const std::optional<std::vector<TraceCsvRecord>> records = ParseTraceCsv(QString::fromUtf8(body));
    if (!records)
        return {std::nullopt, 1};
    if (records->empty())
        return {std::nullopt, 1};
    const std::optional<QStringList> captions = Captions(records->front().fields);
    if (!captions)
        return {std::nullopt, records->front().line};
    // The record count includes the header, so the capacity is at least one more than the samples
    // need.
    CMonitorTrace trace(*captions, std::max(CMonitorTrace::kDefaultCapacity, records->size()));
    for (std::size_t r = 1; r < records->size(); ++r) {
        const std::optional<TraceSample> sample = Sample((*records)[r].fields, trace.AxisCount());
        if (!sample)
            return {std::nullopt, (*records)[r].line};
        trace.Add(*sample);
    }
    return {std::move(trace), 0};
}
