// velmora-cli download FILE.vlm --unit S [--params-only | --range FIRST-LAST] [--write-from]:
// the Download to Unit command without windows, optionally followed by the FROM write.
#include <QCommandLineParser>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "link/DownloadRange.h"
#include "link/Transfer.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

int Usage() {
    PrintError(QStringLiteral(
        "usage: velmora-cli download FILE.vlm --unit SETTINGS [--params-only | --range FIRST-LAST] [--write-from]"));
    return kExitFailure;
}

}  // namespace

int CmdDownload(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption unitOption(QString::fromLatin1(kUnitOptionName), QString(), QStringLiteral("SETTINGS"));
    const QCommandLineOption paramsOption(QStringLiteral("params-only"));
    const QCommandLineOption rangeOption(QStringLiteral("range"), QString(), QStringLiteral("FIRST-LAST"));
    const QCommandLineOption fromOption(QStringLiteral("write-from"));
    parser.addOptions({unitOption, paramsOption, rangeOption, fromOption});
    if (!parser.parse(QStringList{QStringLiteral("download")} + arguments) ||
        parser.positionalArguments().size() != 1 || !parser.isSet(unitOption) ||
        (parser.isSet(paramsOption) && parser.isSet(rangeOption)))
        return Usage();

    DownloadChoice choice;
    if (parser.isSet(paramsOption))
        choice.kind = DOWNLOAD_PARAMS_ONLY;
    if (parser.isSet(rangeOption) && !ParseTableRange(parser.value(rangeOption), choice.first, choice.last)) {
        PrintError(Resources::LoadString(IDS_SPECIFY_TABLE_RANGE));
        return kExitFailure;
    }
    CliUnitSession session;
    if (!session.UseSettings(parser.value(unitOption)))
        return kExitFailure;
    CVelmoraDoc doc;
    if (!LoadProjectFile(parser.positionalArguments().constFirst(), doc))
        return kExitFailure;
    if (DownloadCommand(doc, session.Link(), session.Hooks(&doc, choice)) != 0)
        return kExitDiffers;
    if (parser.isSet(fromOption) && session.WriteFromFollows() &&
        WriteFromCommand(session.Link(), session.Hooks(nullptr, choice)) != 0)
        return kExitDiffers;
    return kExitOk;
}
