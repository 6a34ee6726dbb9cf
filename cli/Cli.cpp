#include "cli/Cli.h"

#include <cstdio>
#include <map>

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "resources/ProgramResources.h"

namespace {

void printUsage(std::FILE* to) {
    std::fputs("usage: velmora-cli <command> [arguments]\n"
               "\n"
               "Velmora's headless tool for project files (.vlm) and units.\n"
               "\n"
               "commands:\n"
               "  new OUT.vlm [--axes AXES]         write a new project; AXES is ';'-separated\n"
               "                                    axis numbers and groups, e.g. \"A=1,2;3\"\n"
               "  dump FILE.vlm                     print the project as JSON (cli/README.md)\n"
               "  build OUT.vlm --from FILE.json    write the project that JSON describes\n"
               "  check FILE.vlm                    check the parameters and positioning data\n"
               "  export-csv FILE.vlm --dir DIR --name NAME [--overwrite] [--bom]\n"
               "                                    write the parameter and sheet CSV files\n"
               "  import-csv FILE.vlm --dir DIR --name NAME [--out OUT.vlm] [--partial]\n"
               "                                    read those files back into the project\n"
               "  verify FILE.vlm --file OTHER.vlm  compare two projects as Verify does\n"
               "  verify FILE.vlm --unit SETTINGS   compare a project with the unit (no comments)\n"
               "  diff A.vlm (B.vlm | --unit SETTINGS)\n"
               "                                    list every difference, one line each\n"
               "  download FILE.vlm --unit SETTINGS [--params-only | --range FIRST-LAST] [--write-from]\n"
               "                                    download a project to the unit\n"
               "  upload OUT.vlm --unit SETTINGS [--keep-comments-from FILE.vlm]\n"
               "                                    upload the unit's data into a project\n"
               "  write-from --unit SETTINGS        have the unit write its data to FROM\n"
               "  monitor FILE.vlm --unit SETTINGS [--status] [--cycles N] [--interval MS] [--json]\n"
               "                                    print the data monitor (or status display) of\n"
               "                                    the project's axes, one line per cycle\n"
               "                                    SETTINGS: sim[:model=NAME;station=N;slot=N]\n"
               "                                    or tcp:HOST:PORT[;timeout=MS]\n"
               "  simulate FILE.vlm --start TABLE --axis N [--rate PCT] [--step MS] [--until MS] --trace OUT.csv\n"
               "                                    run the tables of axis N's entry offline on a simulated\n"
               "                                    unit and write a trace; exit 1 when it ends in an error\n"
               "  --help                            show this text\n",
               to);
}

using Command = int (*)(const QStringList&);

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table{
        {QStringLiteral("new"), CmdNew},
        {QStringLiteral("dump"), CmdDump},
        {QStringLiteral("verify"), CmdVerify},
        {QStringLiteral("download"), CmdDownload},
        {QStringLiteral("upload"), CmdUpload},
        {QStringLiteral("write-from"), CmdWriteFrom},
        {QStringLiteral("check"), CmdCheck},
        {QStringLiteral("export-csv"), CmdExportCsv},
        {QStringLiteral("monitor"), CmdMonitor},
        {QStringLiteral("simulate"), CmdSimulate},
        {QStringLiteral("import-csv"), CmdImportCsv},
        {QStringLiteral("build"), CmdBuild},
        {QStringLiteral("diff"), CmdDiff},
    };
    return table;
}

}  // namespace

int RunCli(const QStringList& arguments) {
    InstallProgramResources();
    if (arguments.size() < 2) {
        printUsage(stderr);
        return kExitFailure;
    }
    const QString command = arguments.at(1);
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(stdout);
        return kExitOk;
    }
    const auto it = commands().find(command);
    if (it == commands().end()) {
        std::fprintf(stderr, "velmora-cli: unknown command '%s'\n", command.toLocal8Bit().constData());
        printUsage(stderr);
        return kExitFailure;
    }
    return it->second(arguments.mid(2));
}
