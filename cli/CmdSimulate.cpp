// velmora-cli simulate FILE.vlm --start TABLE --axis N [--rate PCT] [--step MS] [--until MS]
//                      --trace OUT.csv
// The offline dry run: the project is downloaded into a simulated unit of this process whose
// clock moves only in the given steps, the entry of axis N (its group, or the axis alone) runs
// from the start table, and every step goes into the trace. Exit 1 when the run ended in an
// error of the unit (a limit, a software limit, a table it refused), so that a table sequence
// that would leave its limits shows before it goes near a machine.
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "document/VelmoraDoc.h"
#include "link/Transfer.h"
#include "linklib/LinkSettings.h"
#include "linklib/SimUnits.h"
#include "model/AxisGroupSet.h"
#include "platform/Resources.h"
#include "resources/ids.h"
#include "unitsim/ManualClock.h"
#include "unitsim/SimDryRun.h"
#include "unitsim/SimTraceCsv.h"
#include "unitsim/SimUnit.h"

namespace {

struct SimulateArgs {
    QString project, trace;
    int axis = 0;  // 0-based
    SimDryRunOptions options;
};

// Empty when the value is absent or in its range, else why it is not.
QString intOption(const CliArgs& cli, const char* name, qlonglong min, qlonglong max, qlonglong& value) {
    if (!cli.isSet(name))
        return QString();
    bool ok = false;
    value = cli.value(name).toLongLong(&ok);
    if (ok && value >= min && value <= max)
        return QString();
    return Resources::LoadString(IDS_CLI_BAD_NUMBER).arg(QStringLiteral("--") + QLatin1String(name)).arg(min).arg(max);
}

// Empty when the arguments can be run, else why they cannot.
QString parseArgs(const CliArgs& cli, SimulateArgs& args) {
    for (const char* required : {"start", "axis", "trace"}) {
        if (!cli.isSet(required))
            return Resources::LoadString(IDS_CLI_REQUIRED).arg(QStringLiteral("--") + QLatin1String(required));
    }
    qlonglong start = 1, axis = 1, rate = 100, step = 1, until = 3600 * 1000;
    for (const QString& why : {intOption(cli, "start", 1, 600, start), intOption(cli, "axis", 1, 8, axis),
                               intOption(cli, "rate", 1, 100, rate), intOption(cli, "step", 1, 60000, step),
                               intOption(cli, "until", 0, 24LL * 3600 * 1000, until)}) {
        if (!why.isEmpty())
            return why;
    }
    args.project = cli.argument(0);
    args.trace = cli.value("trace");
    args.axis = int(axis) - 1;
    args.options.startTable = int(start);
    args.options.ratePercent = int(rate);
    args.options.stepMs = int(step);
    args.options.untilMs = until;
    return QString();
}

// The axes of the entry that holds the axis: its group's, or the axis alone; empty when unused.
std::vector<int> entryOf(const CVelmoraDoc& doc, int axis) {
    CAxisGroupSet set;
    doc.FillAxisGroupSet(set);
    const int group = set.GroupOf(axis);
    if (group < 0)
        return {};
    if (group == 0)
        return {axis};
    std::vector<int> members;
    for (int n = 0; n < set.CountInGroup(group); ++n)
        members.push_back(set.NthAxisOfGroup(group, n));
    return members;
}

bool download(CVelmoraDoc& doc, const std::shared_ptr<CSimUnit>& unit) {
    const std::optional<LinkSettings> settings = LinkSettings::Parse("sim");
    linklib::InstallSimUnit(*settings, unit);
    CliUnitSession session;
    return session.UseSettings(QStringLiteral("sim")) == kExitOk &&
           DownloadCommand(doc, session.Link(), session.Hooks(&doc, {})) == 0;
}

QString errorText(std::uint32_t code) {
    return QString::asprintf("%05u-E%04X", unsigned(code >> 16), unsigned(code & 0xFFFF));
}

void printSummary(const SimDryRunResult& result, const SimDryRunOptions& options) {
    QStringList tables;
    for (int table : result.tables)
        tables << QString::number(table);
    PrintOut(QStringLiteral("tables run: %1").arg(tables.isEmpty() ? QStringLiteral("none") : tables.join(u' ')));
    QStringList ends;
    for (const SimTraceAxis& a : result.end)
        ends << QStringLiteral("axis %1 = %2").arg(a.axis + 1).arg(a.position);
    PrintOut(QStringLiteral("end positions: %1").arg(ends.join(QStringLiteral(", "))));
    PrintOut(QStringLiteral("total time: %1 ms%2")
                 .arg(result.totalMs)
                 .arg(result.finished
                          ? QString()
                          : QStringLiteral(" (stopped by --until %1 ms, still running)").arg(options.untilMs)));
    if (result.errorCode == 0) {
        PrintOut(QStringLiteral("first error: none"));
        return;
    }
    const QString table = result.errorTable ? QStringLiteral(" in table %1").arg(result.errorTable) : QString();
    PrintOut(QStringLiteral("first error: %1 on axis %2%3")
                 .arg(errorText(result.errorCode))
                 .arg(result.errorAxis + 1)
                 .arg(table));
}

}  // namespace

int CmdSimulate(const CliArgs& cli) {
    SimulateArgs args;
    if (const QString why = parseArgs(cli, args); !why.isEmpty())
        return cli.UsageError(why);
    CVelmoraDoc doc;
    if (!LoadProjectFile(args.project, doc))
        return kExitFailure;
    const std::vector<int> entry = entryOf(doc, args.axis);
    if (entry.empty()) {
        PrintError(QStringLiteral("velmora-cli: axis %1 is not used in %2").arg(args.axis + 1).arg(args.project));
        return kExitFailure;
    }
    args.options.entries = {entry};
    QSaveFile trace(args.trace);
    if (!trace.open(QIODevice::WriteOnly | QIODevice::Text)) {
        PrintError(QStringLiteral("velmora-cli: cannot write %1").arg(args.trace));
        return kExitFailure;
    }
    auto clock = std::make_shared<ManualClock>();
    auto unit = std::make_shared<CSimUnit>(SimUnitConfig{}, clock);
    if (!download(doc, unit))
        return kExitDiffers;
    QTextStream out(&trace);
    out << SimTraceCsvHeader(entry);
    const SimDryRunResult result =
        SimDryRun(*unit, *clock).Run(args.options, [&out](const SimTraceRow& row) { out << SimTraceCsvLine(row); });
    out.flush();
    if (!trace.commit()) {
        PrintError(QStringLiteral("velmora-cli: cannot write %1").arg(args.trace));
        return kExitFailure;
    }
    printSummary(result, args.options);
    return result.errorCode != 0 ? kExitDiffers : kExitOk;
}
