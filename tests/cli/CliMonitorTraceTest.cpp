// velmora-cli monitor --trace: every cycle of the data monitor kept and written as the window's
// recording, readable again; refused with the status display, whose cycles are not recorded.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "TempConfig.h"
#include "document/VelmoraDoc.h"
#include "online/TraceCsv.h"
#include "resources/ProgramResources.h"

using namespace clitest;

namespace {

// Runs the monitor on the in-program unit with a trace file named, then reads that file back
// through TraceFromCsv or checks the refusal. SetUp saves the project that Monitor puts in front
// of the options, so a test gives just the extra ones. No server process is involved.
class CliMonitorTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        CVelmoraDoc doc;
        doc.OnNewDocument();
        doc.m_axisConfig.m_nCount = 2;
        doc.m_axisConfig.m_entries = {MakeGroupEntry(1, 2, 0x3), MakeIndependentEntry(2)};
        m_project = m_config.file(QStringLiteral("a.vlm"));
        SaveDoc(m_project, doc);
    }
    QStringList Monitor(const QStringList& extra) const {
        return QStringList{QStringLiteral("monitor"), m_project, QStringLiteral("--unit"), QStringLiteral("sim")} + extra;
    }

    TempConfig m_config;
    QString m_project;
};

TEST_F(CliMonitorTraceTest, EveryCycleIsWrittenAsATrace) {
    const QString out = m_config.file(QStringLiteral("trace.csv"));
    const CliRun run = RunCli(Monitor({QStringLiteral("--cycles"), QStringLiteral("4"), QStringLiteral("--interval"),
                                       QStringLiteral("20"), QStringLiteral("--trace"), out}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(u'\n'), 4) << "the lines are printed as before";
    const TraceCsvResult read = TraceFromCsv(ReadAll(out));
    // The test ends here if the file cannot be parsed, because the trace is dereferenced below.
    ASSERT_TRUE(read.trace) << read.badLine;
    ASSERT_EQ(read.trace->Count(), 4u);
    EXPECT_EQ(read.trace->AxisCount(), 3);
    EXPECT_TRUE(read.trace->Captions().front().startsWith(QStringLiteral("1 axis [A]")));
    // Samples lie at least one interval apart: after a first time of 0 the next are no earlier
    // than 20, 40 and 60 ms. There is no upper limit, as a busy machine may delay a cycle.
    for (std::size_t i = 1; i < read.trace->Count(); ++i)
        EXPECT_GE(read.trace->At(i).timeMs, read.trace->At(i - 1).timeMs + 20);
}

TEST_F(CliMonitorTraceTest, RefusedWithTheStatusDisplayOrWithoutAFile) {
    const QString out = m_config.file(QStringLiteral("trace.csv"));
    const QString usage = QStringLiteral("usage: velmora-cli monitor FILE.vlm --unit SETTINGS [--status] [--cycles N] "
                                         "[--interval MS] [--json] [--trace OUT.csv]\n");
    // A missing value and an empty value are two errors with their own texts.
    struct Case {
        QStringList extra;
        QString why;
    } const cases[] = {
        {{QStringLiteral("--status"), QStringLiteral("--trace"), out}, QStringLiteral("--trace and --status cannot be used together")},
        {{QStringLiteral("--trace")}, QStringLiteral("Missing value after '--trace'.")},
        {{QStringLiteral("--trace"), QString()}, QStringLiteral("--trace needs a value")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(u' ').toStdString());
        const CliRun run = RunCli(Monitor(c.extra));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, QStringLiteral("velmora-cli monitor: ") + c.why + u'\n' + usage);
    }
    // The refusal must come before the file is created, so not even an empty one may be left.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(CliMonitorTraceTest, AnUnwritableFileFails) {
    // The folders missing/dir are not created, and opening a file for writing does not make them.
    const QString out = m_config.file(QStringLiteral("missing/dir/trace.csv"));
    const CliRun run = RunCli(Monitor({QStringLiteral("--trace"), out}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(out)) << run.err.toStdString();
}

}  // namespace
