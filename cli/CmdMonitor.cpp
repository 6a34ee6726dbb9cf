// velmora-cli monitor FILE.vlm --unit S [--status] [--cycles N] [--interval MS] [--json]
// [--trace OUT.csv]: the data monitor's or the status display's polls over the project's axes, one
// line per cycle with the texts the windows show (JSON Lines with --json); --trace also keeps the
// data monitor's cycles, the last thirty minutes' worth as the window's recording does, and writes them.
#include <QElapsedTimer>
#include <QSaveFile>
#include <QThread>
#include <tuple>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "cli/JsonWriter.h"
#include "document/VelmoraDoc.h"
#include "model/AxisGroupSet.h"
#include "online/MonitorCells.h"
#include "online/MonitorLink.h"
#include "online/MonitorPolls.h"
#include "online/MonitorTrace.h"
#include "online/TraceCsv.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr int kDefaultIntervalMs = 200;
constexpr int kMaxIntervalMs = 3'600'000;

// One value as it is printed: its JSON key, its caption in the window and its text.
struct Field {
    const char* key;
    QString caption;
    QString text;
};

// One cycle: the unit's own values (status display), then each axis in use with its caption.
struct CycleView {
    std::vector<Field> unit;
    std::vector<std::vector<Field>> axes;
};

template <class CellOf>
CycleView AxisView(const CAxisGroupSet& axes, std::span<const MonitorRowInfo> rows, CellOf cellOf) {
    CycleView view;
    for (int column = 0; column < axes.Count(); ++column) {
        const int axis = AxisIndexOfColumn(axes, column);
        std::vector<Field> fields;
        for (const MonitorRowInfo& row : rows) {
            if (!row.key)
                continue;
            const QString caption = Resources::LoadString(row.captionId);
            fields.push_back({row.key, caption, &row == &rows.front() ? axes.AxisCaption(column) : cellOf(row.row, axis)});
        }
        view.axes.push_back(std::move(fields));
    }
    return view;
}

CycleView DataMonitorView(const CAxisGroupSet& axes, const DataMonitorRecord& record) {
    return AxisView(axes, DataMonitorRows(),
                    [&](int row, int axis) { return DataMonitorCell(record, DataMonitorRow(row), axis, false).text; });
}

CycleView StatusView(const CAxisGroupSet& axes, const StatusRecord& record) {
    CycleView view =
        AxisView(axes, StatusRows(), [&](int row, int axis) { return StatusCell(record, StatusRow(row), axis).text; });
    view.unit = {{"model", Resources::LoadString(IDS_STAT_MODEL), StatusModelText(record)},
                 {"fromWrites", Resources::LoadString(IDS_STAT_FROM_COUNT), StatusFromCountText(record, false)},
                 {"version", Resources::LoadString(IDS_STAT_VERSION), StatusVersionText(record, false)}};
    return view;
}

// "1 axis [A]: Active table No. 0; ..." for each axis, after the unit's own values.
QString PlainLine(const CycleView& view) {
    const auto join = [](const std::vector<Field>& fields, std::size_t from) {
        QStringList items;
        for (std::size_t i = from; i < fields.size(); ++i)
            items << fields[i].caption + u' ' + fields[i].text;
        return items.join(QStringLiteral("; "));
    };
    QStringList parts;
    if (!view.unit.empty())
        parts << join(view.unit, 0);
    for (const std::vector<Field>& axis : view.axes)
        parts << axis.front().text + QStringLiteral(": ") + join(axis, 1);
    return parts.join(QStringLiteral(" | "));
}

