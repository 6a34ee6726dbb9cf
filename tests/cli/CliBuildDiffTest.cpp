// velmora-cli build (the text form read back) and diff (every difference, one line each).
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "CliRunner.h"
#include "ExampleProjects.h"
#include "QtPrinters.h"
#include "TempConfig.h"
#include "resources/ProgramResources.h"

using namespace clitest;

namespace {

// Runs velmora-cli through RunCli and compares the files, the text and the exit status that come
// back. Documents are built in memory, saved into a temporary folder and passed by path, and the
// text form goes from dump to build through a file of its own. The exit status carries meaning: 0
// for success or no difference, 1 for differences found, 2 for a command that is refused. One test
// also starts the unit server as a child process, which TearDown ends.
class CliBuildDiffTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }
    void TearDown() override {
        // Runs after a failed ASSERT too, so the server does not outlive its test. It is asked to
        // end first and killed only if it is still there after five seconds.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }
    QString File(const char* name) const { return config.file(QString::fromLatin1(name)); }
    QString Save(const char* name, const CVelmoraDoc& doc) {
        SaveDoc(File(name), doc);
        return File(name);
    }
    void WriteText(const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // The unit server on a free loopback port; the settings text that reaches it.
    QString StartUnit() {
        // Port 0 lets the system choose a free port, so the real number has to be read from the
        // line that the server prints.
        m_server.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"), {"--listen", "127.0.0.1:0"});
        QByteArray line;
        // The line can arrive in pieces, so they are joined until a line end is there. Ten seconds
        // without output end the loop, and the match below then fails with what was read.
        while (!line.contains('\n') && m_server.waitForReadyRead(10000))
            line += m_server.readAllStandardOutput();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("listening on ([0-9.]+):(\\d+)")).match(QString::fromUtf8(line));
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        return QStringLiteral("tcp:%1:%2").arg(m.captured(1), m.captured(2));
    }

    TempConfig config;
    QProcess m_server;
};

}  // namespace

TEST_F(CliBuildDiffTest, DumpThenBuildGivesAByteIdenticalFileOnEveryExample) {
    for (const example::ExampleConfig& c : example::ExampleConfigs()) {
        CVelmoraDoc doc;
        example::MakeFilled(doc, c);
        doc.m_paramColumnWidths = {80, 95, 0};
        // Texts that are not UTF-8 (a file from an older program) and an odd block byte.
        doc.GetRow(7)->SetComment(0, std::string("\x88\xca\x92\x75", 4));
        doc.SetComment("\x8e\x9a\x8c\xb1");
        // The block is copied, changed and put back; changing the copy alone would leave the
        // document as it was.
        ParamBlock block = *doc.m_params.GetBlock(5);
        block.SetU8(117, 0xA5);
        doc.m_params.SetBlock(5, block);
        const QString original = Save("original.vlm", doc);
        const CliRun dump = RunCli({"dump", original});
        ASSERT_EQ(dump.exitCode, 0) << Text(dump.err);
        // The dump is already decoded text at this point, so the comment bytes that are not UTF-8
        // must have been written in a form that survives this step, or the files would differ at
        // the end.
        WriteText(File("project.json"), dump.out.toUtf8());
        const CliRun build = RunCli({"build", File("built.vlm"), "--from", File("project.json")});
        ASSERT_EQ(build.exitCode, 0) << c.name << ": " << Text(build.err);
        EXPECT_EQ(ReadAll(File("built.vlm")), ReadAll(original)) << c.name;
    }
}

TEST_F(CliBuildDiffTest, AFileWithFewRowsBuildsBackWithTheSameRows) {
    CVelmoraDoc doc;
    example::MakeFilled(doc, example::ExampleConfigs()[2]);
    // The document is cut to five rows, and the built file must not be filled up again to the
    // usual number.
    doc.m_posList.resize(5);
    const QString original = Save("five.vlm", doc);
    const CliRun dump = RunCli({"dump", original});
    ASSERT_EQ(dump.exitCode, 0) << Text(dump.err);
    WriteText(File("five.json"), dump.out.toUtf8());
    ASSERT_EQ(RunCli({"build", File("built.vlm"), "--from", File("five.json")}).exitCode, 0);
    EXPECT_EQ(ReadAll(File("built.vlm")), ReadAll(original));
}

TEST_F(CliBuildDiffTest, BuildRefusesWithThePathAndWritesNothing) {
    WriteText(File("bad.json"), R"j({"rows": [{"slots": [{"move": "far"}]}]})j");
    const CliRun run = RunCli({"build", File("never.vlm"), "--from", File("bad.json")});
    EXPECT_EQ(run.exitCode, 2);
    // The message names the file and then the place in it, with rows and slots counted from 0,
    // unlike the table and axis numbers that diff prints.
    EXPECT_EQ(Text(run.err), Text(File("bad.json")) + ": $.rows[0].slots[0].move: Expected an integer.\n");
    // The output file is not even created when the input is refused.
    EXPECT_FALSE(QFile::exists(File("never.vlm")));
}

