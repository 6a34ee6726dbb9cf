#pragma once
// The parsed command line of one command, and the conventions every command follows: usage
// errors exit 2 with the command's usage line, --help prints the command's help on stdout.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "cli/CliCommand.h"

class CliArgs {
public:
    // Parses the arguments after the command name and runs the command, or prints its help,
    // the version or the usage error; gives the exit status.
    static int Run(const CliCommand& command, const QStringList& arguments);

    bool isSet(const char* option) const;
    QString value(const char* option) const;
    const QStringList& arguments() const { return m_arguments; }
    QString argument(int index) const { return m_arguments.value(index); }

    // Prints "velmora-cli COMMAND: text" and the usage line on stderr; gives the usage status.
    int UsageError(const QString& text) const;
    // Prints "velmora-cli COMMAND: text" on stderr.
    void Error(const QString& text) const;

private:
    CliArgs(const CliCommand& command, const QCommandLineParser& parser);

    const CliCommand& m_command;
    const QCommandLineParser& m_parser;
    QStringList m_arguments;
};

// The help of one command, as --help prints it.
QString CliCommandHelp(const CliCommand& command);
QString CliUsageLine(const CliCommand& command);
// "velmora-cli VERSION", as --version prints it.
QString CliVersionText();
