// velmora-cli verify FILE.vlm --file OTHER.vlm | --unit SETTINGS: the result lines of
// verification with a file or with the unit (which keeps no comments).
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "document/VelmoraDoc.h"
#include "model/Compare.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// As the result dialog shows them: stages after the first that differs get no result.
void printResult(int mask) {
    bool disagreed = false;
    for (int stage = 0; stage < kVerifyStageCount; ++stage) {
        const QString name = VerifyLineText(stage);
        if (disagreed) {
            PrintOut(name);
            continue;
        }
        // A set bit means that the stage differs: with mask 2, stage 0 agrees, stage 1 differs and
        // later stages show only their names.
        const bool agree = (mask & (1 << stage)) == 0;
        PrintOut(VerifyResultLine(name, agree));
        disagreed = !agree;
    }
    // The index after the last stage names the overall line, which tests the whole mask, including
    // stages whose results were held back.
    PrintOut(VerifyResultLine(VerifyLineText(kVerifyStageCount), mask == 0));
}

// The settings are checked before the project is read. A nonzero rc returns before the mask is
// used, so no result line is printed for a comparison that failed to run.
int VerifyWithUnit(const QString& path, const QString& settings) {
    CliUnitSession session;
    if (const int status = session.UseSettings(settings))
        return status;
    CVelmoraDoc doc;
    if (!LoadProjectFile(path, doc))
        return kExitFailure;
    int mask = 0;
    if (const int rc = VerifyUnitCommand(doc, session.Link(), session.Hooks(&doc, {}), &mask))
        return UnitCommandStatus(rc);
    printResult(mask);
    return mask == 0 ? kExitOk : kExitDiffers;
}

}  // namespace

int CmdVerify(const CliArgs& args) {
    // Equal answers mean that both options were given or neither was; exactly one is needed.
    if (args.isSet("file") == args.isSet(kUnitOptionName))
        return args.UsageError(
            Resources::LoadString(IDS_CLI_ONE_OF).arg(QStringLiteral("--file"), QStringLiteral("--unit")));
    const QString path = args.argument(0);
    if (args.isSet(kUnitOptionName))
        return VerifyWithUnit(path, args.value(kUnitOptionName));
    // Standard input can be read only once, so it cannot supply both projects.
    if (IsStdio(path) && IsStdio(args.value("file")))
        return args.UsageError(Resources::LoadString(IDS_CLI_STDIN_TWICE));
    CVelmoraDoc doc;
    if (!LoadProjectFile(path, doc))
        return kExitFailure;
    // The other side is loaded as a plain ConfigDataSet, which is what CompareWith takes.
    ConfigDataSet other;
    if (!LoadProjectFile(args.value("file"), other, Resources::LoadString(IDS_VERIFY_FILE_CANNOT_OPEN)))
        return kExitFailure;
    const int mask = doc.CompareWith(other, true);
    printResult(mask);
    return mask == 0 ? kExitOk : kExitDiffers;
}
