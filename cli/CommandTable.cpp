// The command table: every command of velmora-cli with its arguments and options.
#include "cli/CliCommand.h"
#include "cli/CliCommands.h"
#include "cli/CliUnit.h"
#include "resources/ids.h"

namespace {

// Describes each command as data, so that a name can be looked up and its handler, texts, options
// and argument limits found in one place. The table is built on first use, and a lookup returns a
// pointer into it. The unit option is defined once here and shared by the commands that talk to a
// unit, which keeps its name and value label the same in all of them.
constexpr CliOption kUnit{kUnitOptionName, IDS_CLI_UNIT_OPTION, "SETTINGS"};

}  // namespace

const std::vector<CliCommand>& CliCommands() {
    // The two numbers before the handler are the least and the most positional arguments: 0 and 0
    // for write-from, 1 and 2 for diff. Handlers read argument(0) without a check of their own and
    // rely on these limits. An option with a third text takes a value, as range does, and one
    // without it is a flag, as force is. Handlers look options up by the same spelling, so a
    // rename here must be made there too. Options that a command requires are not marked here; the
    // handler checks for them.
    static const std::vector<CliCommand> table{
        {"new",
         IDS_CLI_NEW_SYNOPSIS,
         IDS_CLI_NEW_SUMMARY,
         {{"axes", IDS_CLI_NEW_AXES, "AXES"}, {"force", IDS_CLI_NEW_FORCE}},
         1,
         1,
         CmdNew},
        {"dump", IDS_CLI_DUMP_SYNOPSIS, IDS_CLI_DUMP_SUMMARY, {}, 1, 1, CmdDump},
        {"check", IDS_CLI_CHECK_SYNOPSIS, IDS_CLI_CHECK_SUMMARY, {}, 1, 1, CmdCheck},
        {"export-csv",
         IDS_CLI_EXPORT_SYNOPSIS,
         IDS_CLI_EXPORT_SUMMARY,
         {{"dir", IDS_CLI_EXPORT_DIR, "DIR"},
          {"name", IDS_CLI_EXPORT_NAME, "NAME"},
          {"overwrite", IDS_CLI_EXPORT_OVERWRITE},
          {"bom", IDS_CLI_EXPORT_BOM}},
         1,
         1,
         CmdExportCsv},
        {"verify",
         IDS_CLI_VERIFY_SYNOPSIS,
         IDS_CLI_VERIFY_SUMMARY,
         {{"file", IDS_CLI_VERIFY_FILE, "OTHER.vlm"}, kUnit},
         1,
         1,
         CmdVerify},
        {"download",
         IDS_CLI_DOWNLOAD_SYNOPSIS,
         IDS_CLI_DOWNLOAD_SUMMARY,
         {kUnit,
          {"params-only", IDS_CLI_DOWNLOAD_PARAMS},
          {"range", IDS_CLI_DOWNLOAD_RANGE, "FIRST-LAST"},
          {"write-from", IDS_CLI_DOWNLOAD_WRITE_FROM}},
         1,
         1,
         CmdDownload},
        {"upload",
         IDS_CLI_UPLOAD_SYNOPSIS,
         IDS_CLI_UPLOAD_SUMMARY,
         {kUnit, {"keep-comments-from", IDS_CLI_UPLOAD_KEEP, "FILE.vlm"}},
         1,
         1,
         CmdUpload},
        {"write-from", IDS_CLI_WRITE_FROM_SYNOPSIS, IDS_CLI_WRITE_FROM_SUMMARY, {kUnit}, 0, 0, CmdWriteFrom},
        {"monitor",
         IDS_CLI_MONITOR_SYNOPSIS,
         IDS_CLI_MONITOR_SUMMARY,
         {kUnit,
          {"status", IDS_CLI_MONITOR_STATUS},
          {"cycles", IDS_CLI_MONITOR_CYCLES, "N"},
          {"interval", IDS_CLI_MONITOR_INTERVAL, "MS"},
          {"json", IDS_CLI_MONITOR_JSON},
          {"trace", IDS_CLI_MONITOR_TRACE, "OUT.csv"}},
         1,
         1,
         CmdMonitor},
        {"simulate",
         IDS_CLI_SIMULATE_SYNOPSIS,
         IDS_CLI_SIMULATE_SUMMARY,
         {{"start", IDS_CLI_SIMULATE_START, "TABLE"},
          {"axis", IDS_CLI_SIMULATE_AXIS, "N"},
          {"rate", IDS_CLI_SIMULATE_RATE, "PCT"},
          {"step", IDS_CLI_SIMULATE_STEP, "MS"},
          {"until", IDS_CLI_SIMULATE_UNTIL, "MS"},
          {"trace", IDS_CLI_SIMULATE_TRACE, "OUT.csv"}},
         1,
         1,
         CmdSimulate},
        {"import-csv",
         IDS_CLI_IMPORT_SYNOPSIS,
         IDS_CLI_IMPORT_SUMMARY,
         {{"dir", IDS_CLI_IMPORT_DIR, "DIR"},
          {"name", IDS_CLI_IMPORT_NAME, "NAME"},
          {"out", IDS_CLI_IMPORT_OUT, "OUT.vlm"},
          {"partial", IDS_CLI_IMPORT_PARTIAL}},
         1,
         1,
         CmdImportCsv},
        {"build", IDS_CLI_BUILD_SYNOPSIS, IDS_CLI_BUILD_SUMMARY, {{"from", IDS_CLI_BUILD_FROM, "FILE.json"}}, 1, 1, CmdBuild},
        {"diff", IDS_CLI_DIFF_SYNOPSIS, IDS_CLI_DIFF_SUMMARY, {kUnit}, 1, 2, CmdDiff},
    };
    return table;
}

// The match is exact and case-sensitive, so "dump" is found and "Dump" is not. The pointer belongs
// to the static table, stays valid until the program ends and must not be deleted.
const CliCommand* FindCliCommand(const QString& name) {
    for (const CliCommand& command : CliCommands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    // An unknown or empty name ends here, so the caller has to test for null before using the
    // handler.
    return nullptr;
}
