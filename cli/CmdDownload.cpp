// velmora-cli download FILE.vlm --unit S [--params-only | --range FIRST-LAST] [--write-from]:
// the Download to Unit command without windows, optionally followed by the FROM write.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "document/VelmoraDoc.h"
#include "link/DownloadRange.h"
#include "link/Transfer.h"
#include "platform/Resources.h"
#include "resources/ids.h"

// Checks the options, then sets up a unit session, loads the project and sends it, with the chosen
// scope passed through the hooks. Each step that fails returns at once, so a bad option or range
// ends the command before the session is set up or the project is read. The FROM write comes last
// and needs a download that returned 0.
int CmdDownload(const CliArgs& args) {
    if (!args.isSet(kUnitOptionName))
        return args.UsageError(Resources::LoadString(IDS_CLI_REQUIRED).arg(QStringLiteral("--unit")));
    if (args.isSet("params-only") && args.isSet("range"))
        return args.UsageError(
            Resources::LoadString(IDS_CLI_EXCLUSIVE).arg(QStringLiteral("--params-only"), QStringLiteral("--range")));

    DownloadChoice choice;
    if (args.isSet("params-only"))
        choice.kind = DOWNLOAD_PARAMS_ONLY;
    // The range goes straight into choice.first and choice.last, while choice.kind keeps its
    // default.
    if (args.isSet("range") && !ParseTableRange(args.value("range"), choice.first, choice.last)) {
        PrintError(Resources::LoadString(IDS_SPECIFY_TABLE_RANGE));
        return kExitFailure;
    }
    CliUnitSession session;
    if (const int status = session.UseSettings(args.value(kUnitOptionName)))
        return status;
    CVelmoraDoc doc;
    if (!LoadProjectFile(args.argument(0), doc))
        return kExitFailure;
    if (const int rc = DownloadCommand(doc, session.Link(), session.Hooks(&doc, choice)))
        return UnitCommandStatus(rc);
    // Without WriteFromFollows the write is left out and the command still ends with kExitOk.
    if (args.isSet("write-from") && session.WriteFromFollows())
        return UnitCommandStatus(WriteFromCommand(session.Link(), session.Hooks(nullptr, choice)));
    return kExitOk;
}
