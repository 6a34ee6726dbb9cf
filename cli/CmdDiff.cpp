// velmora-cli diff A.vlm B.vlm | diff A.vlm --unit SETTINGS: every difference, one line each:
// the axis configuration, each parameter by axis and name, each row field by table No. and axis
// with both values in their units, comments (against a file only) and the file's texts.
#include <QCommandLineParser>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "document/UnitCommands.h"
#include "document/VelmoraDoc.h"
#include "model/ProjectDiff.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr const char* kUsage = "usage: velmora-cli diff A.vlm (B.vlm | --unit SETTINGS)";

ProjectSide SideOfDoc(const CVelmoraDoc& doc) { return {doc.m_axisConfig, doc.m_params, doc.m_posList}; }

QStringList FileTextDifferences(const CVelmoraDoc& a, const CVelmoraDoc& b) {
    QStringList lines;
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    if (a.GetCreator() != b.GetCreator())
        lines << Resources::LoadString(IDS_DIFF_CREATOR).arg(text(a.GetCreator()), text(b.GetCreator()));
    if (a.GetComment() != b.GetComment())
        lines << Resources::LoadString(IDS_DIFF_FILE_COMMENT).arg(text(a.GetComment()), text(b.GetComment()));
    return lines;
}

int Report(const QStringList& differences) {
    if (differences.isEmpty()) {
        PrintOut(Resources::LoadString(IDS_DIFF_NONE));
        return kExitOk;
    }
    PrintOut(differences.join(QLatin1Char('\n')));
    return kExitDiffers;
}

int DiffFiles(const QString& first, const QString& second) {
    CVelmoraDoc a;
    CVelmoraDoc b;
    if (!LoadProjectFile(first, a) || !LoadProjectFile(second, b))
        return kExitFailure;
    const DiffOptions options{.compareComments = true, .rowCountBothWays = true};
    return Report(FileTextDifferences(a, b) + DifferenceTexts(DiffProjects(SideOfDoc(a), SideOfDoc(b), options)));
}

int DiffUnit(const QString& path, const QString& settings) {
    CliUnitSession session;
    if (!session.UseSettings(settings))
        return kExitFailure;
    CVelmoraDoc doc;
    if (!LoadProjectFile(path, doc))
        return kExitFailure;
    UnitCommandHooks hooks = session.Hooks(&doc, {});
    QStringList differences;
    hooks.showVerifyResult = [&differences](const QString&, int, int, const QStringList& details) {
        differences = details;
    };
    if (VerifyUnitCommand(doc, session.Link(), hooks) != 0)
        return kExitDiffers;
    return Report(differences);
}

}  // namespace

int CmdDiff(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption unitOption(QString::fromLatin1(kUnitOptionName), QString(), QStringLiteral("SETTINGS"));
    parser.addOption(unitOption);
    const bool parsed = parser.parse(QStringList{QStringLiteral("diff")} + arguments);
    const QStringList files = parser.positionalArguments();
    if (!parsed || files.size() != (parser.isSet(unitOption) ? 1 : 2)) {
        PrintError(QString::fromLatin1(kUsage));
        return kExitFailure;
    }
    if (parser.isSet(unitOption))
        return DiffUnit(files.constFirst(), parser.value(unitOption));
    return DiffFiles(files.at(0), files.at(1));
}
