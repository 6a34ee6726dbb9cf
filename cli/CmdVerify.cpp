// velmora-cli verify FILE.vlm --file OTHER.vlm | --unit SETTINGS: the result lines of
// verification with a file or with the unit (which keeps no comments).
#include <QCommandLineParser>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "model/Compare.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// As the result dialog shows them: stages after the first that differs get no result.
void printResult(int mask) {
    bool disagreed = false;
    for (int stage = 0; stage < kVerifyStageCount; ++stage) {
        const QString name = QString::fromLatin1(kVerifyLineTexts[stage]);
        if (disagreed) {
            PrintOut(name);
            continue;
        }
        const bool agree = (mask & (1 << stage)) == 0;
        PrintOut(VerifyResultLine(name, agree));
        disagreed = !agree;
    }
    PrintOut(VerifyResultLine(QString::fromLatin1(kVerifyLineTexts[kVerifyStageCount]), mask == 0));
}

int VerifyWithUnit(const QString& path, const QString& settings) {
    CliUnitSession session;
    if (!session.UseSettings(settings))
        return kExitFailure;
    CVelmoraDoc doc;
    if (!LoadProjectFile(path, doc))
        return kExitFailure;
    int mask = 0;
    if (VerifyUnitCommand(doc, session.Link(), session.Hooks(&doc, {}), &mask) != 0)
        return kExitDiffers;
    printResult(mask);
    return mask == 0 ? kExitOk : kExitDiffers;
}

}  // namespace

int CmdVerify(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption fileOption(QStringLiteral("file"), QString(), QStringLiteral("OTHER"));
    const QCommandLineOption unitOption(QString::fromLatin1(kUnitOptionName), QString(), QStringLiteral("SETTINGS"));
    parser.addOptions({fileOption, unitOption});
    if (!parser.parse(QStringList{QStringLiteral("verify")} + arguments) ||
        parser.positionalArguments().size() != 1 || parser.isSet(fileOption) == parser.isSet(unitOption)) {
        PrintError(QStringLiteral("usage: velmora-cli verify FILE.vlm (--file OTHER.vlm | --unit SETTINGS)"));
        return kExitFailure;
    }
    if (parser.isSet(unitOption))
        return VerifyWithUnit(parser.positionalArguments().constFirst(), parser.value(unitOption));
    CVelmoraDoc doc;
    if (!LoadProjectFile(parser.positionalArguments().constFirst(), doc))
        return kExitFailure;
    ConfigDataSet other;
    if (!LoadProjectFile(parser.value(fileOption), other, Resources::LoadString(IDS_VERIFY_FILE_CANNOT_OPEN)))
        return kExitFailure;
    const int mask = doc.CompareWith(other, true);
    printResult(mask);
    return mask == 0 ? kExitOk : kExitDiffers;
}
