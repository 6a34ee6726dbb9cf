// The cell grid on its own: geometry from the corner, scroll bars, keys, wheel, column dragging,
// typed characters and the commit protocol, through a small subclass.
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "editors/ui/CellGrid.h"
#include "editors/ui/CellGridEditors.h"

namespace {

// Gives the tests control over both ends of an edit: types decides which editor a column gets, and
// refuse makes a commit fail. Accepted texts pile up in committed, in the order of the commits.
class TestGrid : public CCellGrid {
public:
    std::vector<int> types;  // editor type per column
    bool refuse = false;
    std::vector<QString> committed;

    int EndEdit(int key, bool abandon, int mode) override {
        if (IsEditing() && !abandon && key != kKeyEscape) {
            // A refusal returns before the base class is called, so the editor stays open with its
            // text. Abandoned edits and Escape skip this whole block and can therefore not be
            // refused or recorded.
            if (refuse)
                return -1;
            if (auto* edit = qobject_cast<QLineEdit*>(Editor()))
                committed.push_back(edit->text());
        }
        return CCellGrid::EndEdit(key, abandon, mode);
    }

protected:
    int GetEditType(int column, int) const override {
        // A column beyond the end of types is read-only. The cast also turns a negative column
        // into a huge number, which ends up as EditNone too.
        return std::size_t(column) < types.size() ? types[std::size_t(column)] : EditNone;
    }
    bool PrepareEditor(QWidget* editor, int, int) override {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // The fixed text lets a test tell an editor opened by F2, which shows 123, from one
            // opened by typing, where the typed character has replaced it.
            edit->setText(QStringLiteral("123"));
            edit->selectAll();
        }
        return true;
    }
};

class CellGridTest : public ::testing::Test {
protected:
    // Corner 100 × 21: rows are 20 pixels; the body shows 5 rows of 60-pixel columns.
    void SetUp() override {
        grid.SetCornerSize(QSize(100, 21));
        grid.AttachVScroll(vbar);
        grid.AttachHScroll(hbar);
        const int body = 5 * 20;
        // The sum leaves room for exactly three 60-pixel columns and five 20-pixel rows beside the
        // corner and the bars. The page sizes, scroll limits and bar states expected below all
        // depend on it.
        grid.setFixedSize(2 * 2 + 2 + 100 + 3 * 60 + vbar->sizeHint().width(), 2 * 2 + 2 + 21 + body + hbar->sizeHint().height());
        grid.SetColumns(3, nullptr);
        grid.SetRowCount(30);
        grid.types = {CCellGrid::EditSigned, CCellGrid::EditDigits, CCellGrid::EditText};
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }

    QPoint CellCentre(int column, int row) const { return grid.CellRect(column, row).center(); }
    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(grid.Editor()); }

    TestGrid grid;
    QScrollBar* vbar = new QScrollBar;
    QScrollBar* hbar = new QScrollBar;
};

// QRect::right() and bottom() name the last pixel inside a rectangle, so + 1 means that two areas
// touch without a gap. For cell (1, 2) the offsets are 60 + 1 = 61 and 2 * 20 + 1 = 41, and the
// size is 60 - 2 = 58 by 20 - 2 = 18.
TEST_F(CellGridTest, CornerGivesHeaderSizesAndRowHeight) {
    const QRect corner = grid.CornerRect();
    EXPECT_EQ(grid.BodyRect().left(), corner.right() + 1);
    EXPECT_EQ(grid.BodyRect().top(), corner.bottom() + 1);
    EXPECT_EQ(grid.RowHeight(), 20);
    EXPECT_EQ(grid.RowsPerPage(false), 5);
    EXPECT_EQ(grid.ColumnsPerPage(false), 3);
    // Cell (1, 2): one column and two rows in, shrunk by a pixel.
    EXPECT_EQ(grid.CellRect(1, 2), QRect(grid.BodyRect().left() + 61, grid.BodyRect().top() + 41, 58, 18));
    // The scroll bars sit inside the grid area, right and bottom.
    EXPECT_EQ(vbar->geometry().left(), grid.BodyRect().right() + 1);
    EXPECT_EQ(hbar->geometry().top(), grid.BodyRect().bottom() + 1);
}

