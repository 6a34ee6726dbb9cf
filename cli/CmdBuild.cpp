// velmora-cli build OUT.vlm --from FILE.json: the project from its text form, the JSON that dump
// writes (cli/README.md); what the text leaves out takes a new project's defaults.
#include <QCommandLineParser>
#include <QFile>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "document/VelmoraDoc.h"
#include "model/ProjectJson.h"

namespace {

constexpr const char* kUsage = "usage: velmora-cli build OUT.vlm --from FILE.json (- reads standard input)";

bool ReadText(const QString& path, QByteArray& text) {
    QFile file;
    const bool opened = path == QStringLiteral("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                    : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        PrintError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    text = file.readAll();
    return true;
}

}  // namespace

int CmdBuild(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption fromOption(QStringLiteral("from"), QString(), QStringLiteral("FILE"));
    parser.addOption(fromOption);
    if (!parser.parse(QStringList{QStringLiteral("build")} + arguments) || parser.positionalArguments().size() != 1 ||
        !parser.isSet(fromOption)) {
        PrintError(QString::fromLatin1(kUsage));
        return kExitFailure;
    }
    QByteArray text;
    if (!ReadText(parser.value(fromOption), text))
        return kExitFailure;
    CVelmoraDoc doc;
    if (!doc.OnNewDocument()) {
        PrintError(QStringLiteral("velmora-cli build: the project could not be created"));
        return kExitFailure;
    }
    QString error;
    if (!ReadProjectJson(
            text,
            {doc.m_axisConfig, doc.m_params, doc.m_posList, doc.m_paramColumnWidths, doc.m_szCreator, doc.m_szComment},
            error)) {
        PrintError(QStringLiteral("%1: %2").arg(parser.value(fromOption), error));
        return kExitFailure;
    }
    return SaveProjectFile(parser.positionalArguments().constFirst(), doc) ? kExitOk : kExitFailure;
}
