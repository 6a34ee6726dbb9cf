/*
 * Checks the sheet model, which holds sheets, columns and lines, each line being one string with
 * tabs between cells and CR LF at its end. Text enters a cell in two ways: SetCellText converts it
 * to the column's type and refuses what does not fit, while SetLineText converts a whole line and
 * substitutes a default or zero instead of refusing. The fixture gives one sheet with a choice, a
 * numeric and a text column and one line, and the cell cases run against it as a table. The last
 * test covers the text helpers for splitting and cutting.
 */
#include <gtest/gtest.h>

#include <string>

#include "velgrid/SheetModel.h"
#include "platform/Utf8Text.h"

namespace {

// One sheet with a combo, a numeric and a text column, and one line.
class SheetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The indexes are asserted because the tests address these columns by number; a fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_EQ(m.InsertSheet(0, "1Axis"), 0);
        ASSERT_EQ(m.InsertColumn(0, 0, "Pattern", 0), 0);
        m.AddColumnString(0, 0, "C: Continuation");
        m.AddColumnString(0, 0, "E: End");
        m.AddColumnString(0, 0, "P: Pass");
        m.SetColumnDefaultString(0, 0, "E: End");
        ASSERT_EQ(m.InsertColumn(0, 1, "Amount", 1), 1);
        ASSERT_EQ(m.InsertColumn(0, 2, "Comment", 0), 2);
        ASSERT_EQ(m.InsertLine(0, 0, "E: End\t0\tx\r\n"), 0);
    }
    // Sets the digit and decimal limits of the numeric column. No text length is given, hence -1.
    void Numeric(int digits, int decimals) { m.SetColumnEditMode(0, 1, 1, -1, BYTE(digits), BYTE(decimals)); }
    std::string Cell(int column) const { return m.GetCellText(0, 0, column); }

    CSheetModel m;
};

TEST(SheetModelSheets, InsertAndDeleteFollowTheirIndexRules) {
    CSheetModel m;
    EXPECT_EQ(m.InsertSheet(-1, "x"), -1);
    // An index equal to the count appends and a smaller one inserts before that sheet, so "c"
    // pushes "a" to 1. Negative indexes and those beyond the count are refused with -1.
    EXPECT_EQ(m.InsertSheet(0, "a"), 0);
    EXPECT_EQ(m.InsertSheet(1, "b"), 1);
    EXPECT_EQ(m.InsertSheet(0, "c"), 0);
    EXPECT_EQ(m.InsertSheet(5, "d"), -1);
    ASSERT_EQ(m.GetSheetCount(), 3);
    EXPECT_EQ(m.GetSheetName(0), "c");
    EXPECT_EQ(m.GetSheetName(1), "a");
    EXPECT_EQ(m.GetSheetName(7), "");
    EXPECT_EQ(m.GetSheetData(7), DWORD(-1));
    EXPECT_EQ(m.SetSheetData(7, 1), 0);
    EXPECT_EQ(m.DeleteSheet(3), 0);
    EXPECT_EQ(m.DeleteSheet(0), 1);
    EXPECT_EQ(m.GetSheetName(0), "a");
    // A sheet starts with an empty selection, the cursor at the origin and a data word of 0.
    const CSheetObj* s = m.GetSheet(0);
    EXPECT_EQ(s->m_rcSel, CRect());
    EXPECT_EQ(s->m_ptCursor, CPoint());
    EXPECT_EQ(s->m_dwData, 0u);
}

TEST_F(SheetModelTest, LinesInsertBeforeOrAppendAndRejectBadIndexes) {
    EXPECT_EQ(m.InsertLine(0, 1, "a\r\n"), 1);
    EXPECT_EQ(m.InsertLine(0, 0, "b\r\n"), 0);
    EXPECT_EQ(m.InsertLine(0, 4, "c\r\n"), -1);
    EXPECT_EQ(m.InsertLine(1, 0, "c\r\n"), -1);
    EXPECT_EQ(m.GetLineCount(0), 3);
    // The sheet object keeps its own line count, which has to stay in step with the model's on
    // insert and delete.
    EXPECT_EQ(m.GetSheet(0)->m_nLineCount, 3);
    EXPECT_EQ(m.GetTabbedString(0, 0), "b\r\n");
    EXPECT_EQ(m.GetTabbedString(0, 9), "");
    EXPECT_EQ(m.GetLineData(0, 9), DWORD(-1));
    EXPECT_EQ(m.DeleteLine(0, 0), 1);
    EXPECT_EQ(m.GetSheet(0)->m_nLineCount, 2);
    EXPECT_EQ(m.DeleteLine(0, 2), 0);
}

