// velmora-cli import-csv FILE.vlm --dir DIR --name NAME [--out OUT.vlm] [--partial]: the files
// that export-csv writes, read back into the project; nothing is written unless every cell
// converts, or with --partial the cells that did.
#include <QCommandLineParser>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "document/CsvImportCommand.h"
#include "document/VelmoraDoc.h"

namespace {

constexpr const char* kUsage =
    "usage: velmora-cli import-csv FILE.vlm --dir DIR --name NAME [--out OUT.vlm] [--partial]";

}  // namespace

int CmdImportCsv(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption dirOption(QStringLiteral("dir"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption outOption(QStringLiteral("out"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption partialOption(QStringLiteral("partial"));
    parser.addOptions({dirOption, nameOption, outOption, partialOption});
    if (!parser.parse(QStringList{QStringLiteral("import-csv")} + arguments) ||
        parser.positionalArguments().size() != 1 || !parser.isSet(dirOption) || !parser.isSet(nameOption)) {
        PrintError(QString::fromLatin1(kUsage));
        return kExitFailure;
    }
    const QString project = parser.positionalArguments().constFirst();
    CVelmoraDoc doc;
    if (!LoadProjectFile(project, doc))
        return kExitFailure;
    const CsvImportRequest request{parser.value(dirOption), parser.value(nameOption), parser.isSet(partialOption)};
    const CsvImportResult result = ImportCsvIntoDocument(doc, request);
    if (result.outcome == CsvImportOutcome::WrongFiles) {
        PrintError(result.message);
        return kExitFailure;
    }
    if (!result.MayApply(request.partial)) {
        PrintError(result.Summary(request.partial));
        return kExitDiffers;
    }
    if (!SaveProjectFile(parser.isSet(outOption) ? parser.value(outOption) : project, doc))
        return kExitFailure;
    if (result.outcome == CsvImportOutcome::CellsRefused) {
        PrintError(result.Summary(request.partial));
        return kExitDiffers;
    }
    return kExitOk;
}
