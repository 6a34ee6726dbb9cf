#pragma once
// One velmora-cli command as the command table describes it: what it takes, its help texts by
// string ID and the function that runs it. Parsing, --help and --version come from the table.
#include <QString>
#include <vector>

#include "platform/WinTypes.h"

class CliArgs;

struct CliOption {
    const char* name;  // long name, without the dashes
    UINT helpId;
    const char* valueName = nullptr;  // null: a switch without a value
};

struct CliCommand {
    const char* name;
    UINT synopsisId;  // the usage line after "velmora-cli "
    UINT summaryId;
    std::vector<CliOption> options;
    int minArguments = 0;
    int maxArguments = 0;
    int (*run)(const CliArgs& args) = nullptr;
};

// Every command, in the order the help lists them.
const std::vector<CliCommand>& CliCommands();
const CliCommand* FindCliCommand(const QString& name);
