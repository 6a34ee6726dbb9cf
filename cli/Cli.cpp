/*
 * Takes a whole command line to its exit status. The program's resources are installed first
 * because the messages are loaded from them. Requests that concern no single command are answered
 * here; the rest is looked up in the command table and passed to CliArgs::Run. Standard output is
 * flushed last, so that lost output can still change the status.
 */
#include "cli/Cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/BashCompletion.h"
#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

namespace {

QString usage() {
    // Names are padded to the longest one plus two, which lines up the summaries and leaves at
    // least two spaces before each.
    qsizetype width = 0;
    for (const CliCommand& command : CliCommands())
        width = std::max(width, qsizetype(std::strlen(command.name)));
    QString text = Resources::LoadString(IDS_CLI_USAGE) + u'\n';
    for (const CliCommand& command : CliCommands())
        text += QStringLiteral("  ") + QString::fromLatin1(command.name).leftJustified(width + 2) +
                Resources::LoadString(command.summaryId) + u'\n';
    return text + u'\n' + Resources::LoadString(IDS_CLI_USAGE_NOTES);
}

int runLine(const QStringList& arguments) {
    if (arguments.size() < 2) {
        PrintError(usage());
        return kExitFailure;
    }
    const QString first = arguments.at(1);
    if (first == u"--help" || first == u"-h" || (first == u"help" && arguments.size() == 2)) {
        PrintOut(usage());
        return kExitOk;
    }
    if (first == u"--version") {
        PrintOut(CliVersionText());
        return kExitOk;
    }
    if (first == u"--bash-completion") {
        PrintOut(BashCompletionScript());
        return kExitOk;
    }
    // "help COMMAND" is "COMMAND --help".
    const bool help = first == u"help";
    // Index 2 exists here, because a lone "help" has already returned above.
    const QString name = help ? arguments.at(2) : first;
    const CliCommand* command = FindCliCommand(name);
    if (!command) {
        PrintError(Resources::LoadString(IDS_CLI_UNKNOWN_COMMAND).arg(name));
        PrintError(usage());
        return kExitFailure;
    }
    // For help, words after the command name are dropped, so "help new extra" prints the help of
    // new. Otherwise mid(2) removes the program and command names.
    return CliArgs::Run(*command, help ? QStringList{QStringLiteral("--help")} : arguments.mid(2));
}

}  // namespace

int RunCli(const QStringList& arguments) {
    InstallProgramResources();
    int status = runLine(arguments);
    // Output that did not arrive is a failure, also when the command itself succeeded.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError(Resources::LoadString(IDS_CLI_STDOUT_FAILED).arg(QString::fromLocal8Bit(std::strerror(errno))));
        // A unit failure keeps its own status 3; statuses 0 and 1 become 2.
        if (status != kExitUnit)
            status = kExitFailure;
    }
    return status;
}
