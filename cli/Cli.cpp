#include "cli/Cli.h"

#include <cstdio>

#include "resources/ProgramResources.h"

namespace {

void printUsage(std::FILE* to) {
    std::fputs("usage: velmora-cli <command> [arguments]\n"
               "\n"
               "Velmora's headless tool for project files (.vlm) and units.\n"
               "\n"
               "commands:\n"
               "  --help             show this text\n",
               to);
}

}  // namespace

int RunCli(const QStringList& arguments) {
    InstallProgramResources();
    if (arguments.size() < 2) {
        printUsage(stderr);
        return 2;
    }
    const QString command = arguments.at(1);
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(stdout);
        return 0;
    }
    std::fprintf(stderr, "velmora-cli: unknown command '%s'\n", command.toLocal8Bit().constData());
    printUsage(stderr);
    return 2;
}