TEST_F(CliBuildDiffTest, DiffListsEveryDifferenceAndSaysSoInItsExitStatus) {
    CVelmoraDoc a;
    example::MakeFilled(a, example::ExampleConfigs()[1]);
    const QString first = Save("a.vlm", a);
    struct Case {
        const char* name;
        std::function<void(CVelmoraDoc&)> change;
        int exit;
        const char* out;
    };
    // Each line gives the first file's value, a slash and the second's. Tables and axes are
    // counted from 1 here: GetRow(41) with slot 0 is reported as table 42, axis 1, and slot 2 as
    // axis 3. Comments stand in quotes that are not escaped, so a, "b" is printed with its own
    // quotes inside the outer ones.
    const Case cases[] = {
        {"equal", [](CVelmoraDoc&) {}, 0, "No difference.\n"},
        {"one parameter", [](CVelmoraDoc& d) { d.m_params.SetParamValue(ParamJogTargetSpeed, 0, 2000); }, 1,
         "Axis 1, JOG operation - Target speed: 15 um / s / 2000 um / s\n"},
        {"one row field", [](CVelmoraDoc& d) { d.GetRow(41)->SetAccelTime(0, 5); }, 1,
         "Table No. 42, axis 1, Acceleration time (ms): 141 / 5\n"},
        {"one comment", [](CVelmoraDoc& d) { d.GetRow(0)->SetComment(2, "moved"); }, 1,
         "Table No. 1, axis 3, Comment: \"a, \"b\"\" / \"moved\"\n"},
        {"the configuration", [](CVelmoraDoc& d) { d.m_axisConfig.m_entries[1] = MakeIndependentEntry(4); }, 1,
         "Axis information: [A] 1,2Axis, 3Axis / [A] 1,2Axis, 5Axis\n"},
        {"the file's comment and a row fewer",
         [](CVelmoraDoc& d) {
             d.SetComment("line 2");
             // Taking one of 600 rows away is reported as a difference in the count alone, with no
             // line for the fields of the lost row.
             d.m_posList.pop_back();
         },
         1, "File comment: \"line 1 of the plant\" / \"line 2\"\nPositioning data: 600 tables / 599 tables\n"},
    };
    for (const Case& c : cases) {
        // A new document for each case, so that the changes do not add up.
        CVelmoraDoc b;
        example::MakeFilled(b, example::ExampleConfigs()[1]);
        c.change(b);
        const CliRun run = RunCli({"diff", first, Save("b.vlm", b)});
        EXPECT_EQ(run.exitCode, c.exit) << c.name << Text(run.err);
        EXPECT_EQ(Text(run.out), c.out) << c.name;
    }
    // One file with nothing to compare it to gives 2, which keeps wrong use apart from the 1 for
    // differences.
    EXPECT_EQ(RunCli({"diff", first}).exitCode, 2);
}

TEST_F(CliBuildDiffTest, DiffWithTheUnitLeavesCommentsOut) {
    CVelmoraDoc doc;
    example::MakeFilled(doc, example::ExampleConfigs()[1]);
    // The download's data check wants the last table to end.
    for (PosSlot& slot : doc.GetRow(kPosRowCount - 1)->Slots())
        slot.m_controlMethod = 0;
    const QString path = Save("p.vlm", doc);
    const QString unit = StartUnit();
    // Puts the project into the unit, so that the comparison after it has the same data on both
    // sides.
    ASSERT_EQ(RunCli({"download", path, "--unit", unit}).exitCode, 0);
    const CliRun same = RunCli({"diff", path, "--unit", unit});
    EXPECT_EQ(same.exitCode, 0) << Text(same.err);
    EXPECT_EQ(Text(same.out), "No difference.\n");
    // Two changes are made in the same row, but only the dwell time may be reported. The file
    // comes first and the unit second, so the line reads 321 / 9, where 9 is the value downloaded
    // before.
    doc.GetRow(9)->SetDwellTime(0, 321);
    doc.GetRow(9)->SetComment(0, "not in the unit");
    const CliRun changed = RunCli({"diff", Save("q.vlm", doc), "--unit", unit});
    EXPECT_EQ(changed.exitCode, 1) << Text(changed.err);
    EXPECT_EQ(Text(changed.out), "Table No. 10, axis 1, Dwell Time(ms): 321 / 9\n");
}

TEST_F(CliBuildDiffTest, UsageOfTheNewCommands) {
    CVelmoraDoc doc;
    doc.OnNewDocument();
    const QString project = Save("p.vlm", doc);
    struct Case {
        QStringList args;
        const char* err;
    };
    // Every refusal prints the reason first and then the usage line of the command concerned, not
    // of the whole program.
    const Case cases[] = {
        {{"build", File("x.vlm")},
         "velmora-cli build: --from is required\nusage: velmora-cli build OUT.vlm --from FILE.json\n"},
        {{"build", "--from", File("x.json")},
         "velmora-cli build: wrong number of arguments\nusage: velmora-cli build OUT.vlm --from FILE.json\n"},
        {{"diff", project, project, project},
         "velmora-cli diff: wrong number of arguments\nusage: velmora-cli diff A.vlm (B.vlm | --unit SETTINGS)\n"},
        {{"diff", project},
         "velmora-cli diff: wrong number of arguments\nusage: velmora-cli diff A.vlm (B.vlm | --unit SETTINGS)\n"},
        {{"diff", project, project, "--unit", "sim"},
         "velmora-cli diff: give B.vlm or --unit, not both\nusage: velmora-cli diff A.vlm (B.vlm | --unit SETTINGS)\n"},
        {{"import-csv", project, "--dir", File("out")},
         "velmora-cli import-csv: --name is required\n"
         "usage: velmora-cli import-csv FILE.vlm --dir DIR --name NAME [--out OUT.vlm] [--partial]\n"},
        {{"import-csv", project, "--name", "x", "--bogus"},
         "velmora-cli import-csv: Unknown option 'bogus'.\n"
         "usage: velmora-cli import-csv FILE.vlm --dir DIR --name NAME [--out OUT.vlm] [--partial]\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 2) << Text(c.args.join(' '));
        EXPECT_EQ(Text(run.err), c.err) << Text(c.args.join(' '));
    }
    const CliRun missing = RunCli({"diff", project, File("missing.vlm")});
    EXPECT_EQ(missing.exitCode, 2);
    // Nothing goes to the output, so a file that can't be read is not mistaken for one without
    // differences.
    EXPECT_TRUE(missing.out.isEmpty());
}
