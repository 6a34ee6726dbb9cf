// velmora-cli diff A.vlm B.vlm | diff A.vlm --unit SETTINGS: every difference, one line each:
// the axis configuration, each parameter by axis and name, each row field by table No. and axis
// with both values in their units, comments (against a file only) and the file's texts.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "document/UnitCommands.h"
#include "document/VelmoraDoc.h"
#include "model/ProjectDiff.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// Creator and file comment are not part of a side; FileTextDifferences compares those.
ProjectSide SideOfDoc(const CVelmoraDoc& doc) { return {doc.m_axisConfig, doc.m_params, doc.m_posList}; }

// Each text that differs gives one entry, with the value of a before that of b; equal texts give
// none.
QStringList FileTextDifferences(const CVelmoraDoc& a, const CVelmoraDoc& b) {
    QStringList lines;
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    if (a.GetCreator() != b.GetCreator())
        lines << Resources::LoadString(IDS_DIFF_CREATOR).arg(text(a.GetCreator()), text(b.GetCreator()));
    if (a.GetComment() != b.GetComment())
        lines << Resources::LoadString(IDS_DIFF_FILE_COMMENT).arg(text(a.GetComment()), text(b.GetComment()));
    return lines;
}

// The list alone decides the status: empty gives 0 and a message that nothing differs, anything
// else gives 1. The entries are joined by newlines, and PrintOut adds the final one.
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
    // Loading stops at the first file that fails, so only that one is reported. The status is then
    // 2, which a script can tell from the 1 of files that differ.
    if (!LoadProjectFile(first, a) || !LoadProjectFile(second, b))
        return kExitFailure;
    const DiffOptions options{.compareComments = true, .rowCountBothWays = true};
    return Report(FileTextDifferences(a, b) + DifferenceTexts(DiffProjects(SideOfDoc(a), SideOfDoc(b), options)));
}

// The settings are tried before the file is loaded, so an unusable --unit is reported first and
// its status is passed on as it is.
int DiffUnit(const QString& path, const QString& settings) {
    CliUnitSession session;
    if (const int status = session.UseSettings(settings))
        return status;
    CVelmoraDoc doc;
    if (!LoadProjectFile(path, doc))
        return kExitFailure;
    UnitCommandHooks hooks = session.Hooks(&doc, {});
    QStringList differences;
    // Verification hands its result to a display hook; here the hook keeps just the detail lines
    // for Report. It writes to a local variable by reference, so hooks must not be used after this
    // function returns.
    hooks.showVerifyResult = [&differences](const QString&, int, int, const QStringList& details) {
        differences = details;
    };
    // Any result other than 0 returns here, before Report, so lines gathered by then are not
    // printed.
    if (const int rc = VerifyUnitCommand(doc, session.Link(), hooks))
        return UnitCommandStatus(rc);
    return Report(differences);
}

}  // namespace

// The number of files depends on --unit: one with it, two without. The table's minimum and maximum
// cannot express that, so the exact count is tested here; "A.vlm B.vlm --unit sim" is a usage
// error.
int CmdDiff(const CliArgs& args) {
    const QStringList& files = args.arguments();
    if (args.isSet(kUnitOptionName)) {
        if (files.size() != 1)
            return args.UsageError(Resources::LoadString(IDS_CLI_DIFF_UNIT_ARGUMENTS));
        return DiffUnit(files.constFirst(), args.value(kUnitOptionName));
    }
    if (files.size() != 2)
        return args.UsageError(Resources::LoadString(IDS_CLI_ARGUMENT_COUNT));
    return DiffFiles(files.at(0), files.at(1));
}