// Of the widths, 30 is too narrow and becomes 50, 80 stands, and the third column has no width
// given and gets 50. A negative default is ignored, so the earlier 50 stays.
TEST_F(CellGridTest, NarrowOrMissingWidthsTakeTheDefault) {
    const std::vector<std::uint16_t> widths{30, 80};
    grid.SetDefaultColumnWidth(50);
    grid.SetColumns(3, &widths);
    EXPECT_EQ(grid.GetColumnWidth(0), 50);
    EXPECT_EQ(grid.GetColumnWidth(1), 80);
    EXPECT_EQ(grid.GetColumnWidth(2), 50);
    grid.SetDefaultColumnWidth(-5);
    EXPECT_EQ(grid.DefaultColumnWidth(), 50);
}

// Thirty rows exceed the page of five, while 3 * 60 = 180 pixels of columns just fit. Widening
// column 0 to 120 makes 240 pixels, and the horizontal bar comes on.
TEST_F(CellGridTest, BarsAreEnabledOnlyWhenThereIsSomethingToScroll) {
    EXPECT_TRUE(vbar->isEnabled());
    EXPECT_FALSE(hbar->isEnabled());
    grid.SetRowCount(1);
    EXPECT_FALSE(vbar->isEnabled());
    grid.SetColumnWidth(0, 120);
    EXPECT_TRUE(hbar->isEnabled());
}

// The cases form one walk, each starting where the last ended. A page key moves four rows, one
// less than the five visible: 1 + 4 = 5 going down and 29 - 4 = 25 going up. Right in the last
// column stays put.
TEST_F(CellGridTest, KeysMoveTheCursorAndScrollItIntoView) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int column, row;
    };
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, 0, 1},    {Qt::Key_Right, Qt::NoModifier, 1, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 1, 5}, {Qt::Key_End, Qt::ControlModifier, 2, 29},
        {Qt::Key_Right, Qt::NoModifier, 2, 29},  {Qt::Key_PageUp, Qt::NoModifier, 2, 25},
        {Qt::Key_Home, Qt::NoModifier, 0, 25},   {Qt::Key_Up, Qt::ControlModifier, 0, 0},
    };
    for (const Case& c : cases) {
        QTest::keyClick(&grid, c.key, c.mods);
        EXPECT_EQ(grid.CurrentColumn(), c.column) << c.key;
        EXPECT_EQ(grid.CurrentRow(), c.row) << c.key;
        // CellRect is empty for a cell out of view, so this checks that the grid has scrolled
        // along with the cursor.
        EXPECT_FALSE(grid.CellRect(c.column, c.row).isEmpty()) << c.key;
    }
    EXPECT_EQ(grid.TopRow(), 0);
}

// Taking four rows off the height leaves one. A page step of one row less than the page is then
// zero, so the cursor stays.
TEST_F(CellGridTest, PageKeysDoNothingWithAPageOfOneRow) {
    grid.setFixedHeight(grid.height() - 4 * 20);
    ASSERT_EQ(grid.RowsPerPage(false), 1);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    EXPECT_EQ(grid.CurrentRow(), 0);
}

// SetOwner itself reports the current cell, which is the first of the three signals; the Right and
// Left keys add the other two. Entry 1 of the spy is thus the move to column 1, row 0.
TEST_F(CellGridTest, OwnerHearsOfEveryMoveAndOnceWhenSet) {
    QSignalSpy spy(&grid, &CCellGrid::currentCellChanged);
    grid.SetOwner(this->vbar);
    ASSERT_EQ(spy.count(), 1);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Left);
    QTest::keyClick(&grid, Qt::Key_Left);  // already at the first column: no move, no report
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
    EXPECT_EQ(spy.at(1).at(1).toInt(), 0);
}

