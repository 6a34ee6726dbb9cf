// The online commands of the real velmora-cli against a real velmora-unitsim on a free loopback port.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "TempConfig.h"
#include "model/ProjectFile.h"
#include "document/VelmoraDoc.h"
#include "model/UnitModel.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

using namespace clitest;

namespace {

// Downloads, uploads, verifies and writes to FROM through separate processes and checks their exit
// codes and texts. A typical test calls StartUnit, saves a project with WriteProject and passes
// both to RunCli. The server keeps its data between these runs, so a later command sees what an
// earlier one left there. Load reads resulting files back to compare their values. Text fetches
// the expected messages from the program resources, which SetUp installs first.
QString Text(UINT id) { return Resources::LoadString(id); }

// Each test has its own server process at most, so nothing stored in the unit carries over to the
// next test.
class CliOnlineTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }
    void TearDown() override {
        // The server is asked to end first and killed if it is still running after 5 seconds.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }
    // Starts the unit server; the settings text that reaches it.
    QString StartUnit(const QStringList& extra = {}) {
        // Port 0 leaves the choice of a free port to the system, so the port has to be read from
        // what the server prints.
        m_server.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"),
                       QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} + extra);
        QByteArray line;
        // Output may come in pieces, so it is gathered until a newline is there; the loop gives up
        // when 10 seconds bring nothing new.
        while (!line.contains('\n') && m_server.waitForReadyRead(10000))
            line += m_server.readAllStandardOutput();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("listening on ([0-9.]+):(\\d+)"))
                                              .match(QString::fromUtf8(line));
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        return QStringLiteral("tcp:%1:%2").arg(m.captured(1), m.captured(2));
    }
    QString File(const char* name) const { return m_config.file(QString::fromLatin1(name)); }

    // A 3-axis project (axes 1 and 2 in group A, 3 independent) with values the unit form must keep.
    QString WriteProject(const char* name) {
        CVelmoraDoc doc;
        doc.OnNewDocument();
        // The count is that of the entries, not of the axes.
        doc.m_axisConfig.m_nCount = 2;
        doc.m_axisConfig.m_entries = {MakeGroupEntry(1, 2, 0x3), MakeIndependentEntry(2)};
        // Rows and axes are indexed from 0: this is table 1, axis 3. The negative amount shows
        // whether the sign survives the transfer.
        doc.GetRow(0)->SetMovement(2, -5);
        // 40000 is above 32767, so a signed 16-bit reading would come back as -25536.
        doc.GetRow(0)->SetAuxCode(0, 40000);
        // A plain upload returns no comment, so this text shows what --keep-comments-from adds.
        doc.GetRow(5)->SetComment(2, "keep me");
        const QString path = File(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        FileExceptionRecord ex;
        EXPECT_EQ(SaveProject(file, ex, doc), 0);
        return path;
    }
    static bool Load(const QString& path, CVelmoraDoc& doc) {
        QFile file(path);
        FileExceptionRecord ex;
        // A file that did not open is not handed to LoadProject, whose 0 means success.
        return file.open(QIODevice::ReadOnly) && LoadProject(file, path, ex, nullptr, &doc) == 0;
    }

    TempConfig m_config;
    QProcess m_server;
};

TEST_F(CliOnlineTest, DownloadUploadAndVerifyRoundTrip) {
    const QString unit = StartUnit();
    const QString project = WriteProject("a.vlm");
    CliRun run = RunCli({QStringLiteral("download"), project, QStringLiteral("--unit"), unit});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(Text(IDS_DOWNLOAD_DONE)));

    run = RunCli({QStringLiteral("verify"), project, QStringLiteral("--unit"), unit});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Result of verification - Agree"))) << run.out.toStdString();

    // Two uploads from the same unit, one plain and one with the comments of the project, so that
    // they can be told apart below.
    const QString plain = File("plain.vlm");
    run = RunCli({QStringLiteral("upload"), plain, QStringLiteral("--unit"), unit});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString kept = File("kept.vlm");
    run = RunCli({QStringLiteral("upload"), kept, QStringLiteral("--unit"), unit, QStringLiteral("--keep-comments-from"), project});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    CVelmoraDoc source, fromUnit, withComments;
    ASSERT_TRUE(Load(project, source));
    ASSERT_TRUE(Load(plain, fromUnit));
    ASSERT_TRUE(Load(kept, withComments));
    EXPECT_EQ(fromUnit.GetRow(0)->GetMovement(2), -5);
    EXPECT_EQ(fromUnit.GetRow(0)->GetAuxCode(0), 40000u);
    EXPECT_EQ(fromUnit.GetRow(5)->GetComment(2), "");
    EXPECT_EQ(withComments.GetRow(5)->GetComment(2), "keep me");
    // The uploaded parts are gathered in a data set for CompareWith, each row as a copy of its
    // own. The result 0 means no difference, so the whole project came back and not just the
    // values picked above.
    ConfigDataSet other;
    other.m_axisConfig = withComments.m_axisConfig;
    other.m_params = withComments.m_params;
    for (int i = 0; i < withComments.GetRowCount(); ++i)
        other.m_posList.push_back(std::make_unique<CPosData>(*withComments.GetRow(i)));
    EXPECT_EQ(source.CompareWith(other, true), 0);

    // Between two files the comments count: plain has the values of the project but lost the
    // comment of table 6. The verification against the unit agreed although an upload brings no
    // comment back.
    run = RunCli({QStringLiteral("verify"), project, QStringLiteral("--file"), plain});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Positioninng data - Disagree")));
}

