// velmora-cli new OUT.vlm [--axes AXES] [--force]
#include <QFileInfo>

#include "cli/AxisList.h"
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

// Parses the axis list and looks for an existing file before it makes a document, so a refusal
// costs nothing and leaves the file alone. The parsed assignment then becomes the axis
// configuration of a fresh document, which is saved to the given path.
int CmdNew(const CliArgs& args) {
    const QString out = args.argument(0);
    const QString axes = args.isSet("axes") ? args.value("axes") : QStringLiteral("1");
    AxisAssignment assignment;
    QString why;
    if (!ParseAxisList(axes, assignment, why)) {
        args.Error(Resources::LoadString(IDS_CLI_BAD_AXES).arg(axes, why));
        return kExitFailure;
    }
    // Standard output has no file to replace, so it needs no --force.
    if (!IsStdio(out) && !args.isSet("force") && QFileInfo::exists(out)) {
        args.Error(Resources::LoadString(IDS_CLI_EXISTS).arg(out));
        return kExitFailure;
    }
    CVelmoraDoc doc;
    if (!doc.OnNewDocument()) {
        args.Error(Resources::LoadString(IDS_CLI_CANNOT_CREATE));
        return kExitFailure;
    }
    doc.m_axisConfig = BuildAxisConfig(assignment);
    return SaveProjectFile(out, doc) ? kExitOk : kExitFailure;
}
