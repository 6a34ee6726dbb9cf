/*
 * Builds a command's parser and its help text from the same table entry, so the two list the same
 * options. Run leads from raw arguments to exit status: parse, then help, version and argument
 * count, and last the command's own function. That function receives a CliArgs which only refers
 * to the command and to a parser local to Run, so it must not be kept after the call.
 */
#include "cli/CliArgs.h"

#include "cli/CliOutput.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

QString text(UINT id) { return Resources::LoadString(id); }

// Both names belong to one option, so asking the parser for the last one also finds -h.
const QStringList kHelpNames{QStringLiteral("h"), QStringLiteral("help")};
const QString kVersionName = QStringLiteral("version");

QString optionLabel(const CliOption& option) {
    QString label = QStringLiteral("--") + QLatin1String(option.name);
    if (option.valueName)
        label += u' ' + QLatin1String(option.valueName);
    return label;
}

void addOptions(QCommandLineParser& parser, const CliCommand& command) {
    for (const CliOption& option : command.options) {
        // A value name makes the parser demand a value after the option; without one it is a plain
        // switch.
        parser.addOption(option.valueName ? QCommandLineOption(QLatin1String(option.name), text(option.helpId),
                                                               QLatin1String(option.valueName))
                                          : QCommandLineOption(QLatin1String(option.name), text(option.helpId)));
    }
    parser.addOption(QCommandLineOption(kHelpNames, text(IDS_CLI_HELP_OPTION)));
    parser.addOption(QCommandLineOption(kVersionName, text(IDS_CLI_VERSION_OPTION)));
}

}  // namespace

// The positional arguments are copied here, so the parser must have parsed before this object is
// made.
CliArgs::CliArgs(const CliCommand& command, const QCommandLineParser& parser)
    : m_command(command), m_parser(parser), m_arguments(parser.positionalArguments()) {}

int CliArgs::Run(const CliCommand& command, const QStringList& arguments) {
    QCommandLineParser parser;
    addOptions(parser, command);
    // QCommandLineParser expects a program name first and skips it; the command name fills that
    // place. parse() returns its errors, whereas process() would end the program itself.
    const bool parsed = parser.parse(QStringList{QLatin1String(command.name)} + arguments);
    CliArgs args(command, parser);
    // A parse error wins over --help: an unknown option beside it still gives the usage error.
    if (!parsed)
        return args.UsageError(parser.errorText());
    // Help and version come before the count test, so they work when required arguments are
    // absent.
    if (parser.isSet(kHelpNames.constLast())) {
        PrintOut(CliCommandHelp(command));
        return kExitOk;
    }
    if (parser.isSet(kVersionName)) {
        PrintOut(CliVersionText());
        return kExitOk;
    }
    const qsizetype count = args.m_arguments.size();
    if (count < command.minArguments || count > command.maxArguments)
        return args.UsageError(text(IDS_CLI_ARGUMENT_COUNT));
    return command.run(args);
}

bool CliArgs::isSet(const char* option) const { return m_parser.isSet(QLatin1String(option)); }

// Gives an empty string when the option was not given, so a command that must tell absent from
// empty asks isSet first.
QString CliArgs::value(const char* option) const { return m_parser.value(QLatin1String(option)); }

int CliArgs::UsageError(const QString& message) const {
    Error(message);
    PrintError(CliUsageLine(m_command));
    return kExitFailure;
}

void CliArgs::Error(const QString& message) const {
    PrintError(text(IDS_CLI_ERROR).arg(QLatin1String(m_command.name), message));
}

QString CliUsageLine(const CliCommand& command) { return text(IDS_CLI_USAGE_LINE).arg(text(command.synopsisId)); }

QString CliCommandHelp(const CliCommand& command) {
    struct Row {
        QString label;
        QString help;
    };
    // The rows are collected before any is printed because the column width depends on the longest
    // label. With no options of its own, a command has "-h, --help" as the longest at 10
    // characters, so the help texts start after 2 + 12 characters.
    std::vector<Row> rows;
    for (const CliOption& option : command.options)
        rows.push_back({optionLabel(option), text(option.helpId)});
    rows.push_back({QStringLiteral("-h, --help"), text(IDS_CLI_HELP_OPTION)});
    rows.push_back({QStringLiteral("--version"), text(IDS_CLI_VERSION_OPTION)});
    qsizetype width = 0;
    for (const Row& row : rows)
        width = std::max(width, row.label.size());

    QString help = CliUsageLine(command) + QStringLiteral("\n\n") + text(command.summaryId) + QStringLiteral("\n\n") +
                   text(IDS_CLI_OPTIONS_HEADER) + u'\n';
    for (const Row& row : rows)
        help += QStringLiteral("  ") + row.label.leftJustified(width + 2) + row.help + u'\n';
    return help;
}

// The version is joined to the text at compile time, so VELMORA_VERSION must be a string literal.
QString CliVersionText() { return QStringLiteral("velmora-cli " VELMORA_VERSION); }
