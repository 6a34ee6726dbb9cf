// Recording the data monitor: the bounded ring, the CSV text and its reading back, and a JOG
// recorded from the simulated unit on the manual clock.
#include "MonitorFixture.h"
#include "online/MonitorPolls.h"
#include "online/MonitorTrace.h"
#include "online/TraceCsv.h"

namespace {

namespace p = unitwords::param;
namespace rq = unitwords::request;

TraceSample SampleAt(std::int64_t ms, std::int32_t position) {
    TraceSample sample;
    sample.timeMs = ms;
    sample.axes[0].currentValue = position;
    return sample;
}

TEST(MonitorTraceRing, HoldsThirtyMinutesOfCyclesByDefault) {
    // With a cycle every 200 ms that is 1800000 / 200 = 9000 samples.
    EXPECT_EQ(CMonitorTrace().Capacity(), std::size_t(30 * 60 * 1000 / CMonitorEngine::kIntervalMs));
}

TEST(MonitorTraceRing, OnceFullTheOldestCyclesMakeRoom) {
    CMonitorTrace trace({QStringLiteral("A")}, 3);
    for (int i = 0; i < 5; ++i)
        trace.Add(SampleAt(i * 200, i));
    ASSERT_EQ(trace.Count(), 3u);
    EXPECT_EQ(trace.Dropped(), 2u);
    // Samples 0 and 1 gave way, so index 0 means the oldest one left, which has value 2, and the
    // newest, 4, is at index 2.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(trace.At(i).axes[0].currentValue, int(i) + 2);
    trace.Clear();
    EXPECT_TRUE(trace.IsEmpty());
    trace.Add(SampleAt(0, 9));
    EXPECT_EQ(trace.At(0).axes[0].currentValue, 9);
}

TEST(MonitorTraceRing, TakesTheShownAxesInColumnOrder) {
    CAxisGroupSet axes;
    axes.Add(0, 5);
    axes.Add(0, 2);
    CMonitorTrace trace = CMonitorTrace::ForAxes(axes);
    DataMonitorRecord record;
    record.axes[2].currentValue = 22;
    record.axes[5].currentValue = 55;
    trace.Add(400, record, axes);
    ASSERT_EQ(trace.AxisCount(), 2);
    EXPECT_EQ(trace.Captions(), QStringList({axes.AxisCaption(0), axes.AxisCaption(1)}));
    const TraceSample& s = trace.At(0);
    EXPECT_EQ(s.timeMs, 400);
    // A sample is indexed by column, the record by axis. The test asks the set which axis is in
    // column 0 and looks for axis index 5's value in the slot that follows from it.
    EXPECT_EQ(s.axes[std::size_t(AxisIndexOfColumn(axes, 0) == 5 ? 0 : 1)].currentValue, 55);
    EXPECT_EQ(s.axes[std::size_t(AxisIndexOfColumn(axes, 0) == 5 ? 1 : 0)].currentValue, 22);
}

struct FieldCase {
    const char* text;
    const char* field;
};

class CsvFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().field));
}

// A comma, a quote or a line break calls for quoting, and quotes inside are doubled. Spaces,
// brackets and non-ASCII letters do not, and an empty text stays empty rather than becoming a pair
// of quotes.
INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest,
                         ::testing::Values(FieldCase{"plain", "plain"}, FieldCase{"a,b", "\"a,b\""},
                                           FieldCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           FieldCase{"two\nlines", "\"two\nlines\""},
                                           FieldCase{"軸1 [A]", "軸1 [A]"}, FieldCase{"", ""}));

TEST(TraceCsv, TheHeaderNamesEachAxisValueAndLinesEndInCrLf) {
    CMonitorTrace trace({QStringLiteral("X, \"main\"")}, 4);
    TraceSample sample = SampleAt(1234, -56);
    sample.axes[0].actualSpeed = -300;
    sample.axes[0].errorCode = 0xFFFFFFFFu;
    trace.Add(sample);
    const QList<QByteArray> lines = TraceToCsv(trace).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("time_s,\"X, \"\"main\"\"/activeTable\",\"X, \"\"main\"\"/auxiliaryCode\""));
    EXPECT_TRUE(lines[0].endsWith("/warningCode\"\r"));
    // After the time come the nine values in header order: -56 is the fourth, currentValue, and
    // -300 the seventh, actualSpeed. An error code with every bit set must come out unsigned, not
    // as -1.
    EXPECT_EQ(lines[1], "1.234,0,0,0,-56,0,0,-300,4294967295,0\r");
    EXPECT_TRUE(lines[2].isEmpty());
}

TEST(TraceCsv, SavedAndReadBackItIsTheSame) {
    // The second caption holds characters that could mislead the reader: a slash like the one
    // before the value name, a comma, quotes and a line break, so its header fields run over more
    // than one line of text.
    CMonitorTrace trace({QStringLiteral("1 axis [A]"), QStringLiteral("軸/2, \"B\"\n")}, 100);
    for (int i = 0; i < 50; ++i) {
        TraceSample sample = SampleAt(i * 200 + 7, i * i - 400);
        sample.axes[1].ampCurrentValue = std::numeric_limits<std::int32_t>::min() + i;
        sample.axes[1].torque = std::int16_t(-i);
        sample.axes[1].unitCode = 3;
        trace.Add(sample);
    }
    const TraceCsvResult read = TraceFromCsv(TraceToCsv(trace));
    ASSERT_TRUE(read.trace) << read.badLine;
    EXPECT_EQ(*read.trace, trace);
}