QString JsonLine(int cycle, const CycleView& view) {
    JsonWriter json;
    const auto put = [&](const Field& field) {
        json.Key(field.key);
        json.String(field.text.toStdString());
    };
    json.BeginObject();
    json.Key("cycle");
    json.Int(cycle);
    for (const Field& field : view.unit)
        put(field);
    json.Key("axes");
    json.BeginArray();
    for (const std::vector<Field>& axis : view.axes) {
        json.BeginObject();
        for (const Field& field : axis)
            put(field);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return QString::fromStdString(json.Text());
}

struct MonitorOptions {
    bool status = false;
    bool json = false;
    int cycles = 1;
    int intervalMs = kDefaultIntervalMs;
    QString tracePath;
};

// Written even after a failed cycle: what was captured up to it is worth keeping.
bool SaveTrace(const QString& path, const CMonitorTrace& trace) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(TraceToCsv(trace)) < 0 || !file.commit()) {
        PrintError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// The cycles, each printed as it ends; the interval counts from the end of a cycle.
int RunCycles(CUnitLink& unitLink, const CAxisGroupSet& axes, const MonitorOptions& options, CMonitorTrace* trace) {
    CUnitMonitorLink link(unitLink);
    DataMonitorRecord data;
    StatusRecord status;
    QElapsedTimer clock;
    clock.start();
    for (int cycle = 1; cycle <= options.cycles; ++cycle) {
        const int rc = options.status ? PollStatusDisplay(link, axes, status) : PollDataMonitor(link, axes, data);
        if (rc != 0) {
            PrintError(Resources::LoadString(IDS_MONITOR_STOPPED) + link.FormatError(rc));
            return kExitUnit;
        }
        if (trace)
            trace->Add(clock.elapsed(), data, axes);
        const CycleView view = options.status ? StatusView(axes, status) : DataMonitorView(axes, data);
        PrintOut(options.json ? JsonLine(cycle, view) : PlainLine(view));
        if (cycle < options.cycles)
            QThread::msleep(unsigned(options.intervalMs));
    }
    return kExitOk;
}

bool ParseCount(const QString& text, int min, int max, int& value) {
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok || number < min || number > max)
        return false;
    value = int(number);
    return true;
}

}  // namespace

int CmdMonitor(const CliArgs& args) {
    if (!args.isSet(kUnitOptionName))
        return args.UsageError(Resources::LoadString(IDS_CLI_REQUIRED).arg(QStringLiteral("--unit")));
    MonitorOptions options;
    for (auto [name, min, max, value] : {std::tuple{"cycles", 1, 1'000'000, &options.cycles},
                                         std::tuple{"interval", 0, kMaxIntervalMs, &options.intervalMs}}) {
        if (args.isSet(name) && !ParseCount(args.value(name), min, max, *value))
            return args.UsageError(Resources::LoadString(IDS_CLI_BAD_NUMBER)
                                       .arg(QStringLiteral("--") + QLatin1String(name))
                                       .arg(min)
                                       .arg(max));
    }
    options.status = args.isSet("status");
    options.json = args.isSet("json");
    if (args.isSet("trace") && args.isSet("status"))
        return args.UsageError(Resources::LoadString(IDS_CLI_EXCLUSIVE).arg(QStringLiteral("--trace"), QStringLiteral("--status")));
    if (args.isSet("trace") && args.value("trace").isEmpty())
        return args.UsageError(Resources::LoadString(IDS_CLI_EMPTY_VALUE).arg(QStringLiteral("--trace")));
    options.tracePath = args.value("trace");
    CliUnitSession session;
    if (const int status = session.UseSettings(args.value(kUnitOptionName)))
        return status;
    CVelmoraDoc doc;
    if (!LoadProjectFile(args.argument(0), doc))
        return kExitFailure;
    CAxisGroupSet axes;
    doc.FillAxisGroupSet(axes);
    CUnitLink& link = session.Link();
    // The failure has been reported; the unit cannot be reached.
    if (link.Open(nullptr, 1, 1, 0) != 0)
        return kExitUnit;
    CMonitorTrace trace = CMonitorTrace::ForAxes(axes);
    const bool tracing = !options.tracePath.isEmpty();
    const int result = RunCycles(link, axes, options, tracing ? &trace : nullptr);
    link.Close();
    if (tracing && !SaveTrace(options.tracePath, trace))
        return kExitFailure;
    return result;
}
