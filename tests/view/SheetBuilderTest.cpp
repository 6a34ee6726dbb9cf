/*
 * Checks how an axis configuration, the position rows and the axis parameters become the sheets of
 * the position table. A test builds into the fixture's sheet model and then looks at sheet names,
 * data words, columns and cell texts, all of which must follow from the entry's kind and the unit
 * of its first axis. Further tests cover the guidance id for each column code and compare every
 * line with the row's text loaded cell by cell. Sheets, columns and lines count from 0, and so do
 * axis indexes, while the titles show axis numbers from 1.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ViewFixtures.h"
#include "model/UnitCode.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"
#include "model/PositionGuidance.h"
#include "model/SheetBuilder.h"

using namespace viewtest;

namespace {

// A test adjusts rows and params first and calls Build afterwards, because the checks read the
// cells that Build filled. The model stays the same for the whole test, so a second Build works on
// the sheets of the first.
class SheetBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }

    // Returns the number of sheets built.
    int Build(const AxisConfig& config) { return BuildPositionSheets(sheets, config, rows, params); }

    std::vector<std::string> Titles(int sheet) const {
        std::vector<std::string> titles;
        for (int c = 0; c < sheets.GetColumnCount(sheet); ++c)
            titles.push_back(sheets.GetColumnProp(sheet, c)->m_strTitle);
        return titles;
    }
    // The data word of a column is its field code, which identifies it whatever its position;
    // positions differ between independent and group sheets.
    std::vector<int> Codes(int sheet) const {
        std::vector<int> codes;
        for (int c = 0; c < sheets.GetColumnCount(sheet); ++c)
            codes.push_back(sheets.GetColumnData(sheet, c));
        return codes;
    }
    // The column of sheet whose data word is code.
    const CColumnProp* Column(int sheet, int code) const {
        // Returns null if the sheet has no such column, so callers that go on to use the result
        // assert on it or ask for a column the sheet must have.
        for (int c = 0; c < sheets.GetColumnCount(sheet); ++c)
            if (sheets.GetColumnData(sheet, c) == code)
                return sheets.GetColumnProp(sheet, c);
        return nullptr;
    }

    CSheetModel sheets;
    PosList rows = DefaultRows();
    CParamSet params;
};

TEST_F(SheetBuilderTest, GroupAAndAxis3GiveTwoSheetsInEntryOrder) {
    ASSERT_EQ(Build(GroupAWithAxis3()), 2);
    EXPECT_EQ(sheets.GetSheetName(0), "[A] 1,2Axis");
    // The data word is the axis entry: group number in the top byte, then the number of axes, then
    // a mask with bit 0 for axis 1. Group 1 with axes 1 and 2 is 0x01, 0x02, 0x0003; axis 3 alone
    // has group 0, one axis and bit 2, which gives 0x00010004.
    EXPECT_EQ(sheets.GetSheetData(0), 0x01020003u);
    EXPECT_EQ(sheets.GetSheetName(1), "3Axis");
    EXPECT_EQ(sheets.GetSheetData(1), 0x00010004u);
}

TEST_F(SheetBuilderTest, IndependentSheetHasItsTenColumnsInCodeOrder) {
    Build(GroupAWithAxis3());
    EXPECT_EQ(Titles(1), (std::vector<std::string>{"Pattern", "Control method", "X axis(3) movement amount",
                                                   "Accel./decel. pattern", "Acceleration time (ms)",
                                                   "Deceleration time (ms)", "Axis Speed", "Dwell Time(ms)", "AUX OUT",
                                                   "Comment"}));
    // Titles and constants cross over here: code 1, POS_CONTROL_METHOD, is headed Pattern, and
    // code 4, POS_ABS_INC, is headed Control method. The movement code is 5 + 2 * axis index, so
    // axis 3 has 9.
    EXPECT_EQ(Codes(1), (std::vector<int>{1, 4, 9, 21, 22, 23, 24, 26, 27, 28}));
}

TEST_F(SheetBuilderTest, TwoAxisGroupHasInterpolationAuxiliaryPointsAndFiveChoices) {
    Build(GroupAWithAxis3());
    // Compared with an independent sheet, code 3 is added for the interpolation, each axis brings
    // a pair of movement and auxiliary point (5 and 6, then 7 and 8), and speed code 25 takes the
    // place of 24.
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 21, 22, 23, 25, 26, 27, 28}));
    const std::vector<std::string> titles = Titles(0);
    EXPECT_EQ(titles[1], "Interpolation operation");
    // The range is half open: columns 3 to 6, the two pairs of the group.
    EXPECT_EQ(std::vector<std::string>(titles.begin() + 3, titles.begin() + 7),
              (std::vector<std::string>{"X axis(1) movement amount", "X axis(1) auxiliary point",
                                        "Y axis(2) movement amount", "Y axis(2) auxiliary point"}));
    EXPECT_EQ(titles[10], "Interpolation Speed");
    const CColumnProp* interpolation = Column(0, POS_INTERPOLATION);
    ASSERT_NE(interpolation, nullptr);
    EXPECT_EQ(interpolation->m_comboStrings,
              (std::vector<std::string>{"0: Linear (Composite speed)", "1: Linear (Long axis speed)",
                                        "S: Circular (Center point/CW direction)",
                                        "T: Circular (Center point/CCW direction)", "U: Circular (Pass point)"}));
    EXPECT_EQ(interpolation->m_strDefault, "0: Linear (Composite speed)");
}

TEST_F(SheetBuilderTest, ThreeAxisGroupTitlesXYZAndOffersElevenChoices) {
    Build(GroupA123());
    EXPECT_EQ(sheets.GetSheetName(0), "[A] 1,2,3Axis");
    // Group 1, three axes, and mask 0x7 for axes 1 to 3.
    EXPECT_EQ(sheets.GetSheetData(0), 0x01030007u);
    const std::vector<std::string> titles = Titles(0);
    EXPECT_EQ(std::vector<std::string>(titles.begin() + 3, titles.begin() + 9),
              (std::vector<std::string>{"X axis(1) movement amount", "X axis(1) auxiliary point",
                                        "Y axis(2) movement amount", "Y axis(2) auxiliary point",
                                        "Z axis(3) movement amount", "Z axis(3) auxiliary point"}));
    const CColumnProp* interpolation = Column(0, POS_INTERPOLATION);
    ASSERT_NE(interpolation, nullptr);
    // Has to be fatal, since the lines below index up to 10.
    ASSERT_EQ(interpolation->m_comboStrings.size(), 11u);
    EXPECT_EQ(interpolation->m_comboStrings[2], "A: Spiral (Center point/CW direction/X-axis movement)");
    EXPECT_EQ(interpolation->m_comboStrings[10], "N: Spiral (Pass point/Z-axis movement)");
}

// Sheet 1 belongs to axis 3, so its movement column is looked up with axis index 2. Columns with
// choices are not numeric, and their default is the full text of one of the choices.
TEST_F(SheetBuilderTest, ColumnsTakeTheirKindsChoicesAndDefaults) {
    Build(GroupAWithAxis3());
    struct Case {
        int code;
        std::vector<std::string> choices;
        std::string defaultText;
        int numeric;
        int digits;
        int maxLength;
    };
    const Case cases[] = {
        {POS_CONTROL_METHOD, {"C: Continuation", "E: End", "P: Pass"}, "E: End", 0, -1, -1},
        {POS_ABS_INC, {"I: Increment", "A: Absolute"}, "I: Increment", 0, -1, -1},
        {POS_ACCEL_PATTERN, {"L: Linear", "S: S-shaped"}, "L: Linear", 0, -1, -1},
        {PosMovementField(2), {}, "0", 1, 10, -1},
        {POS_ACCEL_TIME, {}, "100", 1, 5, -1},
        {POS_DECEL_TIME, {}, "100", 1, 5, -1},
        {POS_TARGET_SPEED, {}, "0", 1, 10, -1},
        {POS_DWELL_TIME, {}, "0", 1, 5, -1},
        {POS_AUX_CODE, {}, "0", 1, 5, -1},
        {POS_COMMENT, {}, "", 0, -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const CColumnProp* column = Column(1, c.code);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->m_comboStrings, c.choices);
        EXPECT_EQ(column->m_strDefault, c.defaultText);
        EXPECT_EQ(column->m_bNumeric, c.numeric);
        // -1 in digits means that the case does not check them. In maxLength, -1 is a real
        // expected value and is compared.
        if (c.digits > 0) {
            EXPECT_EQ(column->m_nDigits, c.digits);
        }
        EXPECT_EQ(column->m_nMaxLength, c.maxLength);
    }
}

// The unit sets decimals for amounts and speeds separately, and the stored number does not change:
// a speed of 1000 is shown as 1000 without decimals and as 1.000 with three.
TEST_F(SheetBuilderTest, DecimalsFollowTheUnitOfTheTablesFirstAxis) {
    struct Case {
        UnitCode unit;
        int position;
        int speed;
        const char* amountCell;
        const char* speedCell;
    };
    const Case cases[] = {
        {UnitCode::Pulse, 0, 0, "0", "1000"},         {UnitCode::MicronTenth, 1, 0, "0.0", "1000"},
        {UnitCode::Micron, 0, 0, "0", "1000"},        {UnitCode::Inch100k, 5, 3, "0.00000", "1.000"},
        {UnitCode::Inch10k, 4, 3, "0.0000", "1.000"}, {UnitCode::DegreeTenth, 1, 3, "0.0", "1.000"},
        {UnitCode::Degree, 0, 3, "0", "1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.unit));
        // Axis 3 heads the independent sheet; axis 2's unit must not matter to group A.
        SetUnit(params, 2, std::uint16_t(c.unit));
        // Axis 2 gets a unit with five decimals on purpose. Group A is led by axis 1, whose unit
        // is left alone, so its auxiliary point column must stay at 0 decimals and its speed must
        // still read 1000.
        SetUnit(params, 1, std::uint16_t(UnitCode::Inch100k));
        Build(GroupAWithAxis3());
        EXPECT_EQ(Column(1, PosMovementField(2))->m_nDecimals, c.position);
        EXPECT_EQ(Column(1, POS_TARGET_SPEED)->m_nDecimals, c.speed);
        // Column 2 of the independent sheet is the movement amount and column 6 the speed.
        EXPECT_EQ(sheets.GetCellText(1, 0, 2), c.amountCell);
        EXPECT_EQ(sheets.GetCellText(1, 0, 6), c.speedCell);
        EXPECT_EQ(Column(0, PosAuxPointField(1))->m_nDecimals, 0);
        EXPECT_EQ(sheets.GetCellText(0, 0, 10), "1000");
    }
}

TEST_F(SheetBuilderTest, EverySheetHas600LinesInTheirColumnsForm) {
    rows[5]->SetControlMethod(2, 2);
    rows[5]->SetComment(2, "five");
    // Collects each progress call. Two sheets of 600 lines make 1200 steps, and the opening call
    // with 0 done makes 1201 calls.
    std::vector<std::pair<int, int>> calls;
    ASSERT_EQ(BuildPositionSheets(sheets, GroupAWithAxis3(), rows, params,
                                  [&calls](int done, int total) { calls.emplace_back(done, total); }),
              2);
    EXPECT_EQ(sheets.GetLineCount(0), 600);
    EXPECT_EQ(sheets.GetLineCount(1), 600);
    EXPECT_EQ(sheets.GetTabbedString(1, 0),
              "E: End\tI: Increment\t0\tL: Linear\t100\t100\t1000\t0\t0\t\r\n");
    EXPECT_EQ(sheets.GetTabbedString(1, 5),
              "C: Continuation\tI: Increment\t0\tL: Linear\t100\t100\t1000\t0\t0\tfive\r\n");
    EXPECT_EQ(sheets.GetTabbedString(0, 599), "E: End\t0: Linear (Composite speed)\tI: Increment\t0\t0\t0\t0\t"
                                              "L: Linear\t100\t100\t1000\t0\t0\t\r\n");
    // The range first, then one step per line.
    ASSERT_EQ(calls.size(), 1201u);
    EXPECT_EQ(calls.front(), std::make_pair(0, 1200));
    EXPECT_EQ(calls.back(), std::make_pair(1200, 1200));
}

TEST_F(SheetBuilderTest, ARebuildReplacesTheSheets) {
    Build(GroupAWithAxis3());
    // One sheet, not three: the two from the first build are gone.
    ASSERT_EQ(Build(GroupA123()), 1);
    EXPECT_EQ(sheets.GetSheetName(0), "[A] 1,2,3Axis");
    EXPECT_EQ(sheets.GetLineCount(0), 600);
}

// The build stops at the entry without an axis. The sheet before it has its name but neither
// columns nor lines, and the valid entry after it gets no sheet, so the count is 1.
TEST_F(SheetBuilderTest, AnInvalidEntryLeavesTheSheetsBeforeItEmpty) {
    AxisConfig config;
    config.m_entries[0] = MakeIndependentEntry(0);
    config.m_entries[1] = 0;  // names no axis
    config.m_entries[2] = MakeIndependentEntry(2);
    config.m_nCount = 3;
    ASSERT_EQ(Build(config), 1);
    EXPECT_EQ(sheets.GetSheetName(0), "1Axis");
    EXPECT_EQ(sheets.GetColumnCount(0), 0);
    EXPECT_EQ(sheets.GetLineCount(0), 0);
}

// Movement codes are odd and auxiliary point codes even from 5 to 20, and each kind shares one id
// whatever the axis: 5 and 19 both give 20604. The two speed codes 24 and 25 share an id as well.
// Code 3 depends on the entry, with 20602 for two axes and 20614 for three. Codes outside 1 to 28
// give 0.
TEST(PositionGuidance, EachColumnCodeHasItsGuidance) {
    const AxisEntry two = MakeGroupEntry(1, 2, 0x3);
    const AxisEntry three = MakeGroupEntry(2, 3, 0x70);
    const AxisEntry single = MakeIndependentEntry(4);
    struct Case {
        int code;
        AxisEntry word;
        UINT id;
    };
    const Case cases[] = {
        {1, single, 20600},  {2, single, 20601},  {3, two, 20602},    {3, three, 20614}, {4, two, 20603},
        {5, single, 20604},  {19, three, 20604},  {6, two, 20606},    {20, three, 20606}, {21, two, 20607},
        {22, single, 20608}, {23, single, 20609}, {24, single, 20610}, {25, two, 20610},  {26, two, 20611},
        {27, two, 20612},    {28, two, 20613},    {-1, two, 0},       {0, two, 0},        {29, two, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionGuidanceId(c.code, c.word), c.id) << "code " << c.code;
}

}  // namespace

namespace {

// The line a row's text gives when loaded cell by cell into the sheet's columns: the text ends at
// its first NUL, CR or LF, each TAB ends a cell, and every cell takes its column's form.
std::string LoadedLine(const CSheetModel& sheets, int sheet, const std::string& text) {
    // Going through c_str() ends the view at the first NUL, even if the string is longer.
    std::string_view line(text.c_str());
    // Without a CR or LF the search gives npos, and the minimum then keeps the whole line.
    line = line.substr(0, std::min(line.find_first_of("\r\n"), line.size()));
    std::vector<std::string> cells;
    // The loop body runs before any end is tested, so an empty text still yields one empty cell.
    // That is the case for lines that have no row.
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Cells beyond the last column are dropped. The comment is the last column, so
        // "left\tright" keeps "left" and loses "right". For the last cell tab is npos, and substr
        // cuts the length to what is left.
        if (int(cells.size()) < sheets.GetColumnCount(sheet))
            cells.push_back(CSheetModel::ConvertLineCell(*sheets.GetColumnProp(sheet, int(cells.size())),
                                                         line.substr(start, tab - start)));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i ? "\t" : "") + cells[i];
    return out + "\r\n";
}

// amount, speed and time are each spread over several fields of a row; name only appears in
// failure messages.
struct RowCase {
    const char* name;
    std::int64_t amount;
    std::int64_t speed;
    std::uint32_t time;
    std::string comment;
};

// The amounts include 15 nines and then a number of 16 digits, to either side of the 15 decimal
// digits that a double can always hold. The last comment is given with its length, 6 + 1 + 5 = 12,
// because a plain literal would end at the NUL.
const RowCase kRowCases[] = {
    {"zeros", 0, 0, 0, ""},
    {"small negative", -5, -1, 1, "note"},
    {"just exact", 999'999'999'999'999, 1, 65535, "x"},
    {"too long for a double", 1'000'000'000'000'001, -1'000'000'000'000'001, 0xFFFFFFFFu, "y"},
    {"extremes", INT64_MIN, INT64_MAX, 0x80000000u, "\xE6\x97\xA5 note"},
    {"comment with a TAB", 123456, 7, 100, "left\tright"},
    {"comment with a CR", 123456, 7, 100, "first\rsecond"},
    {"comment with a NUL", 123456, 7, 100, std::string("before\0after", 12)},
};

}  // namespace

TEST_F(SheetBuilderTest, EveryLineIsTheRowsTextLoadedIntoItsColumns) {
    AxisConfig config;
    // Mask 0x7 is axes 1 to 3 and 0x18 is axes 4 and 5. The two independent entries take indexes 5
    // and 6, which are axes 6 and 7.
    config.m_entries[0] = MakeGroupEntry(1, 3, 0x7);
    config.m_entries[1] = MakeGroupEntry(2, 2, 0x18);
    config.m_entries[2] = MakeIndependentEntry(5);
    config.m_entries[3] = MakeIndependentEntry(6);
    config.m_nCount = 4;
    // Axes 1, 4, 6 and 7 lead the tables: decimals 5/3, 4/3, 1/0 and none.
    SetUnit(params, 0, 0x200);
    SetUnit(params, 3, 0x201);
    SetUnit(params, 5, 0x100);
    // Four values for a column with three choices, so the comparison also covers a method that has
    // no choice text of its own.
    const std::uint8_t methods[] = {0, 1, 2, 7};
    // Fills the first rows, one for each case; the rows after them keep their defaults. The
    // remainders of i vary methods and flags from case to case.
    for (std::size_t i = 0; i < std::size(kRowCases); ++i) {
        const RowCase& c = kRowCases[i];
        CPosData& row = *rows[i];
        // All axes get the same values, so every sheet shows each case whichever axes it covers.
        for (int k = 0; k < kMaxAxes; ++k) {
            row.SetControlMethod(k, methods[i % 4]);
            row.SetInterpolation(k, i % 2 ? 0x10 : 0x77);
            row.SetAbsInc(k, std::int8_t(i % 2));
            row.SetAccelPattern(k, std::uint8_t(i % 2));
            row.SetMovement(k, c.amount);
            row.SetAuxPoint(k, -c.amount / 3);
            row.SetSpeed(k, c.speed);
            row.SetAccelTime(k, c.time);
            // Half the time here and the inverted time in the auxiliary code make these columns
            // differ from their neighbours, so a mix-up of columns would show. A time of 65535
            // gives 32767 here.
            row.SetDecelTime(k, c.time / 2);
            row.SetDwellTime(k, c.time);
            row.SetAuxCode(k, ~c.time);
            row.SetComment(k, c.comment);
        }
    }
    rows.resize(kPosRowCount - 3);  // the last lines have no row
    ASSERT_EQ(Build(config), 4);
    for (int sheet = 0; sheet < 4; ++sheet) {
        const AxisEntry word = sheets.GetSheetData(sheet);
        // The expected text takes its decimals from the first axis of the entry, the same rule
        // that the sheet's columns follow.
        const RowDecimals decimals = RowDecimalsOf(params.GetUnitCode(EntryFirstAxis(word)));
        for (int line = 0; line < kPosRowCount; ++line) {
            const std::string text = line < int(rows.size()) ? FormatRow(word, *rows[line], decimals) : "";
            const char* name = line < int(std::size(kRowCases)) ? kRowCases[line].name : "default";
            // Fatal, so that one broken rule gives one message with sheet, line and case instead
            // of up to 2400.
            ASSERT_EQ(sheets.GetTabbedString(sheet, line), LoadedLine(sheets, sheet, text))
                << "sheet " << sheet << " line " << line << " (" << name << ")";
        }
    }
}
