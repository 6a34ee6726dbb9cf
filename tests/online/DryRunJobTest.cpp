// The dry run in slices: a group's path with its table numbers, a software limit it would cross,
// the trace the command line writes, and a cancel honoured before the next step.
#include <gtest/gtest.h>

#include "document/DryRunJob.h"
#include "document/VelmoraDoc.h"
#include "DryRunProjects.h"
#include "unitsim/SimAlarms.h"

namespace {

struct DryRunJobTest : ::testing::Test {
    CVelmoraDoc doc;

    void SetUp() override { MakeThreeTableGroup(doc); }
    DryRunSetup Setup(int stepMs = 1) const {
        DryRunSetup setup;
        // Only the first entry is run, taken when Setup is called, so changes to the document must
        // come before it.
        setup.entries = {doc.m_axisConfig.m_entries[0]};
        setup.stepMs = stepMs;
        return setup;
    }
    static void RunToEnd(CDryRunJob& job) {
        // Run returns true while work is left. The loop body is empty because the job keeps its
        // own place between slices.
        while (job.Run(500)) {
        }
    }
};

TEST_F(DryRunJobTest, GroupPathEndsWhereEachTableEnds) {
    CDryRunJob job(doc, Setup());
    ASSERT_EQ(job.Prepare(), 0);
    RunToEnd(job);
    EXPECT_TRUE(job.Result().finished);
    EXPECT_EQ(job.Result().tables, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(job.Data().Entries().size(), 1u);
    const DryRunEntryTrace& entry = job.Data().Entries()[0];
    ASSERT_EQ(entry.ends.size(), 3u);
    const struct {
        int table;
        std::int64_t x, y;
    } expected[] = {{1, 1000, 0}, {2, 1000, 1000}, {3, 0, 0}};
    // The group goes along x to (1000, 0), up to (1000, 1000), and back to the origin in table 3.
    // Each end is compared with a tolerance of one unit.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entry.ends[i].table, expected[i].table);
        ASSERT_EQ(entry.ends[i].position.size(), 2u);
        // Table 2 passes its point at speed: its end shows within one step's travel.
        EXPECT_NEAR(double(entry.ends[i].position[0]), double(expected[i].x), 1.0);
        EXPECT_NEAR(double(entry.ends[i].position[1]), double(expected[i].y), 1.0);
    }
    ASSERT_EQ(entry.bands.size(), 3u);
    // One table's band may touch the next but not overlap it, so a moment inside a band belongs to
    // one table.
    for (std::size_t i = 0; i + 1 < entry.bands.size(); ++i)
        EXPECT_LE(entry.bands[i].toMs, entry.bands[i + 1].fromMs);
    EXPECT_EQ(job.Data().Violations().size(), 0u);
    EXPECT_DOUBLE_EQ(job.Progress(), 1.0);
}

TEST_F(DryRunJobTest, TableCrossingASoftwareLimitIsListedWithItsTable) {
    // Changes the document that SetUp built, and has to do so before Setup copies the entry and
    // the job is made.
    MakeGroupCrossingItsSoftwareLimit(doc);
    CDryRunJob job(doc, Setup(5));
    ASSERT_EQ(job.Prepare(), 0);
    RunToEnd(job);
    // One crossing gives one violation, however many steps are simulated after it.
    ASSERT_EQ(job.Data().Violations().size(), 1u);
    const DryRunViolation& v = job.Data().Violations()[0];
    EXPECT_EQ(v.axis, 0);
    EXPECT_EQ(v.table, 2);
    EXPECT_EQ(v.code, simalarm::kSoftLimitUpper);
    EXPECT_TRUE(v.limit);
    EXPECT_EQ(v.position, 1000);
    EXPECT_GT(v.timeMs, 0);
}

TEST_F(DryRunJobTest, CancelIsHonouredBeforeTheNextStep) {
    CDryRunJob job(doc, Setup());
    ASSERT_EQ(job.Prepare(), 0);
    ASSERT_TRUE(job.Run(100));
    // Taken after a slice that left work to do, so equal counts later show that the cancelled Run
    // neither stepped nor recorded a row.
    const std::int64_t taken = job.StepsTaken();
    const std::size_t rows = job.Data().Count();
    job.Cancel();
    EXPECT_FALSE(job.Run(100));
    EXPECT_TRUE(job.IsCancelled());
    EXPECT_TRUE(job.IsOver());
    EXPECT_EQ(job.StepsTaken(), taken);
    EXPECT_EQ(job.Data().Count(), rows);
    // A cancelled job stays over: asking again does not resume it.
    EXPECT_FALSE(job.Run(1));
    EXPECT_LT(job.Progress(), 1.0 + 1e-9);
}

TEST_F(DryRunJobTest, TraceIsTheCommandLinesFormat) {
    CDryRunJob job(doc, Setup(5));
    ASSERT_EQ(job.Prepare(), 0);
    RunToEnd(job);
    const QStringList lines = QString::fromUtf8(job.Data().ToCsv()).split(u'\n', Qt::SkipEmptyParts);
    // One heading, 3615 / 5 = 723 steps, and one more row for time 0: 725 lines.
    ASSERT_EQ(lines.size(), 1 + 3615 / 5 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("time_ms,axis1_position,axis1_speed,axis1_table,axis1_busy,axis1_error,"
                                       "axis2_position,axis2_speed,axis2_table,axis2_busy,axis2_error"));
    // The row for time t is at index 1 + t / 5, past the heading, so 600 ms is at 121. Axis 1 is
    // under way in table 1 there, while axis 2 stands at 0 but is busy too, as a member of the
    // group.
    EXPECT_EQ(lines[1 + 600 / 5], QStringLiteral("600,550,1000,1,1,0x00000000,0,0,1,1,0x00000000"));
    EXPECT_EQ(lines.last(), QStringLiteral("3615,0,0,0,0,0x00000000,0,0,0,0,0x00000000"));
}

TEST_F(DryRunJobTest, ChainFollowsContinuationAndJumpsAndGivesUpOnALoop) {
    EXPECT_EQ(TableChain(doc, 0, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(TableChain(doc, 0, 3), (std::vector<int>{3}));
    // The jump back to table 1 closes a loop. The chain then comes back empty, not as the part
    // walked before the repeat.
    doc.GetRow(2)->SetControlMethod(0, 2);
    doc.GetRow(2)->Slots()[0].m_jumpTableNo = 1;
    EXPECT_TRUE(TableChain(doc, 0, 1).empty());
}

TEST_F(DryRunJobTest, ProgressGrowsWithTheTablesPassed) {
    CDryRunJob job(doc, Setup());
    ASSERT_EQ(job.Prepare(), 0);
    double last = job.Progress();
    while (job.Run(200)) {
        EXPECT_GE(job.Progress(), last);
        last = job.Progress();
    }
    // last is updated only while Run reports more work, so it holds the progress before the final
    // slice. That is why the test asks for more than half and not for 1.
    EXPECT_GT(last, 0.5);
}

}  // namespace
