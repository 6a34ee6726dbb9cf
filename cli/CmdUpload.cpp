// velmora-cli upload OUT.vlm --unit S [--keep-comments-from FILE.vlm]: the Upload from Unit
// command into a new project (or into FILE.vlm, keeping its comments), written to OUT.vlm.
#include <QCommandLineParser>
#include <QSaveFile>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "model/ProjectFile.h"
#include "model/VelmoraDoc.h"

namespace {

int Usage() {
    PrintError(QStringLiteral("usage: velmora-cli upload OUT.vlm --unit SETTINGS [--keep-comments-from FILE.vlm]"));
    return kExitFailure;
}

bool WriteProject(const QString& path, const CVelmoraDoc& doc) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        PrintError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    FileExceptionRecord ex;
    if (const int rc = SaveProject(file, ex, doc, kAllChunks)) {
        file.cancelWriting();
        PrintError(FileErrorText(rc, ex));
        return false;
    }
    if (!file.commit()) {
        PrintError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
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
    return WriteProject(parser.positionalArguments().constFirst(), doc) ? kExitOk : kExitFailure;
}
