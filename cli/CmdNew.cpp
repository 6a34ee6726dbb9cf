// velmora-cli new OUT.vlm [--axes AXES]
#include <QCommandLineParser>

#include "cli/AxisList.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "document/VelmoraDoc.h"

int CmdNew(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption axesOption(QStringLiteral("axes"), QString(), QStringLiteral("AXES"), QStringLiteral("1"));
    parser.addOption(axesOption);
    if (!parser.parse(QStringList{QStringLiteral("new")} + arguments)) {
        PrintError(QStringLiteral("velmora-cli new: %1").arg(parser.errorText()));
        return kExitFailure;
    }
    if (parser.positionalArguments().size() != 1) {
        PrintError(QStringLiteral("usage: velmora-cli new OUT.vlm [--axes AXES]"));
        return kExitFailure;
    }
    AxisAssignment assignment;
    QString why;
    if (!ParseAxisList(parser.value(axesOption), assignment, why)) {
        PrintError(QStringLiteral("velmora-cli new: bad --axes '%1': %2").arg(parser.value(axesOption), why));
        return kExitFailure;
    }

    CVelmoraDoc doc;
    if (!doc.OnNewDocument()) {
        PrintError(QStringLiteral("velmora-cli new: the project could not be created"));
        return kExitFailure;
    }
    doc.m_axisConfig = BuildAxisConfig(assignment);
    return SaveProjectFile(parser.positionalArguments().constFirst(), doc) ? kExitOk : kExitFailure;
}
