// velmora-cli export-csv FILE.vlm --dir DIR --name NAME [--overwrite] [--bom]: the files that
// "Export to CSV" writes, with its name rules and refusals; existing files only with --overwrite;
// --bom puts a UTF-8 byte order mark first.
#include "cli/BomCsvFiles.h"
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "document/VelmoraDoc.h"
#include "model/CsvExport.h"
#include "model/SheetBuilder.h"
#include "platform/Resources.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"

namespace {

// The dialog's checks on OK, with the question about existing files answered by --overwrite.
bool Refused(const QString& name, const std::vector<CsvTarget>& targets, bool overwrite) {
    if (const UINT refusal = CheckCsvOutputName(name)) {
        PrintError(Resources::LoadString(refusal));
        return true;
    }
    if (targets.front().path.size() > kCsvMaxPathLength) {
        PrintError(Resources::LoadString(IDS_CSV_PATH_TOO_LONG));
        return true;
    }
    if (const QStringList labels = ProtectedCsvLabels(targets); !labels.isEmpty()) {
        PrintError(CsvListMessage(IDS_CSV_FILES_PROTECTED, labels));
        return true;
    }
    if (const QStringList labels = ExistingCsvLabels(targets); !labels.isEmpty() && !overwrite) {
        PrintError(CsvListMessage(IDS_CSV_FILES_EXIST, labels));
        return true;
    }
    return false;
}

}  // namespace

int CmdExportCsv(const CliArgs& args) {
    for (const char* required : {"dir", "name"}) {
        if (!args.isSet(required))
            return args.UsageError(
                Resources::LoadString(IDS_CLI_REQUIRED).arg(QStringLiteral("--") + QLatin1String(required)));
    }
    CVelmoraDoc doc;
    if (!LoadProjectFile(args.argument(0), doc))
        return kExitFailure;
    CSheetModel sheets;
    BuildPositionSheets(sheets, doc.Content());
    const QString name = args.value("name");
    const std::vector<CsvTarget> targets = CsvTargetsFor(args.value("dir"), name, sheets);
    if (Refused(name, targets, args.isSet("overwrite")))
        return kExitFailure;
    CsvExportError error;
    const auto write = args.isSet("bom") ? ExportCsvFilesWithBom : ExportCsvFiles;
    if (!write(doc.Content(), sheets, Resources::LoadString(IDS_TABLE_NO_CORNER).toStdString(), targets, error)) {
        PrintError(error.message);
        return kExitFailure;
    }
    return kExitOk;
}
