// The row table of the operation panels: where cells lie, which point hits which button, the order
// of the keyboard's walk, and how each kind of button press ends, lost presses included.
#include <gtest/gtest.h>

#include "online/PanelPress.h"
#include "online/PanelRows.h"

namespace {

constexpr BYTE kStart = 0x21;
constexpr BYTE kJogPlus = 0x31;

// Rows count from 1: header 1, value 2, push button 3, hold button 4. The tests rely on these
// numbers, and on rows 18 high starting at y 20.
struct PanelRowsTest : ::testing::Test {
    CPanelRows rows;
    PanelRowsTest() {
        rows.Add(kPanelRowHeader, 0);
        rows.Add(kPanelRowValue, 0);
        rows.Add(kPanelRowPushButton, kStart, 0x0F);
        rows.Add(kPanelRowHoldButton, kJogPlus, 0x0D);
        // Caption static at (10, 20), 18 high; caption column 100 wide, axis columns 60.
        rows.SetGeometry(QRect(10, 20, 80, 18), 100, 60);
    }
    // A point well inside a cell.
    QPoint Inside(int row, int column) const { return rows.CellRect(row, column).center(); }
};

TEST_F(PanelRowsTest, RowsKeepKindActionAndFlagsUpToTwentyFour) {
    EXPECT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows.Kind(3), kPanelRowPushButton);
    EXPECT_EQ(rows.Action(4), kJogPlus);
    EXPECT_EQ(rows.Flags(4), 0x0D);
    EXPECT_EQ(rows.Kind(5), 0);
    while (rows.Count() < CPanelRows::kMaxRows)
        ASSERT_TRUE(rows.Add(kPanelRowValue, 0));
    EXPECT_FALSE(rows.Add(kPanelRowValue, 0));
}

TEST_F(PanelRowsTest, CellsFollowTheCaptionColumnRowByRow) {
    // Column -1 stands for the caption column. Axis column 2 begins at 10 + 100 + 2 * 60 = 230,
    // and row 3 at 20 + 2 * 18 = 56.
    EXPECT_EQ(rows.CellRect(1, -1), QRect(10, 20, 100, 18));
    EXPECT_EQ(rows.CellRect(1, 0), QRect(110, 20, 60, 18));
    EXPECT_EQ(rows.CellRect(3, 2), QRect(230, 56, 60, 18));
    EXPECT_EQ(rows.TableRect(), QRect(10, 20, 340, 72));
}

struct HitCase {
    const char* name;
    QPoint point;
    int visibleColumns;
    std::optional<PanelCell> expected;
};

// GoogleTest finds this by the parameter's type and prints the case name in place of raw bytes, so
// it must stay in the same namespace as the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class PanelHitTest : public PanelRowsTest, public ::testing::WithParamInterface<HitCase> {};

// The cell's outer strip does not count: in column 0, which starts at x 110, a click at 111 misses
// and one at 112 hits. A point can also lie in a button row and miss because its column, 2 at x
// 260, is not among the two shown.
TEST_P(PanelHitTest, OnlyTheInnerPartOfAShownButtonCellIsHit) {
    EXPECT_EQ(rows.ButtonAt(GetParam().point, GetParam().visibleColumns), GetParam().expected);
}

// Row 3 spans y 56..73, column 0 x 110..169, column 1 x 170..229.
INSTANTIATE_TEST_SUITE_P(, PanelHitTest,
                         ::testing::Values(HitCase{"Inside", {140, 64}, 4, PanelCell{0, 3}},
                                           HitCase{"HoldRow", {200, 80}, 4, PanelCell{1, 4}},
                                           HitCase{"LeftBorderStrip", {111, 64}, 4, std::nullopt},
                                           HitCase{"FirstInnerLeft", {112, 64}, 4, PanelCell{0, 3}},
                                           HitCase{"TopBorder", {140, 56}, 4, std::nullopt},
                                           HitCase{"RightBorder", {169, 64}, 4, std::nullopt},
                                           HitCase{"ValueRow", {140, 40}, 4, std::nullopt},
                                           HitCase{"CaptionColumn", {50, 64}, 4, std::nullopt},
                                           HitCase{"ColumnWithoutAxis", {260, 64}, 2, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelRowsTest, TheKeyboardWalksTheShownButtonsRowByRowAndStopsAtTheEnds) {
    // With no current cell the walk starts at the first button going forward and, further down, at
    // the last going back. Cells are written column first, so {1, 3} is the second axis column of
    // row 3.
    std::optional<PanelCell> at = rows.NextButton(std::nullopt, 2, true);
    std::vector<PanelCell> walk;
    // There is no wrap-around: after the last button the result is empty, which is what ends this
    // loop.
    for (; at; at = rows.NextButton(at, 2, true))
        walk.push_back(*at);
    EXPECT_EQ(walk, (std::vector<PanelCell>{{0, 3}, {1, 3}, {0, 4}, {1, 4}}));
    EXPECT_EQ(rows.NextButton(PanelCell{0, 3}, 2, false), std::nullopt);
    EXPECT_EQ(rows.NextButton(std::nullopt, 2, false), (PanelCell{1, 4}));
}

struct PressCase {
    const char* name;
    int row;
    bool releaseInside;
    bool lost;
    bool expectRelease;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PanelPressEndTest : public PanelRowsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PanelPressEndTest, APushButtonActsOnlyInsideAHoldButtonIsAlwaysReleased) {
    const PressCase& c = GetParam();
    CPanelPress press(rows);
    ASSERT_EQ(press.Press(Inside(c.row, 1), 4), (PanelCell{1, c.row}));
    EXPECT_EQ(press.Press(Inside(c.row, 0), 4), std::nullopt);  // one press at a time
    // Column 3 of the same row is a button cell too, with the same action, so being outside is a
    // matter of the pressed cell and not of having left the buttons.
    const QPoint up = c.releaseInside ? Inside(c.row, 1) : Inside(c.row, 3);
    const std::optional<PanelPressEnd> end = c.lost ? press.Lose() : press.Release(up);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->cell, (PanelCell{1, c.row}));
    EXPECT_EQ(end->action, rows.Action(c.row));
    // A push button asks for its action only when let go over its own cell. A hold button reports
    // its release in all three endings, since a missed one would leave its action running.
    EXPECT_EQ(end->release, c.expectRelease);
    EXPECT_FALSE(press.Held());
    // The press has ended once, so a later release or loss reports nothing and cannot act twice.
    EXPECT_EQ(press.Release(up), std::nullopt);
    EXPECT_EQ(press.Lose(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(, PanelPressEndTest,
                         ::testing::Values(PressCase{"PushInside", 3, true, false, true},
                                           PressCase{"PushOutside", 3, false, false, false},
                                           PressCase{"PushLost", 3, false, true, false},
                                           PressCase{"HoldInside", 4, true, false, true},
                                           PressCase{"HoldOutside", 4, false, false, true},
                                           PressCase{"HoldLost", 4, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelRowsTest, TheKeyboardPressesOnlyButtonCells) {
    CPanelPress press(rows);
    EXPECT_EQ(press.PressCell({0, 2}), std::nullopt);
    EXPECT_EQ(press.PressCell({2, 4}), (PanelCell{2, 4}));
    EXPECT_TRUE(press.Lose()->release);
}

}  // namespace
