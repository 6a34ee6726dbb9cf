// The panel intervals of ToolTimerIntVal.Dat: which texts are taken and which leave the default.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "online/ToolTimerIntervals.h"

namespace {

// The two texts as they stand in the file, the time-out in seconds, and the intervals in
// milliseconds that must come out.
struct IntervalCase {
    const char* name;
    const char* monitor;  // null: the key is missing
    const char* watch;
    int timeoutSeconds;
    ToolTimerIntervals expected;
};

// Without this the test library would print the case as raw bytes. It is found through the
// namespace of its argument.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

// A null pointer gives a null string and "" an empty one, which keeps the cases Missing and Empty
// apart.
QString Text(const char* text) { return text ? QString::fromLatin1(text) : QString(); }

class ToolTimerIntervalCheckTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(ToolTimerIntervalCheckTest, TakesOnlyValuesWithinTheirLimits) {
    const IntervalCase& c = GetParam();
    // The two values are judged separately: in the last case 300 is kept while 20 falls back to
    // 50.
    EXPECT_EQ(CheckToolTimerIntervals(Text(c.monitor), Text(c.watch), c.timeoutSeconds), c.expected);
}

// The watch interval must stay below a quarter of the time-out and may not exceed 250. One second
// allows 249 but not 250, two seconds allow 250, and five still refuse 251. The values beyond 16
// bits are 65536 + 200 and 65536 + 10, which would look valid if they were cut to a word.
INSTANTIATE_TEST_SUITE_P(
    , ToolTimerIntervalCheckTest,
    ::testing::Values(IntervalCase{"Missing", nullptr, nullptr, 1, {200, 50}},
                      IntervalCase{"Lowest", "50", "10", 1, {50, 10}},
                      IntervalCase{"Highest", "5000", "249", 1, {5000, 249}},
                      IntervalCase{"AQuarterOfTheTimeoutIsTooLong", "200", "250", 1, {200, 50}},
                      IntervalCase{"LongerTimeoutAllows250", "200", "250", 2, {200, 250}},
                      IntervalCase{"BelowTheLimits", "49", "9", 5, {200, 50}},
                      IntervalCase{"AboveTheLimits", "5001", "251", 5, {200, 50}},
                      IntervalCase{"Zero", "0", "0", 5, {200, 50}},
                      IntervalCase{"Negative", "-100", "-20", 5, {200, 50}},
                      IntervalCase{"Beyond16Bits", "65736", "65546", 5, {200, 50}},
                      IntervalCase{"Text", "fast", "20ms", 5, {200, 50}},
                      IntervalCase{"Empty", "", "", 5, {200, 50}},
                      IntervalCase{"NoWatchWithoutATimeout", "300", "20", 0, {300, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToolTimerFileTest : ::testing::Test {
    QTemporaryDir dir;
    // The file is closed when it goes out of scope, so the text is on disk before the caller reads
    // the path.
    QString Write(const QByteArray& text) {
        const QString path = dir.filePath(QStringLiteral("ToolTimerIntVal.Dat"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
};

TEST_F(ToolTimerFileTest, AMissingFileGivesTheDefaults) {
    EXPECT_EQ(ReadToolTimerIntervals(dir.filePath(QStringLiteral("none.Dat")), 1), ToolTimerIntervals{});
}

TEST_F(ToolTimerFileTest, TheSectionAndKeysAreFoundWhateverTheirCaseAndOtherSectionsAreIgnored) {
    // The other section comes first with 30, so a search that ignored sections would not give 20.
    // Blanks around key and value are dropped.
    const QString path = Write(
        "[Other]\r\nWatchTimerInterval=30\r\n"
        "[toolOprTimerInterval]\r\n monitortimerinterval = 400 \r\nWATCHTIMERINTERVAL=20\r\n");
    EXPECT_EQ(ReadToolTimerIntervals(path, 1), (ToolTimerIntervals{400, 20}));
}

TEST_F(ToolTimerFileTest, AKeyOutsideItsSectionLeavesTheDefault) {
    // The first key stands before any section, so 200 remains, while the key inside the section
    // gives 20. The lines end in a bare newline here.
    const QString path = Write("MonitorTimerInterval=400\n[ToolOprTimerInterVal]\nWatchTimerInterval=20\n");
    EXPECT_EQ(ReadToolTimerIntervals(path, 1), (ToolTimerIntervals{200, 20}));
}

}  // namespace