TEST_F(SheetModelTest, ColumnsRenumberAndEditModeRespectsChoices) {
    EXPECT_EQ(m.InsertColumn(0, 5, "x", 0), -1);
    EXPECT_EQ(m.InsertColumn(0, 0, "first", 0), 0);
    // Each column stores its own position, so inserting or deleting one must renumber those behind
    // it.
    for (int i = 0; i < m.GetColumnCount(0); ++i)
        EXPECT_EQ(m.GetColumnProp(0, i)->m_nIndex, i);
    EXPECT_EQ(m.DeleteColumn(0, 0), 1);
    EXPECT_EQ(m.GetColumnProp(0, 2)->m_nIndex, 2);
    EXPECT_EQ(m.GetColumnData(0, 9), -1);

    m.SetColumnEditMode(0, 0, 1, 40, 3, 2);  // has choices: stays non-numeric, takes the length
    EXPECT_EQ(m.GetColumnProp(0, 0)->m_bNumeric, 0);
    EXPECT_EQ(m.GetColumnProp(0, 0)->m_nMaxLength, 40);
    // The digit limit keeps its earlier 7; the 3 passed in is not taken, because a column with
    // choices is never numeric.
    EXPECT_EQ(m.GetColumnProp(0, 0)->m_nDigits, 7);
    m.SetColumnEditMode(0, 1, 1, 40, 10, 3);
    // The reverse case: a numeric column ignores the text length of 40 and is limited by digits
    // instead.
    EXPECT_EQ(m.GetColumnProp(0, 1)->m_nMaxLength, -1);
    EXPECT_EQ(m.GetColumnProp(0, 1)->m_nDecimals, 3);
}

TEST_F(SheetModelTest, ChoiceListOperations) {
    EXPECT_EQ(m.InsertColumnString(0, 0, 0, "A: Abs"), 1);
    EXPECT_EQ(m.InsertColumnString(0, 0, 10, "Z: Last"), 0);
    EXPECT_EQ(m.InsertColumnString(0, 0, -1, "no"), 0);
    // Three strings from SetUp, "A: Abs" and one more make five, so a result of 0 from an insert
    // does not prove that the list is unchanged.
    EXPECT_EQ(m.GetColumnProp(0, 0)->m_comboStrings.size(), 5u);
    // The result counts from the start index, not from the top of the list: "E: End" is at
    // position 2, so a search from 1 gives 1. The comparison is exact in case.
    EXPECT_EQ(m.FindColumnString(0, 0, 0, "E: End"), 2);
    EXPECT_EQ(m.FindColumnString(0, 0, 1, "E: End"), 1);
    EXPECT_EQ(m.FindColumnString(0, 0, 0, "e: end"), -1);
    EXPECT_EQ(m.FindColumnString(0, 0, 9, "E: End"), -1);
    // Returns how many strings remain, so an index out of range gives the unchanged 5. -1 is kept
    // for a missing column.
    EXPECT_EQ(m.DeleteColumnString(0, 0, 99), 5);
    EXPECT_EQ(m.DeleteColumnString(0, 0, 0), 4);
    EXPECT_EQ(m.DeleteColumnString(0, 7, 0), -1);
    EXPECT_EQ(m.AddColumnString(0, 7, "x"), -1);
}

// One row of the table: the text to enter, the expected return value and the cell afterwards. The
// name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
struct CellCase {
    const char* name;
    int column;
    int digits;
    int decimals;
    const char* text;
    BOOL result;
    const char* stored;  // the cell afterwards
};

