// velmora-cli check FILE.vlm: the data check as the menu command runs it, its message on stdout.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "document/VelmoraDoc.h"
#include "model/DataCheck.h"

int CmdCheck(const CliArgs& args) {
    CVelmoraDoc doc;
    if (!LoadProjectFile(args.argument(0), doc))
        return kExitFailure;
    const DataCheckResult result = CheckData(doc.Content());
    PrintOut(DataCheckText(doc.Content(), result));
    return result.passed() ? kExitOk : kExitDiffers;
}
