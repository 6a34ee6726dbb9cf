// velmora-cli write-from --unit S: the Write to FROM command alone; the count of FROM writes is
// shown before (in the question) and after.
#include <QCommandLineParser>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "unitsim/UnitWords.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// The first paragraph of the FROM question: the count alone.
QString CountText(int count) {
    const QString question = Resources::LoadString(IDS_FROM_CONFIRM);
    return QString::asprintf(question.section(QStringLiteral("\n\n"), 0, 0).toUtf8().constData(), count);
}

bool ReadCount(CUnitLink& link, WORD& count) {
    if (link.Open(nullptr, 1, 1, 0) != 0)
        return false;
    const int rc = link.ReadWords(unitwords::kFromCount, 1, &count, ERR_SILENT);
    if (rc != 0)
        link.ReportError(rc, ERR_NOTIFY);
    link.Close();
    return rc == 0;
}

}  // namespace

int CmdWriteFrom(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption unitOption(QString::fromLatin1(kUnitOptionName), QString(), QStringLiteral("SETTINGS"));
    parser.addOption(unitOption);
    if (!parser.parse(QStringList{QStringLiteral("write-from")} + arguments) ||
        !parser.positionalArguments().isEmpty() || !parser.isSet(unitOption)) {
        PrintError(QStringLiteral("usage: velmora-cli write-from --unit SETTINGS"));
        return kExitFailure;
    }
    CliUnitSession session;
    if (!session.UseSettings(parser.value(unitOption)))
        return kExitFailure;
    if (WriteFromCommand(session.Link(), session.Hooks(nullptr, {})) != 0)
        return kExitDiffers;
    WORD count = 0;
    if (!ReadCount(session.Link(), count))
        return kExitDiffers;
    PrintOut(CountText(count));
    return kExitOk;
}
