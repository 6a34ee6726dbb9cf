// velmora-cli upload OUT.vlm --unit S [--keep-comments-from FILE.vlm]: the Upload from Unit
// command into a new project (or into FILE.vlm, keeping its comments), written to OUT.vlm.
#include <QCommandLineParser>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "document/VelmoraDoc.h"

namespace {

int Usage() {
    PrintError(QStringLiteral("usage: velmora-cli upload OUT.vlm --unit SETTINGS [--keep-comments-from FILE.vlm]"));
    return kExitFailure;
}

}  // namespace

int CmdUpload(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption unitOption(QString::fromLatin1(kUnitOptionName), QString(), QStringLiteral("SETTINGS"));
    const QCommandLineOption keepOption(QStringLiteral("keep-comments-from"), QString(), QStringLiteral("FILE"));
    parser.addOptions({unitOption, keepOption});
    if (!parser.parse(QStringList{QStringLiteral("upload")} + arguments) ||
        parser.positionalArguments().size() != 1 || !parser.isSet(unitOption))
        return Usage();

    CliUnitSession session;
    if (!session.UseSettings(parser.value(unitOption)))
        return kExitFailure;
    CVelmoraDoc doc;
    if (parser.isSet(keepOption)) {
        if (!LoadProjectFile(parser.value(keepOption), doc))
            return kExitFailure;
        session.Responder().keepComments = true;
    } else if (!doc.OnNewDocument()) {
        PrintError(QStringLiteral("velmora-cli upload: the project could not be created"));
        return kExitFailure;
    }
    if (UploadCommand(doc, session.Link(), session.Hooks(&doc, {})) != 0)
        return kExitDiffers;
    return SaveProjectFile(parser.positionalArguments().constFirst(), doc) ? kExitOk : kExitFailure;
}