TEST(TraceCsv, ReadsAByteOrderMarkAndPlainLineFeeds) {
    CMonitorTrace trace({QStringLiteral("A")}, 4);
    trace.Add(SampleAt(200, 5));
    QByteArray text = TraceToCsv(trace);
    // Text that has passed through an editor may have lost its carriage returns and gained the
    // three UTF-8 mark bytes; neither may change the trace.
    text.replace("\r\n", "\n");
    const TraceCsvResult read = TraceFromCsv("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(read.trace);
    EXPECT_EQ(*read.trace, trace);
}

struct BadCase {
    const char* name;
    const char* text;
    int badLine;
};

class TraceCsvFault : public ::testing::TestWithParam<BadCase> {};

TEST_P(TraceCsvFault, NamesTheFirstBadLine) {
    const TraceCsvResult read = TraceFromCsv(GetParam().text);
    EXPECT_FALSE(read.trace);
    EXPECT_EQ(read.badLine, GetParam().badLine);
}

#define HEAD                                                                                            \
    "time_s,A/activeTable,A/auxiliaryCode,A/ampCurrentValue,A/currentValue,A/unitCode,A/torque,A/actualSpeed," \
    "A/errorCode,A/warningCode\r\n"

INSTANTIATE_TEST_SUITE_P(
    Texts, TraceCsvFault,
    ::testing::Values(BadCase{"empty", "", 1}, BadCase{"not_a_trace", "a,b,c\r\n", 1},
                      BadCase{"captions_differ", "time_s,A/activeTable,B/auxiliaryCode\r\n", 1},
                      BadCase{"short_row", HEAD "0.000,1,2\r\n", 2},
                      BadCase{"not_a_number", HEAD "0.000,1,2,3,x,5,6,7,8,9\r\n", 2},
                      BadCase{"out_of_range", HEAD "0.000,65536,0,0,0,0,0,0,0,0\r\n", 2},
                      BadCase{"bad_time", HEAD "0.000,0,0,0,0,0,0,0,0,0\r\nsoon,0,0,0,0,0,0,0,0,0\r\n", 3},
                      BadCase{"open_quote", HEAD "\"0.000,0", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct TraceCaptureTest : MonitorFixture {
    static constexpr int kAxis = 1;
    // The simulated unit is addressed in words, while the offsets are in bytes. A failed ASSERT_EQ
    // in here returns from this helper only, and the test runs on.
    void Write(std::uint32_t offset, std::uint16_t value) { ASSERT_EQ(unit->Write(0, 0, offset / 2, 1, &value), SimAccess::Ok); }
    void Write32(std::uint32_t offset, std::int32_t value) {
        const std::uint16_t words[2] = {std::uint16_t(value), std::uint16_t(std::uint32_t(value) >> 16)};
        ASSERT_EQ(unit->Write(0, 0, offset / 2, 2, words), SimAccess::Ok);
    }
};

// JOG at 1000 pulses/s with a 100 ms linear ramp: t^2 / 200 pulses while accelerating (50 in the
// ramp), then one pulse a millisecond.
std::int32_t JogPosition(std::int64_t ms) { return std::int32_t(ms <= 100 ? ms * ms / 200 : 50 + (ms - 100)); }

TEST_F(TraceCaptureTest, AJogRecordedForTwoSecondsFollowsTheMotion) {
    Write32(unitwords::ParamBlock(kAxis) + p::kJogSpeed, 1000);
    Write(unitwords::ParamBlock(kAxis) + p::kJogAccelTime, 100);
    Write(unitwords::ParamBlock(kAxis) + p::kJogDecelTime, 100);
    Write(unitwords::kToolMode, unitwords::kToolModeHeld);
    Write(unitwords::AxisRequest(kAxis), rq::kServoOn);
    const CAxisGroupSet axes = IndependentAxes(2);
    CRecordMonitor<DataMonitorRecord> monitor(host, *link, axes, &PollDataMonitor, nullptr);
    CMonitorTrace trace = CMonitorTrace::ForAxes(axes);
    // The request word is written whole, so the servo bit has to be repeated; without it the write
    // that starts the JOG would clear it.
    Write(unitwords::AxisRequest(kAxis), rq::kServoOn | rq::kJogPlus);
    const std::int64_t start = clock->NowMs();
    monitor.Engine().Start();
    while (host.Now() < 2000) {
        // Time moves before each cycle, so the samples lie at 200, 400 and so on up to 2000 ms,
        // ten in all.
        clock->Advance(CMonitorEngine::kIntervalMs);
        ASSERT_TRUE(host.RunCycle());
        trace.Add(clock->NowMs() - start, monitor.Shown(), axes);
    }
    monitor.Engine().Shutdown();
    ASSERT_EQ(trace.Count(), 10u);
    for (std::size_t i = 0; i < trace.Count(); ++i) {
        const TraceSample& s = trace.At(i);
        EXPECT_EQ(s.timeMs, std::int64_t(i + 1) * 200);
        // At 200 ms the expected position is 50 + 100 = 150 pulses and at 2000 ms it is 1950. The
        // match can be exact because the poll runs at the very time the manual clock has reached.
        EXPECT_EQ(s.axes[std::size_t(kAxis)].currentValue, JogPosition(s.timeMs)) << s.timeMs;
        EXPECT_EQ(s.axes[0].currentValue, 0);
    }
    const TraceCsvResult read = TraceFromCsv(TraceToCsv(trace));
    ASSERT_TRUE(read.trace);
    EXPECT_EQ(*read.trace, trace);
}

}  // namespace
