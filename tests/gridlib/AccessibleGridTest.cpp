// What assistive technology reads of the grid: cells with their texts, headers, the current cell
// and the selection, and the focus moving with the cursor.
#include <QAccessible>

#include "GridFixture.h"

namespace {

class AccessibleGridTest : public GridFixture {
protected:
    // The base set-up runs first because it leaves the view that is queried here. A failed
    // assertion in SetUp keeps the test body from running, so Table() can use the pointer
    // unchecked.
    void SetUp() override {
        GridFixture::SetUp();
        table = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->tableInterface(), nullptr);
    }
    QAccessibleTableInterface* Table() const { return table->tableInterface(); }
    QString Text(QAccessibleInterface* cell) const {
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    QAccessibleInterface* table = nullptr;
};

TEST_F(AccessibleGridTest, TheSelectedSheetIsATableOfCellsWithTheirTextsAndHeaders) {
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(Table()->rowCount(), 600);
    EXPECT_EQ(Table()->columnCount(), 3);
    EXPECT_EQ(Text(Table()->cellAt(7, kNumber)), QStringLiteral("7.000"));
    EXPECT_EQ(Text(Table()->cellAt(7, kCombo)), QStringLiteral("E: End"));
    EXPECT_EQ(Table()->columnDescription(kText), QStringLiteral("Comment"));
    // Line numbers start at 1 and row indexes at 0, so row 7 is described as "8".
    EXPECT_EQ(Table()->rowDescription(7), QStringLiteral("8"));

    QAccessibleTableCellInterface* cell = Table()->cellAt(7, kText)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rowIndex(), 7);
    EXPECT_EQ(cell->columnIndex(), kText);
    ASSERT_EQ(cell->columnHeaderCells().size(), 1);
    EXPECT_EQ(Text(cell->columnHeaderCells()[0]), QStringLiteral("Comment"));
    EXPECT_EQ(cell->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
    ASSERT_EQ(cell->rowHeaderCells().size(), 1);
    EXPECT_EQ(Text(cell->rowHeaderCells()[0]), QStringLiteral("8"));
    // Valid rows are 0 to 599 and valid columns 0 to 2; the first index past either end gives
    // null.
    EXPECT_EQ(Table()->cellAt(600, 0), nullptr);
    EXPECT_EQ(Table()->cellAt(0, 3), nullptr);
}

TEST_F(AccessibleGridTest, ChildrenAreTheHeadersAndCellsRowByRow) {
    // The children include the header row and the line-number column, which rowCount() and
    // columnCount() leave out: 600 + 1 rows of 3 + 1 cells.
    EXPECT_EQ(table->childCount(), 601 * 4);
    QAccessibleInterface* cell = Table()->cellAt(2, 1);
    const int index = table->indexOfChild(cell);
    // Cell (2, 1) lies one row and one column further among the children, in row 3 and column 2 of
    // four: 3 * 4 + 2 = 14.
    EXPECT_EQ(index, 3 * 4 + 2);
    EXPECT_EQ(table->child(index), cell);
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(Text(table->child(1)), QStringLiteral("Pattern"));
    EXPECT_EQ(table->child(0)->role(), QAccessible::ColumnHeader);
}

TEST_F(AccessibleGridTest, TheCurrentCellAndTheSelectionFollowTheKeys) {
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(table->focusChild(), Table()->cellAt(1, 1));
    // The Shift keys stretch the selection from cell (1, 1) to (2, 2), which makes two rows of two
    // cells.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Table()->selectedCellCount(), 4);
    EXPECT_TRUE(Table()->cellAt(2, 2)->tableCellInterface()->isSelected());
    EXPECT_FALSE(Table()->cellAt(0, 1)->tableCellInterface()->isSelected());
    EXPECT_TRUE(Table()->cellAt(1, 1)->state().selected);
}

TEST_F(AccessibleGridTest, AWholeSelectedColumnIsReportedAsSelected) {
    QTest::mouseClick(
        &view->m_wndColumnHeader, Qt::LeftButton, {},
        QPoint((view->GetColumnProp(0, kText)->m_rcHeader.left + view->GetColumnProp(0, kText)->m_rcHeader.right) / 2 -
                   view->m_wndColumnHeader.m_nOffsetX,
               5));
    EXPECT_EQ(Table()->selectedColumns(), QList<int>{kText});
    EXPECT_TRUE(Table()->isColumnSelected(kText));
    // A row counts as selected only with all its cells, and here one of three is.
    EXPECT_FALSE(Table()->isRowSelected(0));
}

TEST_F(AccessibleGridTest, AnotherSheetGivesTheTableItsRowsAndColumns) {
    // Asking for a cell first means that the table has already handed out one of the old sheet
    // when its rows and columns change.
    QAccessibleInterface* before = Table()->cellAt(0, 0);
    ASSERT_NE(before, nullptr);
    view->InsertSheet(2, "Third");
    view->InsertColumn(2, 0, "Only", 0);
    view->InsertLine(2, 0, "x");
    view->SetSelSheet(2);
    QApplication::processEvents();
    EXPECT_EQ(Table()->columnCount(), 1);
    EXPECT_EQ(Table()->rowCount(), 1);
    EXPECT_EQ(Table()->columnDescription(0), QStringLiteral("Only"));
}

}  // namespace