class SetCellTextCases : public SheetModelTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(SetCellTextCases, ConvertsOrRefuses) {
    const CellCase& c = GetParam();
    Numeric(c.digits, c.decimals);
    bool changed = false;
    EXPECT_EQ(m.SetCellText(0, 0, c.column, c.text, &changed), c.result);
    EXPECT_EQ(Cell(c.column), c.stored);
    // A change is reported only if the text was accepted and differs from the fixture's line.
    // Entering "e" over "E: End" returns 1 but changes nothing.
    EXPECT_EQ(changed, c.result && std::string(c.stored) != (c.column == 0 ? "E: End" : c.column == 1 ? "0" : "x"));
}

// Choices match on the first byte, upper-cased. The minus sign does not count as a digit, so
// -1234567890 fits a limit of 10. Decimals give way before integer digits do: 123456789.25 has
// nine integer digits, which leaves room for one decimal out of three, and 1234567890.5 keeps
// none. An integer part over the limit is refused. So is a 20-digit integer under a limit of 30,
// since it exceeds 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, SetCellTextCases,
    ::testing::Values(
        CellCase{"ComboByFirstLetter", 0, 7, 0, "p", 1, "P: Pass"},
        CellCase{"ComboUpperFirstByte", 0, 7, 0, "continue", 1, "C: Continuation"},
        CellCase{"ComboNoMatch", 0, 7, 0, "X", 0, "E: End"},
        CellCase{"ComboEmpty", 0, 7, 0, "", 0, "E: End"},
        CellCase{"ComboSame", 0, 7, 0, "e", 1, "E: End"},
        CellCase{"IntTenDigits", 1, 10, 0, "1234567890", 1, "1234567890"},
        CellCase{"IntTooManyDigitsRefused", 1, 10, 0, "12345678901", 0, "0"},
        CellCase{"IntNegative", 1, 10, 0, "-5", 1, "-5"},
        CellCase{"IntNegativeTenDigits", 1, 10, 0, "-1234567890", 1, "-1234567890"},
        CellCase{"IntTrailingIgnored", 1, 10, 0, "42abc", 1, "42"},
        CellCase{"IntLetters", 1, 10, 0, "abc", 0, "0"},
        CellCase{"IntLoneMinus", 1, 10, 0, "-", 0, "0"},
        CellCase{"IntMinusLetter", 1, 10, 0, "-a", 0, "0"},
        CellCase{"IntOverflowRefused", 1, 30, 0, "99999999999999999999", 0, "0"},
        CellCase{"DecPads", 1, 10, 3, "1.5", 1, "1.500"},
        CellCase{"DecRounds", 1, 10, 3, "12.34567", 1, "12.346"},
        CellCase{"DecDropsDecimalsFirst", 1, 10, 1, "1234567890.5", 1, "1234567890"},
        CellCase{"DecKeepsSomeDecimals", 1, 10, 3, "123456789.25", 1, "123456789.2"},
        CellCase{"DecIntegerTooLong", 1, 10, 1, "12345678901.5", 0, "0"},
        CellCase{"DecNegative", 1, 10, 3, "-2.5", 1, "-2.500"},
        CellCase{"DecHuge", 1, 10, 3, "1e999", 0, "0"},
        CellCase{"TextKept", 2, 7, 0, "hello", 1, "hello"},
        CellCase{"TextStopsAtTab", 2, 7, 0, "a\tb", 1, "a"},
        CellCase{"TextSame", 2, 7, 0, "x", 1, "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetModelTest, SetCellTextFailsOnNullTextAndMissingOrEmptyLine) {
    EXPECT_EQ(m.SetCellText(0, 0, 2, nullptr), 0);
    EXPECT_EQ(m.SetCellText(0, 3, 2, "a"), 0);
    // A line with no text at all takes no cell text, unlike a line that is merely short, which the
    // next test pads.
    ASSERT_EQ(m.InsertLine(0, 1, ""), 1);
    EXPECT_EQ(m.SetCellText(0, 1, 2, "a"), 0);
}

TEST_F(SheetModelTest, SetCellTextKeepsOtherCellsAndPadsShortLines) {
    ASSERT_EQ(m.SetTabbedString(0, 0, "E: End\r\n"), 1);
    EXPECT_EQ(m.SetCellText(0, 0, 2, "note"), 1);
    // The line had one cell. Writing column 2 creates the missing column 1 as an empty cell, hence
    // the two tabs, and the line end is kept.
    EXPECT_EQ(m.GetTabbedString(0, 0), "E: End\t\tnote\r\n");
    EXPECT_EQ(m.SetCellText(0, 0, 0, "c"), 1);
    EXPECT_EQ(m.GetTabbedString(0, 0), "C: Continuation\t\tnote\r\n");
}

TEST_F(SheetModelTest, MaxLengthCutsInSetCellTextOnlyAndNeverSplitsACharacter) {
    m.SetColumnEditMode(0, 2, 0, 100, 0, 0);
    const std::string long120(120, 'a');
    EXPECT_EQ(m.SetCellText(0, 0, 2, long120.c_str()), 1);
    EXPECT_EQ(Cell(2).size(), 100u);
    // The length limit belongs to single-cell entry; a whole line keeps all 120 bytes.
    m.SetLineText(0, 0, ("E\t0\t" + long120).c_str());
    EXPECT_EQ(Cell(2).size(), 120u);
    // A 4-byte limit would end inside the two-byte "é", so the cut falls before it.
    m.SetColumnEditMode(0, 2, 0, 4, 0, 0);
    EXPECT_EQ(m.SetCellText(0, 0, 2, "aaa\xC3\xA9\xC3\xA9"), 1);
    EXPECT_EQ(Cell(2), "aaa");
}

TEST_F(SheetModelTest, SetLineTextConvertsEveryCellWithoutLimits) {
    Numeric(3, 2);
    // No choice starts with X, so the column's default "E: End" is used. The number keeps its five
    // integer digits despite the limit of 3 and is only rounded to two decimals. The fourth cell
    // has no column and is dropped, and the missing line end is added.
    m.SetLineText(0, 0, "x\t12345.678\tfree text\textra");
    EXPECT_EQ(m.GetTabbedString(0, 0), "E: End\t12345.68\tfree text\r\n");
    Numeric(3, 0);
    m.SetLineText(0, 0, "p\t-77777\r\n");
    EXPECT_EQ(m.GetTabbedString(0, 0), "P: Pass\t-77777\r\n");
    // Text that is no number becomes 0 here, where SetCellText would refuse it.
    m.SetLineText(0, 0, "c\tjunk\t");
    EXPECT_EQ(m.GetTabbedString(0, 0), "C: Continuation\t0\t\r\n");
    m.SetLineText(0, 0, "c\t99999999999999999999\t");  // kept, never wrapped
    EXPECT_EQ(Cell(1), "99999999999999999999");
}

TEST_F(SheetModelTest, SetLineTextSameColumnsCopyTheFirstOnesText) {
    // Columns 0 and 2 share one text: column 2 gets the converted "P: Pass" of the first listed
    // column, and its own "ignored" is lost.
    const int same[] = {0, 2};
    m.SetLineText(0, 0, "p\t5\tignored", same, 2);
    EXPECT_EQ(m.GetTabbedString(0, 0), "P: Pass\t5\tP: Pass\r\n");
}

TEST(LineTextTest, SplitAndCut) {
    // A trailing tab opens one more, empty cell, and an empty string still has one cell. Splitting
    // ends at the first line end, so "b" and "c" are not seen.
    EXPECT_EQ(LineText::Split("a\tb\t\r\n").size(), 3u);
    EXPECT_EQ(LineText::Split("").size(), 1u);
    EXPECT_EQ(LineText::Split("a\r\nb\tc").size(), 1u);
    // Two characters of three bytes each: a limit of 5 would cut the second in half, so just the
    // first is kept.
    EXPECT_EQ(Utf8Prefix("\xE3\x81\x82\xE3\x81\x84", 5), "\xE3\x81\x82");
}

}  // namespace
