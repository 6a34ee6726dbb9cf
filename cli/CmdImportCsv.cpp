// velmora-cli import-csv FILE.vlm --dir DIR --name NAME [--out OUT.vlm] [--partial]: the files
// that export-csv writes, read back into the project; nothing is written unless every cell
// converts, or with --partial the cells that did.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "document/CsvImportCommand.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

int CmdImportCsv(const CliArgs& args) {
    for (const char* required : {"dir", "name"}) {
        if (!args.isSet(required))
            return args.UsageError(Resources::LoadString(IDS_CLI_REQUIRED).arg(QStringLiteral("--") + QLatin1String(required)));
    }
    const QString project = args.argument(0);
    CVelmoraDoc doc;
    if (!LoadProjectFile(project, doc))
        return kExitFailure;
    const CsvImportRequest request{args.value("dir"), args.value("name"), args.isSet("partial")};
    const CsvImportResult result = ImportCsvIntoDocument(doc, request);
    if (result.outcome == CsvImportOutcome::WrongFiles) {
        PrintError(result.message);
        return kExitFailure;
    }
    if (!result.MayApply(request.partial)) {
        PrintError(result.Summary(request.partial));
        return kExitDiffers;
    }
    if (!SaveProjectFile(args.isSet("out") ? args.value("out") : project, doc))
        return kExitFailure;
    if (result.outcome == CsvImportOutcome::CellsRefused) {
        PrintError(result.Summary(request.partial));
        return kExitDiffers;
    }
    return kExitOk;
}
