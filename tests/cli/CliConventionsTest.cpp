// What every command of the real velmora-cli has in common: --help and --version, the exit
// statuses, "-" for standard input and output, output that cannot be written, the completion.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

#include "CliRunner.h"
#include "TempConfig.h"

using namespace clitest;

namespace {

// Runs the built programs as separate processes and judges them by what a shell would see: exit
// status, standard output, standard error and the files left behind. The fixture makes its project
// files with the new command itself, so many of the tests depend on that command working first.
// The command list below drives the help and version loops, and the completion test compares it in
// sequence, so both its content and its order count. Standard streams are redirected to files,
// pipes or a device through the helpers of CliRunner.h.
const QStringList kCommands{QStringLiteral("new"),        QStringLiteral("dump"),       QStringLiteral("check"),
                            QStringLiteral("export-csv"), QStringLiteral("verify"),     QStringLiteral("download"),
                            QStringLiteral("upload"),     QStringLiteral("write-from"), QStringLiteral("monitor"),
                            QStringLiteral("simulate"),   QStringLiteral("import-csv"), QStringLiteral("build"),
                            QStringLiteral("diff")};

// Tests reuse names such as a.vlm, and new refuses an existing file without --force, so each test
// needs a folder of its own from m_config.
class CliConventionsTest : public ::testing::Test {
protected:
    // Gives a path and creates nothing; the cases with missing.vlm count on that.
    QString File(const char* name) const { return m_config.file(QString::fromLatin1(name)); }
    // Uses EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value:
    // after a failure the path is still returned and the test goes on. There is no --force here,
    // so a name can be used only once within a test.
    QString NewProject(const char* name, const char* axes = "1") {
        const QString path = File(name);
        const CliRun run = RunCli({QStringLiteral("new"), path, QStringLiteral("--axes"), QString::fromLatin1(axes)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return path;
    }
    TempConfig m_config;
};

TEST_F(CliConventionsTest, EveryCommandHasItsOwnHelp) {
    const CliRun all = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(all.exitCode, 0);
    for (const QString& command : kCommands) {
        SCOPED_TRACE(command.toStdString());
        // The line break and two spaces before the name, and the space after it, tie the match to
        // a whole entry in the command list. A name that appears in the middle of a sentence, or
        // as the start of a longer word, does not count.
        EXPECT_TRUE(all.out.contains(QStringLiteral("\n  ") + command + u' ')) << all.out.toStdString();
        // Three spellings must give the same kind of answer, for example "dump --help", "dump -h"
        // and "help dump". With 13 commands this makes 39 runs.
        for (const QStringList& line :
             {QStringList{command, QStringLiteral("--help")}, QStringList{command, QStringLiteral("-h")},
              QStringList{QStringLiteral("help"), command}}) {
            const CliRun run = RunCli(line);
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: velmora-cli ") + command)) << run.out.toStdString();
            EXPECT_TRUE(run.out.contains(QStringLiteral("--help"))) << run.out.toStdString();
            // Help that was asked for belongs on standard output with status 0; usage shown
            // because of an error goes to standard error instead.
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        }
    }
}

TEST_F(CliConventionsTest, VersionEverywhere) {
    // VELMORA_VERSION is pasted into the literal at compile time, so this test and the programs
    // must be built with the same version.
    const QString expected = QStringLiteral("velmora-cli " VELMORA_VERSION "\n");
    EXPECT_EQ(RunCli({QStringLiteral("--version")}).out, expected);
    for (const QString& command : kCommands) {
        // The command gets no file here. "dump" alone ends with 2, so --version has to be handled
        // before the arguments are counted.
        const CliRun run = RunCli({command, QStringLiteral("--version")});
        EXPECT_EQ(run.exitCode, 0) << command.toStdString();
        EXPECT_EQ(run.out, expected) << command.toStdString();
    }
    // RunCli starts velmora-cli only, so the other programs are started directly. Each must print
    // its own name before the shared version.
    for (const char* program : {"velmora-unitsim", "velmora"}) {
        if (!QFile::exists(QStringLiteral(VELMORA_BIN_DIR "/") + QLatin1String(program)))
            continue;  // a headless build has no velmora
        QProcess process;
        process.start(QStringLiteral(VELMORA_BIN_DIR "/") + QLatin1String(program), {QStringLiteral("--version")});
        // A timeout or a failed start ends the whole test here, since the exit code and output
        // read below would mean nothing.
        ASSERT_TRUE(process.waitForFinished(30000)) << program;
        EXPECT_EQ(process.exitCode(), 0) << program;
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
                  QLatin1String(program) + QStringLiteral(" " VELMORA_VERSION "\n"));
    }
}

TEST_F(CliConventionsTest, TheGuiProgramPrintsItsOptionsWithoutStarting) {
    if (!QFile::exists(QStringLiteral(VELMORA_BIN_DIR "/velmora")))
        GTEST_SKIP() << "a headless build has no velmora";
    QProcess process;
    // No display at all: the help must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    // Forcing xcb matters as much as removing DISPLAY: an inherited platform such as offscreen
    // would let a Qt application start without a display. With xcb and no display it cannot start,
    // so status 0 shows that --help is answered before that point.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELMORA_BIN_DIR "/velmora"), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // The space after the name keeps "usage: velmora-cli" from matching.
    EXPECT_TRUE(out.startsWith(QStringLiteral("usage: velmora "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("--nosplash")));
}

// The rule in the table: 0 for success or agreement, 1 when verify or diff finds a difference, 2
// for wrong usage or unusable input, 3 when the unit cannot be reached.
TEST_F(CliConventionsTest, ExitStatusesFollowOneRule) {
    // Both projects use axes 1 and 2, here as group A and in b as two independent axes. That alone
    // makes verify and diff end with 1.
    const QString a = NewProject("a.vlm", "A=1,2");
    const QString b = NewProject("b.vlm", "1;2");
    // Serves two purposes: a file of the wrong kind for dump, and an unusable description for
    // build --from.
    const QString text = File("text.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a project");
    }
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // The diff rows show the rule in full: a with a gives 0, a with b gives 1, a alone gives 2
    // because there is nothing to compare with, and a, b and --unit together give 2 because there
    // is too much. The rows with status 3 rely on nothing listening on port 1 of the local
    // machine. All rows share one folder and run from top to bottom.
    const Case cases[] = {
        {{QStringLiteral("check"), a}, 0},
        {{QStringLiteral("verify"), a, QStringLiteral("--file"), a}, 0},
        {{QStringLiteral("verify"), a, QStringLiteral("--file"), b}, 1},
        {{}, 2},
        {{QStringLiteral("frobnicate")}, 2},
        {{QStringLiteral("dump")}, 2},
        {{QStringLiteral("dump"), a, b}, 2},
        {{QStringLiteral("dump"), a, QStringLiteral("--bogus")}, 2},
        {{QStringLiteral("dump"), File("missing.vlm")}, 2},
        {{QStringLiteral("dump"), text}, 2},
        {{QStringLiteral("check"), QStringLiteral("-x")}, 2},
        {{QStringLiteral("export-csv"), a, QStringLiteral("--dir"), m_config.path()}, 2},
        {{QStringLiteral("verify"), a}, 2},
        {{QStringLiteral("write-from")}, 2},
        {{QStringLiteral("write-from"), QStringLiteral("extra"), QStringLiteral("--unit"), QStringLiteral("sim")}, 2},
        {{QStringLiteral("download"), a, QStringLiteral("--unit"), QStringLiteral("tcp:127.0.0.1:1")}, 3},
        {{QStringLiteral("write-from"), QStringLiteral("--unit"), QStringLiteral("sim")}, 0},
        {{QStringLiteral("diff"), a, a}, 0},
        {{QStringLiteral("diff"), a, b}, 1},
        {{QStringLiteral("diff"), a}, 2},
        {{QStringLiteral("diff"), a, b, QStringLiteral("--unit"), QStringLiteral("sim")}, 2},
        {{QStringLiteral("diff"), a, File("missing.vlm")}, 2},
        {{QStringLiteral("diff"), a, QStringLiteral("--unit"), QStringLiteral("tcp:127.0.0.1:1")}, 3},
        {{QStringLiteral("build"), File("built.vlm")}, 2},
        {{QStringLiteral("build"), File("built.vlm"), QStringLiteral("--from"), File("missing.json")}, 2},
        {{QStringLiteral("build"), File("built.vlm"), QStringLiteral("--from"), text}, 2},
        {{QStringLiteral("import-csv"), a, QStringLiteral("--dir"), m_config.path()}, 2},
        {{QStringLiteral("import-csv"), a, QStringLiteral("--dir"), m_config.path(), QStringLiteral("--name"),
          QStringLiteral("none")},
         2},
        {{QStringLiteral("export-csv"), a, QStringLiteral("--dir"), m_config.path(), QStringLiteral("--name"),
          QStringLiteral("x"), QStringLiteral("--bom")},
         0},
        {{QStringLiteral("monitor"), a, QStringLiteral("--unit"), QStringLiteral("sim"), QStringLiteral("--status"),
          QStringLiteral("--trace"), File("t.csv")},
         2},
        {{QStringLiteral("monitor"), a, QStringLiteral("--unit"), QStringLiteral("tcp:127.0.0.1:1"),
          QStringLiteral("--cycles"), QStringLiteral("1")},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // Status 1 is a result and not an error, so only 2 is required to come with a message
        // here.
        if (c.exitCode == 2) {
            EXPECT_FALSE(run.err.isEmpty());
        }
    }
}

TEST_F(CliConventionsTest, UsageErrorsNameTheCommandAndShowItsUsage) {
    // a.vlm is never created, yet the complaint is about --dir: the options are checked before the
    // project is opened.
    const CliRun run =
        RunCli({QStringLiteral("export-csv"), File("a.vlm"), QStringLiteral("--name"), QStringLiteral("x")});
    EXPECT_EQ(run.exitCode, 2);
    // Compared whole, so a change to the options of export-csv must be repeated in this usage
    // line.
    EXPECT_EQ(run.err, QStringLiteral("velmora-cli export-csv: --dir is required\n"
                                      "usage: velmora-cli export-csv FILE.vlm --dir DIR --name NAME [--overwrite] [--bom]\n"));
    EXPECT_TRUE(run.out.isEmpty());
}

TEST_F(CliConventionsTest, OutputThatCannotBeWrittenIsAnError) {
    // /dev/full is a Linux device that can be opened but fails each write with "no space left",
    // which is how a full disk looks to the program.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    const QString a = NewProject("a.vlm");
    // Covers text output, the general help and the bytes of a project. check is in the list, so it
    // has to print something even for a good project; with no output there would be no write to
    // fail.
    const QStringList lines[] = {
        {QStringLiteral("dump"), a},
        {QStringLiteral("check"), a},
        {QStringLiteral("--help")},
        {QStringLiteral("new"), QStringLiteral("-")},
    };
    for (const QStringList& line : lines) {
        SCOPED_TRACE(line.join(u' ').toStdString());
        // Standard output goes to the device, so run.out stays empty and only the status and
        // standard error can be tested.
        const CliRun run = RunCliWith(line, QString(), QStringLiteral("/dev/full"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("cannot write to standard output"))) << run.err.toStdString();
    }
}

TEST_F(CliConventionsTest, DashIsStandardInputAndOutput) {
    const QString a = NewProject("a.vlm", "A=1,2;3");
    const CliRun fromFile = RunCli({QStringLiteral("dump"), a});
    ASSERT_EQ(fromFile.exitCode, 0);

    // new - writes the project to stdout, byte for byte what new FILE writes.
    const QString piped = File("piped.vlm");
    // The output is sent to a file and not read from run.out, because the runner decodes that as
    // UTF-8 and would spoil the bytes of a project.
    CliRun run =
        RunCliWith({QStringLiteral("new"), QStringLiteral("-"), QStringLiteral("--axes"), QStringLiteral("A=1,2;3")},
                   QString(), piped);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(piped), ReadAll(a));

    run = RunCliWith({QStringLiteral("dump"), QStringLiteral("-")}, a, QString());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, fromFile.out);
    run = RunCliWith({QStringLiteral("check"), QStringLiteral("-")}, a, QString());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // "-" is tried on each side of the comparison in turn. The other side is the same file, so
    // both runs must end in agreement.
    run = RunCliWith({QStringLiteral("verify"), QStringLiteral("-"), QStringLiteral("--file"), a}, a, QString());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = RunCliWith({QStringLiteral("verify"), a, QStringLiteral("--file"), QStringLiteral("-")}, a, QString());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Standard input holds one project only.
    run = RunCliWith({QStringLiteral("verify"), QStringLiteral("-"), QStringLiteral("--file"), QStringLiteral("-")}, a,
                     QString());
    EXPECT_EQ(run.exitCode, 2);