// Full notches of 120 scroll one row each, so -240 gives 2 and -1200 gives 10, whereas the finer
// step -40 gives 3. A positive delta scrolls up and stops at row 0.
TEST_F(CellGridTest, WheelScrollsByNotchesOrFinerSteps) {
    struct Case {
        int delta;
        int top;
    };
    for (const Case& c : {Case{-40, 3}, Case{-240, 2}, Case{-120, 1}, Case{120, 0}, Case{-1200, 10}}) {
        // Every case starts from the top, otherwise the offsets would add up.
        grid.SetTopRow(0);
        QWheelEvent wheel(CellCentre(0, 0), grid.mapToGlobal(CellCentre(0, 0)), QPoint(), QPoint(0, c.delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&grid, &wheel);
        EXPECT_EQ(grid.TopRow(), c.top) << c.delta;
        EXPECT_EQ(vbar->value(), c.top) << c.delta;
    }
}

// A page step on the bar moves all five visible rows, unlike the page keys. The value 100 is cut
// to 30 - 5 = 25, so the last page has no blank rows.
TEST_F(CellGridTest, VerticalBarScrollsTheRows) {
    vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid.TopRow(), 5);
    vbar->setValue(100);
    EXPECT_EQ(grid.TopRow(), 25);  // the last full page
}

// Widths follow the distance from the press point: 60 + 50 = 110, while 60 - 100 would be negative
// and stops at kMinColumnWidth.
TEST_F(CellGridTest, DraggingABorderResizesAndBackToFirstColumnWhenAllFit) {
    const int border = grid.ColumnBorderX(0);
    const int y = grid.CornerRect().center().y();
    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(border, y));
    QTest::mouseMove(&grid, QPoint(border + 50, y));
    EXPECT_EQ(grid.GetColumnWidth(0), 110);
    EXPECT_TRUE(hbar->isEnabled());
    QTest::mouseMove(&grid, QPoint(border - 100, y));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(border - 100, y));
    EXPECT_EQ(grid.GetColumnWidth(0), CCellGrid::kMinColumnWidth);

    // With column 0 at its minimum the columns fit again, yet the view is moved to column 1 here.
    // A press and release on a border, without any movement, is enough to bring it back to column
    // 0.
    grid.SetLeftColumn(1);
    const int second = grid.ColumnBorderX(1);
    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(second, y));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(second, y));
    EXPECT_FALSE(hbar->isEnabled());
    EXPECT_EQ(grid.LeftColumn(), 0);

    QTest::mouseDClick(&grid, Qt::LeftButton, {}, QPoint(grid.ColumnBorderX(0), y));
    EXPECT_EQ(grid.GetColumnWidth(0), grid.DefaultColumnWidth());
}

// The filter sees one character and the type, not the text around it. EditNone takes nothing,
// while a type number it does not know, such as 42, takes everything, as EditText does.
TEST_F(CellGridTest, CharacterFilterByEditorType) {
    struct Case {
        int type;
        const char* accepted;
        const char* refused;
    };
    const Case cases[] = {
        {CCellGrid::EditSigned, "0123456789-", ".aA+ "},
        {CCellGrid::EditSignedDecimal, "09-.", "e+,"},
        {CCellGrid::EditDigits, "0123456789", "-.a"},
        {CCellGrid::EditUnsignedDecimal, "09.", "-a"},
        {CCellGrid::EditHex, "09afAF", "gG-."},
        {CCellGrid::EditText, "a-. #", ""},
        {CCellGrid::EditList, "a1", ""},
        {CCellGrid::EditNone, "", "a1"},
        {42, "a1-", ""},
    };
    for (const Case& c : cases) {
        for (const char* p = c.accepted; *p; ++p)
            EXPECT_TRUE(IsCharAllowed(QChar(*p), c.type)) << c.type << " " << *p;
        for (const char* p = c.refused; *p; ++p)
            EXPECT_FALSE(IsCharAllowed(QChar(*p), c.type)) << c.type << " " << *p;
    }
}

