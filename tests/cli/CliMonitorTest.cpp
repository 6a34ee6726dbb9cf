// velmora-cli monitor: the monitors' polls printed one line a cycle, against the unit simulated in
// the program and a velmora-unitsim on a free loopback port that may stop answering.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <signal.h>

#include "CliRunner.h"
#include "TempConfig.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

using namespace clitest;

namespace {

// Runs the command as a separate process and checks its exit code, its lines and its error text.
// SetUp saves the project whose path Monitor puts into the arguments. A test then names the
// in-program unit as sim, or calls StartUnit for a server process and passes on the settings text
// it returns. JsonLines turns the output of a --json run into one object a line, and TearDown ends
// the server even if a test left it stopped.
class CliMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        CVelmoraDoc doc;
        doc.OnNewDocument();
        // Two entries but three axes: the group entry covers axes 1 and 2 (mask 0x3), the
        // independent one has the zero-based index 2, which is axis 3.
        doc.m_axisConfig.m_nCount = 2;
        doc.m_axisConfig.m_entries = {MakeGroupEntry(1, 2, 0x3), MakeIndependentEntry(2)};
        m_project = m_config.file(QStringLiteral("a.vlm"));
        SaveDoc(m_project, doc);
    }
    void TearDown() override {
        // The process may still be halted by SIGSTOP, so it is resumed before it is killed. Tests
        // on sim do not start it and skip this block.
        if (m_server.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_server.processId()), SIGCONT);
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    QString StartUnit() {
        m_server.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"),
                       {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        QByteArray line;
        // The line may arrive in pieces, so reading goes on until its newline is there or 10
        // seconds bring nothing new.
        while (!line.contains('\n') && m_server.waitForReadyRead(10000))
            line += m_server.readAllStandardOutput();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("listening on ([0-9.]+):(\\d+)")).match(QString::fromUtf8(line));
        // Only recorded, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        return QStringLiteral("tcp:%1:%2").arg(m.captured(1), m.captured(2));
    }
    QStringList Monitor(const QString& unit, const QStringList& extra = {}) const {
        return QStringList{QStringLiteral("monitor"), m_project, QStringLiteral("--unit"), unit} + extra;
    }
    static QList<QJsonObject> JsonLines(const QString& out) {
        QList<QJsonObject> objects;
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
            // A line that is not JSON fails the test but still adds an empty object, so the list
            // keeps one object for each line.
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
            objects << doc.object();
        }
        return objects;
    }

    TempConfig m_config;
    QString m_project;
    QProcess m_server;
};