    // What comes in is checked as any project file is.
    QFile junk(File("junk.bin"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("VLMF");
    // Closing writes out the buffered bytes before the program opens the file.
    junk.close();
    run = RunCliWith({QStringLiteral("dump"), QStringLiteral("-")}, junk.fileName(), QString());
    EXPECT_EQ(run.exitCode, 2);
    // Standard input has no file name whose extension could be judged, so the four bytes get as
    // far as the reader and are reported as damaged.
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("An error occurred in reading the file.\nThe file may be damaged."));
}

// `cat a.vlm | velmora-cli dump -`: a pipe is no regular file, and is read all the same.
TEST_F(CliConventionsTest, DashReadsAProjectFromAPipe) {
    const QString a = NewProject("a.vlm", "A=1,2;3");
    const CliRun fromFile = RunCli({QStringLiteral("dump"), a});
    ASSERT_EQ(fromFile.exitCode, 0);
    CliRun run = RunCliPiped({QStringLiteral("dump"), QStringLiteral("-")}, ReadAll(a));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, fromFile.out);
    // The option value "-" must accept a pipe as well as the positional argument does.
    run = RunCliPiped({QStringLiteral("verify"), a, QStringLiteral("--file"), QStringLiteral("-")}, ReadAll(a));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

    // A pipe that brings no project, or only its start, is checked as any project file is.
    for (const QByteArray& input : {QByteArray(), QByteArray("VLMF"), ReadAll(a).left(200)}) {
        // The inputs are 0, 4 and 200 bytes long; the last is a genuine beginning cut short, so a
        // good start alone must not be accepted. The size is printed on failure because it tells
        // the three apart.
        run = RunCliPiped({QStringLiteral("dump"), QStringLiteral("-")}, input);
        EXPECT_EQ(run.exitCode, 2) << input.size();
        EXPECT_EQ(run.err.trimmed(), QStringLiteral("An error occurred in reading the file.\nThe file may be damaged."))
            << input.size();
    }
}

TEST_F(CliConventionsTest, NewReplacesAFileOnlyWithForce) {
    // The axis list makes this file differ from what a plain new writes. Without it the last check
    // could not tell a replaced file from an untouched one.
    const QString path = NewProject("a.vlm", "A=1,2");
    const QByteArray before = ReadAll(path);
    CliRun run = RunCli({QStringLiteral("new"), path});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--force"))) << run.err.toStdString();
    // The refusal must come before the file is opened for writing, or its content would already be
    // lost.
    EXPECT_EQ(ReadAll(path), before);
    run = RunCli({QStringLiteral("new"), path, QStringLiteral("--force")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(ReadAll(path), before);
}

TEST_F(CliConventionsTest, TheBashCompletionKnowsEveryCommandAndOption) {
    const CliRun script = RunCli({QStringLiteral("--bash-completion")});
    ASSERT_EQ(script.exitCode, 0);
    const QString scriptFile = File("completion.bash");
    {
        QFile f(scriptFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script.out.toUtf8());
    }
    // Completes the words as bash would and prints the candidates.
    const auto complete = [&](const QString& line) {
        QProcess bash;
        // With bash -c the two extra arguments become $0, the script, and $1, the line. The line
        // is split at spaces, and a trailing space adds an empty word, as when the cursor stands
        // after it. "velmora-cli dow" gives two words and index 1, completing "dow"; "velmora-cli
        // " also gives index 1, but with an empty word, so all commands are offered.
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"),
                    QStringLiteral("source \"$0\"; COMP_WORDS=($1); [[ $1 == *' ' ]] && COMP_WORDS+=(''); "
                                   "COMP_CWORD=$((${#COMP_WORDS[@]}-1)); _velmora_cli; echo \"${COMPREPLY[*]}\""),
                    scriptFile, line});
        EXPECT_TRUE(bash.waitForFinished(30000));
        // Candidates are joined by spaces and split again, so one that contained a space would
        // come back as two.
        return QString::fromUtf8(bash.readAllStandardOutput()).trimmed().split(u' ', Qt::SkipEmptyParts);
    };
    // Only the first 13 candidates are compared, in order; others, such as general options, may
    // follow them.
    EXPECT_EQ(complete(QStringLiteral("velmora-cli ")).mid(0, kCommands.size()), kCommands);
    EXPECT_EQ(complete(QStringLiteral("velmora-cli dow")), QStringList{QStringLiteral("download")});
    // This list is exact in content and order, so a new option of download has to be added here
    // too.
    EXPECT_EQ(complete(QStringLiteral("velmora-cli download x.vlm --")),
              (QStringList{QStringLiteral("--unit"), QStringLiteral("--params-only"), QStringLiteral("--range"),
                           QStringLiteral("--write-from"), QStringLiteral("--help"), QStringLiteral("--version")}));
    EXPECT_EQ(complete(QStringLiteral("velmora-cli new x.vlm --f")), QStringList{QStringLiteral("--force")});
    // Here the value of an option is completed, not its name: "t" after --unit leads to "tcp:".
    EXPECT_EQ(complete(QStringLiteral("velmora-cli verify a.vlm --unit t")), QStringList{QStringLiteral("tcp:")});
}

}  // namespace
