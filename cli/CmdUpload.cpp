// velmora-cli upload OUT.vlm --unit S [--keep-comments-from FILE.vlm]: the Upload from Unit
// command into a new project (or into FILE.vlm, keeping its comments), written to OUT.vlm.
#include <QDir>
#include <QFileInfo>

#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CliUnit.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

int CmdUpload(const CliArgs& args) {
    if (!args.isSet(kUnitOptionName))
        return args.UsageError(Resources::LoadString(IDS_CLI_REQUIRED).arg(QStringLiteral("--unit")));
    const QString out = args.argument(0);
    // Known before the unit is asked, so that a transfer is never made for nothing.
    if (!IsStdio(out) && !QFileInfo(out).absoluteDir().exists()) {
        args.Error(Resources::LoadString(IDS_CLI_NO_FOLDER).arg(out));
        return kExitFailure;
    }
    CliUnitSession session;
    if (const int status = session.UseSettings(args.value(kUnitOptionName)))
        return status;
    CVelmoraDoc doc;
    if (args.isSet("keep-comments-from")) {
        if (!LoadProjectFile(args.value("keep-comments-from"), doc))
            return kExitFailure;
        session.Responder().keepComments = true;
    } else if (!doc.OnNewDocument()) {
        args.Error(Resources::LoadString(IDS_CLI_CANNOT_CREATE));
        return kExitFailure;
    }
    if (const int rc = UploadCommand(doc, session.Link(), session.Hooks(&doc, {})))
        return UnitCommandStatus(rc);
    return SaveProjectFile(out, doc) ? kExitOk : kExitFailure;
}