TEST_F(CellGridTest, ARefusedCharacterBeepsAndOpensNothing) {
    QSignalSpy beeps(&grid, &CCellGrid::beeped);
    grid.MoveCursor(1, 0, true);  // type 3, digits only
    QTest::keyClick(&grid, '.');
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_FALSE(grid.IsEditing());
}

// Column 0 is EditSigned, which makes the editor right-aligned. The minus sign is taken even after
// the 7, because the filter does not look at the position.
TEST_F(CellGridTest, TypedCharacterReplacesThePreparedText) {
    QTest::keyClick(&grid, '7');
    ASSERT_TRUE(grid.IsEditing());
    ASSERT_TRUE(Edit());
    EXPECT_EQ(Edit()->text(), QStringLiteral("7"));
    EXPECT_EQ(Edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // While editing, a character the type does not take is dropped.
    QTest::keyClick(Edit(), 'x');
    QTest::keyClick(Edit(), '-');
    EXPECT_EQ(Edit()->text(), QStringLiteral("7-"));
}

// The 9 is typed in column 1 and then cancelled, so committed still holds two texts, 123 and 5,
// and the cursor does not move.
TEST_F(CellGridTest, EnterCommitsAndMovesDownCtrlEnterRightEscapeCancels) {
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(Edit()->text(), QStringLiteral("123"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.committed, std::vector<QString>{QStringLiteral("123")});
    EXPECT_EQ(grid.CurrentRow(), 1);

    QTest::keyClick(&grid, '5');
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(grid.CurrentColumn(), 1);
    EXPECT_EQ(grid.CurrentRow(), 1);

    QTest::keyClick(&grid, '9');
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.committed.size(), 2u);
    EXPECT_EQ(grid.CurrentColumn(), 1);
}

// Click, scroll bar, MoveCursor and Return all have to end the edit first, so the -1 from EndEdit
// stops each of them. Once refuse is off, the same click commits and goes through.
TEST_F(CellGridTest, RefusedCommitStopsTheClickTheScrollAndTheMove) {
    QTest::keyClick(&grid, '4');
    ASSERT_TRUE(grid.IsEditing());
    grid.refuse = true;
    QTest::mouseClick(&grid, Qt::LeftButton, {}, CellCentre(2, 3));
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.CurrentColumn(), 0);
    EXPECT_EQ(grid.CurrentRow(), 0);

    vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid.TopRow(), 0);
    // The bar has already moved by the time the commit is refused, so it must be set back or it
    // would disagree with the top row.
    EXPECT_EQ(vbar->value(), 0);
    EXPECT_FALSE(grid.MoveCursor(0, 1, true));
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.CurrentRow(), 0);

    grid.refuse = false;
    QTest::mouseClick(&grid, Qt::LeftButton, {}, CellCentre(2, 3));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.CurrentColumn(), 2);
    EXPECT_EQ(grid.CurrentRow(), 3);
}

TEST_F(CellGridTest, DoubleClickInTheBodyEditsThatCell) {
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, CellCentre(2, 1));
    EXPECT_EQ(grid.CurrentColumn(), 2);
    EXPECT_EQ(grid.CurrentRow(), 1);
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(Edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(CellGridTest, NoEditorForAReadOnlyCell) {
    grid.types = {CCellGrid::EditNone};
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_FALSE(grid.IsEditing());
    // The spy is created after the F2 press, so the single beep belongs to the typed 1.
    QSignalSpy beeps(&grid, &CCellGrid::beeped);
    QTest::keyClick(&grid, '1');
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_FALSE(grid.IsEditing());
}

}  // namespace
