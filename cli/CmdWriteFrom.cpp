// velmora-cli write-from --unit S: the Write to FROM command alone, ending after the FROM wait
// as the program's command does.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "platform/Resources.h"
#include "resources/ids.h"

int CmdWriteFrom(const CliArgs& args) {
    if (!args.isSet(kUnitOptionName))
        return args.UsageError(Resources::LoadString(IDS_CLI_REQUIRED).arg(QStringLiteral("--unit")));
    CliUnitSession session;
    if (const int status = session.UseSettings(args.value(kUnitOptionName)))
        return status;
    return UnitCommandStatus(WriteFromCommand(session.Link(), session.Hooks(nullptr, {})));
}