TEST_F(CliMonitorTest, OneLineACycleWithTheTextsOfTheWindow) {
    const CliRun run = RunCli(Monitor(QStringLiteral("sim"), {QStringLiteral("--cycles"), QStringLiteral("3"),
                                                              QStringLiteral("--interval"), QStringLiteral("0")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Axis 1 carries its group letter in the caption; axis 3 is independent and has none.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1 axis [A]: Active table No. 0; Auxiliary output code 0;")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" | 3 axis: ")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("State of axis Inactive; Error code --------")));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST_F(CliMonitorTest, JsonLinesHoldEveryValueOfEveryAxis) {
    const CliRun run = RunCli(Monitor(QStringLiteral("sim"), {QStringLiteral("--json"), QStringLiteral("--cycles"),
                                                              QStringLiteral("2"), QStringLiteral("--interval"),
                                                              QStringLiteral("1")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QJsonObject> cycles = JsonLines(run.out);
    ASSERT_EQ(cycles.size(), 2);
    // Cycles count from 1, so the second object says 2.
    EXPECT_EQ(cycles[1][QStringLiteral("cycle")].toInt(), 2);
    const QJsonArray axes = cycles[0][QStringLiteral("axes")].toArray();
    ASSERT_EQ(axes.size(), 3);
    const QJsonObject third = axes[2].toObject();
    EXPECT_EQ(third[QStringLiteral("caption")].toString(), "3 axis");
    EXPECT_EQ(third[QStringLiteral("state")].toString(), "Inactive");
    EXPECT_EQ(third[QStringLiteral("errorCode")].toString(), "--------");
    EXPECT_EQ(third[QStringLiteral("currentValue")].toString(), "0 pulse");
    EXPECT_EQ(third[QStringLiteral("torque")].toString(), "0.0");
    // The number of keys is fixed, so a value added to or dropped from the output is noticed here.
    EXPECT_EQ(third.keys().size(), 10);
}

TEST_F(CliMonitorTest, TheStatusDisplayOverLoopback) {
    const QString unit = StartUnit();
    const CliRun run = RunCli(Monitor(unit, {QStringLiteral("--status"), QStringLiteral("--json")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QJsonObject> cycles = JsonLines(run.out);
    ASSERT_EQ(cycles.size(), 1);
    EXPECT_EQ(cycles[0][QStringLiteral("version")].toString(), " 1.02");
    EXPECT_EQ(cycles[0][QStringLiteral("fromWrites")].toString(), "0");
    EXPECT_FALSE(cycles[0][QStringLiteral("model")].toString().isEmpty());
    const QJsonObject first = cycles[0][QStringLiteral("axes")].toArray()[0].toObject();
    EXPECT_EQ(first[QStringLiteral("caption")].toString(), "1 axis [A]");
    EXPECT_EQ(first[QStringLiteral("connection")].toString(), "Connection");
    EXPECT_FALSE(first[QStringLiteral("brandName")].toString().isEmpty());
    // Dashes would pass the check for an empty name, so they are ruled out separately.
    EXPECT_NE(first[QStringLiteral("brandName")].toString(), "--------");
    EXPECT_EQ(first[QStringLiteral("limitPlus")].toString(), "OFF");
}

TEST_F(CliMonitorTest, AUnitThatStopsAnsweringEndsWithTheStopMessage) {
    const QString unit = StartUnit() + QStringLiteral(";timeout=300");
    QProcess cli;
    // At 20 ms a cycle, 100000 cycles take at least 2000 seconds, far beyond the 20 second wait
    // below, so a run that ends in time ended because of the silent unit.
    cli.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-cli"),
              Monitor(unit, {QStringLiteral("--cycles"), QStringLiteral("100000"), QStringLiteral("--interval"),
                             QStringLiteral("20")}));
    // The first output shows that polling has begun before the unit is halted. Waiting does not
    // consume it, so it can still be read at the end. SIGSTOP freezes the server with its socket
    // open: the monitor meets silence, not a closed connection.
    ASSERT_TRUE(cli.waitForReadyRead(10000));
    ::kill(pid_t(m_server.processId()), SIGSTOP);
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 3);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(err.count(Resources::LoadString(IDS_MONITOR_STOPPED)), 1) << err.toStdString();
    // More than four characters must come on top of the message, so the message with just a line
    // end would not pass.
    EXPECT_GT(err.size(), Resources::LoadString(IDS_MONITOR_STOPPED).size() + 4);
    EXPECT_FALSE(QString::fromUtf8(cli.readAllStandardOutput()).isEmpty());
}

TEST_F(CliMonitorTest, BadUsageAndUnreachableUnits) {
    // A fault in the command line or the project file gives 2, a unit that cannot be reached gives
    // 3.
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{QStringLiteral("monitor"), m_project}, 2},
        {Monitor(QStringLiteral("sim"), {QStringLiteral("--cycles"), QStringLiteral("0")}), 2},
        {Monitor(QStringLiteral("sim"), {QStringLiteral("--interval"), QStringLiteral("soon")}), 2},
        {Monitor(QStringLiteral("sim"), {QStringLiteral("--bogus")}), 2},
        {{QStringLiteral("monitor"), m_config.file(QStringLiteral("none.vlm")), QStringLiteral("--unit"),
          QStringLiteral("sim")},
         2},
        {Monitor(QStringLiteral("tcp:127.0.0.1:1")), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        // A refused run explains itself on the error stream and prints nothing that could be taken
        // for a cycle.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

}  // namespace
