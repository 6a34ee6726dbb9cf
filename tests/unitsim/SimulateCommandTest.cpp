// velmora-cli simulate: a project's tables run offline on the simulated unit.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "../cli/CliRunner.h"
#include "DryRunProjects.h"
#include "document/VelmoraDoc.h"
#include "model/ParamId.h"
#include "model/ProjectFile.h"

namespace {

clitest::CliRun simulate(const QStringList& arguments) {
    return clitest::RunCli(QStringList{QStringLiteral("simulate")} + arguments);
}

// The document is built in memory, written by Save, read by the command in its own process, and
// the resulting trace is read back from the same temporary directory. A fresh directory for each
// test keeps one test's trace from being read by another.
struct SimulateCommandTest : ::testing::Test {
    QTemporaryDir dir;
    CVelmoraDoc doc;

    void SetUp() override { MakeThreeTableGroup(doc); }
    // Writes the document as it stands at the moment of the call, so a test that changes doc has
    // to do it first. The checks are non-fatal: the path comes back even if the file could not be
    // written.
    QString Save() {
        const QString path = dir.filePath(QStringLiteral("line.vlm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        FileExceptionRecord ex;
        EXPECT_EQ(SaveProject(file, ex, doc), 0);
        return path;
    }
    // Skipping empty parts drops the piece after the last line break, so the list holds the header
    // at index 0 and one entry for each sample after it. Call it only once the run has ended.
    QStringList Trace() {
        QFile file(dir.filePath(QStringLiteral("trace.csv")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(SimulateCommandTest, RunsTheGroupsTablesAndTracesEveryStep) {
    const clitest::CliRun run =
        simulate({Save(), QStringLiteral("--start"), QStringLiteral("1"), QStringLiteral("--axis"), QStringLiteral("2"),
                  QStringLiteral("--step"), QStringLiteral("5"), QStringLiteral("--trace"),
                  dir.filePath(QStringLiteral("trace.csv"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("tables run: 1 2 3\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("end positions: axis 1 = 0, axis 2 = 0\n"))) << run.out.toStdString();
    // 1100 ms for table 1, 1050 for table 2 (it ends at speed), 1464.2 for the diagonal back.
    EXPECT_TRUE(run.out.contains(QStringLiteral("total time: 3615 ms\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("first error: none\n")));
    const QStringList trace = Trace();
    ASSERT_EQ(trace.size(), 1 + 3615 / 5 + 1);
    EXPECT_EQ(trace[0], QStringLiteral("time_ms,axis1_position,axis1_speed,axis1_table,axis1_busy,axis1_error,"
                                       "axis2_position,axis2_speed,axis2_table,axis2_busy,axis2_error"));
    EXPECT_EQ(trace[1], QStringLiteral("0,0,0,1,1,0x00000000,0,0,1,1,0x00000000"));
    EXPECT_EQ(trace[1 + 600 / 5], QStringLiteral("600,550,1000,1,1,0x00000000,0,0,1,1,0x00000000"));
    EXPECT_EQ(trace[1 + 2150 / 5], QStringLiteral("2150,1000,-707,3,1,0x00000000,1000,-707,3,1,0x00000000"));
    EXPECT_EQ(trace.last(), QStringLiteral("3615,0,0,0,0,0x00000000,0,0,0,0,0x00000000"));
}

TEST_F(SimulateCommandTest, TableThatCrossesASoftwareLimitEndsInAnError) {
    MakeGroupCrossingItsSoftwareLimit(doc);  // table 2 now goes to x = 2000
    const clitest::CliRun run =
        simulate({Save(), QStringLiteral("--start"), QStringLiteral("1"), QStringLiteral("--axis"), QStringLiteral("1"),
                  QStringLiteral("--trace"), dir.filePath(QStringLiteral("trace.csv"))});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("tables run: 1\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("first error: 00001-E0103 on axis 1 in table 2\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("end positions: axis 1 = 1000, axis 2 = 0\n")))
        << run.out.toStdString();
}

TEST_F(SimulateCommandTest, RateScalesTheRunAndUntilCutsItShort) {
    const clitest::CliRun run =
        simulate({Save(), QStringLiteral("--start"), QStringLiteral("1"), QStringLiteral("--axis"), QStringLiteral("1"),
                  QStringLiteral("--rate"), QStringLiteral("50"), QStringLiteral("--step"), QStringLiteral("100"),
                  QStringLiteral("--until"), QStringLiteral("600"), QStringLiteral("--trace"),
                  dir.filePath(QStringLiteral("trace.csv"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("total time: 600 ms (stopped by --until 600 ms, still running)\n")))
        << run.out.toStdString();
    // Half the speed, the same ramp time: 25 steps in the first 100 ms, then 500 a second.
    EXPECT_EQ(Trace().last(), QStringLiteral("600,275,500,1,1,0x00000000,0,0,1,1,0x00000000"));
}

TEST_F(SimulateCommandTest, BadUsageAndUnusedAxes) {
    const QString project = Save();
    const QString trace = dir.filePath(QStringLiteral("trace.csv"));
    // Each list has one fault and is otherwise complete, so the exit code can be put down to that
    // fault: no --start, a table number above 600, a rate of 0, and an axis that the project does
    // not use.
    const QStringList bad[] = {
        {project, QStringLiteral("--axis"), QStringLiteral("1"), QStringLiteral("--trace"), trace},
        {project, QStringLiteral("--start"), QStringLiteral("601"), QStringLiteral("--axis"), QStringLiteral("1"),
         QStringLiteral("--trace"), trace},
        {project, QStringLiteral("--start"), QStringLiteral("1"), QStringLiteral("--axis"), QStringLiteral("1"),
         QStringLiteral("--rate"), QStringLiteral("0"), QStringLiteral("--trace"), trace},
        {project, QStringLiteral("--start"), QStringLiteral("1"), QStringLiteral("--axis"), QStringLiteral("5"),
         QStringLiteral("--trace"), trace},
    };
    for (const QStringList& arguments : bad) {
        // The four cases share one check, so a failure has to name the arguments it came from.
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(simulate(arguments).exitCode, 2);
    }
}

}  // namespace