TEST_F(CliOnlineTest, ParametersOnlyLeavesTheTablesOfTheUnit) {
    const QString unit = StartUnit();
    const QString project = WriteProject("a.vlm");
    CliRun run = RunCli({QStringLiteral("download"), project, QStringLiteral("--unit"), unit, QStringLiteral("--params-only")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The axis data went along with the parameters, so both agree. The tables of the unit still
    // lack the -5 and the 40000 of the project, and one part that disagrees makes the whole result
    // Disagree.
    run = RunCli({QStringLiteral("verify"), project, QStringLiteral("--unit"), unit});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected = {QStringLiteral("Axis infomation - Agree"), QStringLiteral("Parameter data - Agree"),
                                  QStringLiteral("Positioninng data - Disagree"),
                                  QStringLiteral("Result of verification - Disagree")};
    // Comparing the whole list also fixes the order and number of the lines.
    EXPECT_EQ(lines, expected);
}

TEST_F(CliOnlineTest, DownloadToAUnitWithTooFewAxesIsRefused) {
    // The project has three axes, more than this model takes.
    const QString unit = StartUnit({QStringLiteral("--model"), QStringLiteral("ORB-N2")});
    const QString project = WriteProject("a.vlm");
    const CliRun run = RunCli({QStringLiteral("download"), project, QStringLiteral("--unit"), unit});
    EXPECT_EQ(run.exitCode, 1);
    // The program puts the model name in parentheses in place of %s, so the expected text is built
    // the same way.
    EXPECT_EQ(run.err, Text(IDS_DOWNLOAD_TOO_FEW_AXES).replace(QStringLiteral("%s"), u'(' + ModelName(0x1420) + u')') + u'\n');
}

TEST_F(CliOnlineTest, DownloadRefusesWhatTheDataCheckReports) {
    const QString unit = StartUnit();
    CVelmoraDoc doc;
    doc.OnNewDocument();
    // Row index 11 is table 12 and axis index 0 is axis 1, as the message below names them. The
    // amount is 2 to the power of 30; SaveProject accepts it, so the command is the one to report
    // it.
    doc.GetRow(11)->SetMovement(0, 1'073'741'824);
    const QString project = File("bad.vlm");
    {
        // The file is closed at the end of this block, so its data is written out before the
        // command reads it.
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FileExceptionRecord ex;
        ASSERT_EQ(SaveProject(file, ex, doc), 0);
    }
    const CliRun run = RunCli({QStringLiteral("download"), project, QStringLiteral("--unit"), unit});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "An error was found in the following. : \r\nTable No. 12: X axis(1) movement amount\n");
    EXPECT_FALSE(run.out.contains(Text(IDS_DOWNLOAD_DONE)));
}

TEST_F(CliOnlineTest, WriteFromTellsWhatItAnsweredAndEndsAfterTheWait) {
    const QString unit = StartUnit();
    const QString project = WriteProject("a.vlm");
    // This write brings the count of the unit to 1, which the next command reports before it
    // writes again.
    CliRun run = RunCli({QStringLiteral("download"), project, QStringLiteral("--unit"), unit, QStringLiteral("--write-from")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(Text(IDS_FROM_DONE)));
    run = RunCli({QStringLiteral("write-from"), QStringLiteral("--unit"), unit});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The count that leads the question, what was done in its place, the unit's answer; no
    // question and no second reading of the count.
    EXPECT_EQ(run.out, QStringLiteral("The current No. of writing to FROM is 1 times.\n"
                                      "Writing to FROM (answered Yes)\n") +
                           Text(IDS_FROM_DONE) + u'\n');
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST_F(CliOnlineTest, UploadTellsWhatItAnsweredInsteadOfAsking) {
    const QString unit = StartUnit();
    ASSERT_EQ(RunCli({QStringLiteral("download"), WriteProject("a.vlm"), QStringLiteral("--unit"), unit}).exitCode, 0);
    // The notes are the texts printed in place of the questions; keeping the comments brings a
    // second one.
    struct Case {
        QStringList extra;
        QStringList notes;
    };
    const Case cases[] = {
        {{}, {QStringLiteral("Uploading the setting data from the unit (answered Yes)")}},
        {{QStringLiteral("--keep-comments-from"), WriteProject("b.vlm")},
         {QStringLiteral("Uploading the setting data from the unit (answered Yes)"),
          QStringLiteral("Keeping the comments of the positioning data (answered Yes)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(u' ').toStdString());
        const CliRun run =
            RunCli(QStringList{QStringLiteral("upload"), File("up.vlm"), QStringLiteral("--unit"), unit} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        for (const QString& note : c.notes)
            EXPECT_TRUE(run.out.contains(note)) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(Text(IDS_UPLOAD_CONFIRM))) << run.out.toStdString();
        // No other question may be printed either, hence the search for a question mark.
        EXPECT_FALSE(run.out.contains(u'?')) << run.out.toStdString();
        // Both rounds use the same name, so the second starts as the first did, without the file.
        QFile::remove(File("up.vlm"));
    }
}

TEST_F(CliOnlineTest, BadUsageAndUnreachableUnits) {
    const QString project = WriteProject("a.vlm");
    // This text follows an error in the set of options; a bad value of --unit or --range gives its
    // message alone.
    const QString download =
        QStringLiteral("usage: velmora-cli download FILE.vlm --unit SETTINGS [--params-only | --range FIRST-LAST] [--write-from]\n");
    const QString refused = QStringLiteral("The connection to the unit was refused.\n");
    const QString missing = File("missing/x.vlm");
    // Both streams are compared in full. The upload to the unreachable unit is the one case with
    // output, since it prints its note before it connects.
    struct Case {
        QStringList arguments;
        int exitCode;
        QString err;
        QString out;
    } const cases[] = {
        {{QStringLiteral("download"), project},
         2,
         QStringLiteral("velmora-cli download: --unit is required\n") + download,
         {}},
        {{QStringLiteral("download"), project, QStringLiteral("--unit"), QStringLiteral("serial:COM1")},
         2,
         QStringLiteral("velmora-cli: --unit 'serial:COM1' is not a unit (sim[:...] or tcp:HOST:PORT)\n"),
         {}},
        {{QStringLiteral("download"), project, QStringLiteral("--unit"), QStringLiteral("sim"),
          QStringLiteral("--range"), QStringLiteral("0-5")},
         2,
         Text(IDS_SPECIFY_TABLE_RANGE) + u'\n',
         {}},
        {{QStringLiteral("download"), project, QStringLiteral("--unit"), QStringLiteral("sim"),
          QStringLiteral("--params-only"), QStringLiteral("--range"), QStringLiteral("1-5")},
         2,
         QStringLiteral("velmora-cli download: --params-only and --range cannot be used together\n") + download,
         {}},
        // An unreachable unit is 3, apart from what a check or a verification finds (1).
        {{QStringLiteral("upload"), File("x.vlm"), QStringLiteral("--unit"), QStringLiteral("tcp:127.0.0.1:1")},
         3,
         refused,
         QStringLiteral("Uploading the setting data from the unit (answered Yes)\n")},
        {{QStringLiteral("write-from"), QStringLiteral("--unit"), QStringLiteral("tcp:127.0.0.1:1")}, 3, refused, {}},
        {{QStringLiteral("verify"), project, QStringLiteral("--unit"), QStringLiteral("tcp:127.0.0.1:1")},
         3,
         refused,
         {}},
        {{QStringLiteral("download"), project, QStringLiteral("--unit"), QStringLiteral("tcp:127.0.0.1:1")},
         3,
         refused,
         {}},
        // Known before the unit is reached: an unreachable unit would give 3.
        {{QStringLiteral("upload"), missing, QStringLiteral("--unit"), QStringLiteral("tcp:127.0.0.1:1")},
         2,
         QStringLiteral("velmora-cli upload: the folder of %1 does not exist\n").arg(missing),
         {}},
        {{QStringLiteral("verify"), project, QStringLiteral("--unit"), QStringLiteral("sim"), QStringLiteral("--file"),
          project},
         2,
         QStringLiteral("velmora-cli verify: give either --file or --unit\n"
                        "usage: velmora-cli verify FILE.vlm (--file OTHER.vlm | --unit SETTINGS)\n"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, c.out);
    }
    // An upload that reached no unit must not leave an empty or partial file.
    EXPECT_FALSE(QFile::exists(File("x.vlm")));
}

TEST_F(CliOnlineTest, TheInProcessUnitTakesADownload) {
    const QString project = WriteProject("a.vlm");
    // The simulated unit lives inside the process of the command and is gone when it ends, so no
    // later run could verify what was sent. The exit code and the answer to the FROM write are
    // checked instead. The range 4-80 leaves out tables 1 to 3.
    const CliRun run = RunCli({QStringLiteral("download"), project, QStringLiteral("--unit"), QStringLiteral("sim"),
                         QStringLiteral("--range"), QStringLiteral("4-80"), QStringLiteral("--write-from")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(Text(IDS_FROM_DONE)));
}

}  // namespace
