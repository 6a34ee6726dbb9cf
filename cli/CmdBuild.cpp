// velmora-cli build OUT.vlm --from FILE.json: the project from its text form, the JSON that dump
// writes (cli/README.md); what the text leaves out takes a new project's defaults.
#include <QFile>

#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "document/VelmoraDoc.h"
#include "model/ProjectJson.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// Reads the whole text from the path or standard input; a failed open prints its message here, so
// the caller just returns the status.
bool ReadText(const QString& path, QByteArray& text) {
    QFile file;
    // The comma expression sets the file name before opening, and its value is that of open(), so
    // both branches give the same kind of result.
    const bool opened = IsStdio(path) ? file.open(stdin, QIODevice::ReadOnly)
                                                    : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        PrintError(Resources::LoadString(IDS_CLI_FILE_ERROR).arg(path, file.errorString()));
        return false;
    }
    text = file.readAll();
    return true;
}

}  // namespace

int CmdBuild(const CliArgs& args) {
    if (!args.isSet("from"))
        return args.UsageError(Resources::LoadString(IDS_CLI_REQUIRED).arg(QStringLiteral("--from")));
    const QString from = args.value("from");
    QByteArray text;
    if (!ReadText(from, text))
        return kExitFailure;
    CVelmoraDoc doc;
    // The defaults must be in place before the JSON is read, since values the text leaves out keep
    // what the new document holds.
    if (!doc.OnNewDocument()) {
        args.Error(Resources::LoadString(IDS_CLI_CANNOT_CREATE));
        return kExitFailure;
    }
    QString error;
    // The values are read straight into the document's members. On an error the function returns
    // before saving, so a partly filled document is dropped and an existing output file is left as
    // it was.
    if (!ReadProjectJson(
            text,
            {doc.m_axisConfig, doc.m_params, doc.m_posList, doc.m_paramColumnWidths, doc.m_szCreator, doc.m_szComment},
            error)) {
        PrintError(Resources::LoadString(IDS_CLI_FILE_ERROR).arg(from, error));
        return kExitFailure;
    }
    // The output name may also be "-", which sends the finished project to standard output.
    return SaveProjectFile(args.argument(0), doc) ? kExitOk : kExitFailure;
}
