// velmora-cli check FILE.vlm: the data check as the menu command runs it, its message on stdout.
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "model/DataCheck.h"
#include "document/VelmoraDoc.h"

int CmdCheck(const QStringList& arguments) {
    if (arguments.size() != 1 || arguments.constFirst().startsWith(QLatin1Char('-'))) {
        PrintError(QStringLiteral("usage: velmora-cli check FILE.vlm"));
        return kExitFailure;
    }
    CVelmoraDoc doc;
    if (!LoadProjectFile(arguments.constFirst(), doc))
        return kExitFailure;
    const DataCheckResult result = CheckData(doc.Content());
    PrintOut(DataCheckText(doc.Content(), result));
    return result.passed() ? kExitOk : kExitDiffers;
}
