#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

#include "GridFixture.h"
#include "velgrid/ids.h"

namespace {

using TableViewTest = GridFixture;

TEST(TableViewSheets, SelSheetIsMinusOneWithoutSheetsAndHeadersFollowDeletes) {
    CTableView view;
    EXPECT_EQ(view.GetSelSheet(), -1);
    EXPECT_EQ(view.InsertSheet(0, "a"), 0);
    EXPECT_EQ(view.InsertSheet(1, "b"), 1);
    // With two sheets, index 5 lies past the end and is refused; the tab count below shows that no
    // tab was added for it.
    EXPECT_EQ(view.InsertSheet(5, "c"), -1);
    EXPECT_EQ(view.m_wndSheetTab.GetTabCount(), 2);
    view.InsertColumn(1, 0, "only in b", 0);
    // The column went into sheet 1, so a header built for sheet 0 must stay empty.
    view.OnSheetChanged(0);
    EXPECT_EQ(view.m_wndColumnHeader.GetItemCount(), 0);
    EXPECT_EQ(view.DeleteSheet(2), 0);
    EXPECT_EQ(view.DeleteSheet(0), 1);
    // The header shows the sheet that followed the deleted one.
    EXPECT_EQ(view.m_wndColumnHeader.GetItemCount(), 1);
    EXPECT_EQ(view.m_wndSheetTab.GetTabName(0), "b");
    view.DeleteAllSheets();
    EXPECT_EQ(view.GetSelSheet(), -1);
    EXPECT_EQ(view.m_wndColumnHeader.GetItemCount(), 0);
    EXPECT_EQ(view.m_wndSheetTab.GetTabCount(), 0);
}

TEST_F(TableViewTest, ColumnsOfTheCurrentSheetGoIntoTheHeader) {
    EXPECT_EQ(view->m_wndColumnHeader.GetItemCount(), 3);
    EXPECT_EQ(view->InsertColumn(0, 1, "new", 0), 1);
    // The header refers to the sheet's own column objects and holds no copies, so both lists have
    // to change together.
    EXPECT_EQ(view->m_wndColumnHeader.m_items[1], view->GetColumnProp(0, 1));
    // Inserting into a sheet that is not shown succeeds but must leave the header at its 4
    // columns.
    EXPECT_EQ(view->InsertColumn(1, 0, "other sheet", 0), 0);
    EXPECT_EQ(view->m_wndColumnHeader.GetItemCount(), 4);
    EXPECT_EQ(view->DeleteColumn(0, 1), 1);
    EXPECT_EQ(view->m_wndColumnHeader.GetItemCount(), 3);
    // Inserting and deleting in the middle renumbers the columns behind, so each m_nIndex has to
    // match its place again.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->m_wndColumnHeader.m_items[std::size_t(i)]->m_nIndex, i);
}

TEST_F(TableViewTest, TheHeaderNeverKeepsAColumnThatWasDeleted) {
    // With sheet 1 selected, deleting sheet 0 moves the shown sheet to another index without
    // changing what is shown. A header that still went by the old index would miss the column
    // deletion below.
    view->SetSelSheet(1);
    ASSERT_EQ(view->DeleteSheet(0), 1);  // the header now shows the former sheet 1, now sheet 0
    ASSERT_EQ(view->m_wndColumnHeader.m_items.front(), view->GetColumnProp(0, 0));
    EXPECT_EQ(view->DeleteColumn(0, 0), 1);
    EXPECT_EQ(view->m_wndColumnHeader.GetItemCount(), 2);
    EXPECT_EQ(view->m_wndColumnHeader.m_items.front(), view->GetColumnProp(0, 0));
    view->m_wndColumnHeader.repaint();  // reads every referenced column
    EXPECT_EQ(view->DeleteAllColumns(0), 1);
    EXPECT_EQ(view->m_wndColumnHeader.GetItemCount(), 0);
}

TEST_F(TableViewTest, SheetChangesNotifyTheViewAndItsParent) {
    view->SetSelSheet(1);
    EXPECT_EQ(view->GetSelSheet(), 1);
    EXPECT_EQ(view->sheetChanges, std::vector<int>{1});
    ASSERT_EQ(parent.codes, std::vector<int>{TCN_SELCHANGE});
    EXPECT_EQ(parent.ids, std::vector<UINT>{0});
    // Changing the sheet also reports the cursor once, since the cell it stands on now belongs to
    // another sheet.
    EXPECT_EQ(view->cursorMoves.size(), 1u);
    // The tab that is already selected still changes the sheet.
    const CRect tab = view->m_wndSheetTab.GetTabRect(1);
    QTest::mouseClick(&view->m_wndSheetTab, Qt::LeftButton, {}, QPoint(tab.left + tab.Width() / 2, 5));
    EXPECT_EQ(view->sheetChanges, (std::vector<int>{1, 1}));
    EXPECT_EQ(parent.codes.size(), 2u);
    // Ctrl+Page Down on the last sheet does nothing; Ctrl+Page Up goes back.
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->GetSelSheet(), 1);
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(view->GetSelSheet(), 0);
}

TEST_F(TableViewTest, SetSelNotifiesOnlyWhenTheCursorMoves) {
    // The range grows to 3 columns by 4 lines while the cursor stays at the origin, so no move is
    // reported.
    view->SetSel(CRect(0, 0, 2, 3), CPoint(0, 0));
    EXPECT_TRUE(view->cursorMoves.empty());
    view->SetSel(CRect(1, 4, 1, 4), CPoint(1, 4));
    ASSERT_EQ(view->cursorMoves.size(), 1u);
    EXPECT_EQ(view->cursorMoves[0], std::make_pair(4, 1));
}

TEST_F(TableViewTest, CellRectsAndPointsAgree) {
    for (const auto& [line, column] : {std::pair{0, 0}, {3, 2}, {10, 1}}) {
        // Values that no result uses, so an output left unwritten is noticed.
        int l = -5, c = -5;
        const QPoint pt = CellCenter(line, column);
        EXPECT_EQ(view->PointToCellPos(CPoint(pt.x(), pt.y()), l, c), 1);
        EXPECT_EQ(l, line);
        EXPECT_EQ(c, column);
    }
    const CRect r = view->GetCellRect(0, 0);
    EXPECT_EQ(r.left, view->GetLineHeaderWidth());
    // The column header is one line high, so the first cell starts that far down.
    EXPECT_EQ(r.top, view->m_nLineHeight);
    int l = 0, c = 0;
    EXPECT_EQ(view->PointToCellPos(CPoint(5, 5), l, c), 0);  // the corner
    EXPECT_EQ(l, -1);
    EXPECT_EQ(c, -1);
    EXPECT_TRUE(view->GetCellRect(600, 0).IsRectEmpty());
    EXPECT_TRUE(view->GetCellRect(0, 3).IsRectEmpty());
}

TEST_F(TableViewTest, CtrlEndShowsTheLastLineAsTheLastVisibleRow) {
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Cursor(), CPoint(2, 599));
    EXPECT_EQ(view->TopLine(), 599 - view->VisibleRows() + 1);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Cursor(), CPoint(0, 0));
    EXPECT_EQ(view->TopLine(), 0);
}

TEST_F(TableViewTest, WheelTowardsTheUserMovesThreeLines) {
    // An angle of -120 is one notch of an ordinary wheel, turned towards the user.
    QWheelEvent wheel(QPointF(200, 100), view->viewport()->mapToGlobal(QPointF(200, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(view->TopLine(), 3);
}

TEST_F(TableViewTest, ThumbDragToTheEndLeavesNoEmptyRows) {
    view->OnVScroll(SB_THUMBTRACK, view->verticalScrollBar()->maximum());
    const int rows = view->VisibleRows();
    EXPECT_EQ(view->TopLine() + rows - 1, 599);
    // Far beyond the scroll range, so the position has to be limited by the view and not by the
    // scroll bar.
    view->OnVScroll(SB_THUMBTRACK, 100000);
    EXPECT_LE(view->TopLine() + rows - 1, 600);  // at most the partial row is empty
    view->OnVScroll(SB_TOP, 0);
    EXPECT_EQ(view->TopLine(), 0);
    view->OnVScroll(SB_LINEUP, 0);
    EXPECT_EQ(view->TopLine(), 0);
    view->OnVScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(view->TopLine(), rows);
    view->OnVScroll(99, 0);  // unknown requests are ignored
    EXPECT_EQ(view->TopLine(), rows);
}

struct KeyCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    CRect startSel;
    CPoint startCursor;
    int key;
    Qt::KeyboardModifiers mods;
    CRect sel;  // normalized
    CPoint cursor;
};

class KeyCases : public GridFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCases, MoveTheCursorOrAnEdge) {
    const KeyCase& k = GetParam();
    view->SetSel(k.startSel, k.startCursor);
    Key(k.key, k.mods);
    // Normalized, so that a case states which cells are covered and not which corner was moved.
    EXPECT_EQ(Sel().Normalized(), k.sel);
    EXPECT_EQ(Cursor(), k.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyCases,
    ::testing::Values(
        KeyCase{"Down", {1, 5, 1, 5}, {1, 5}, Qt::Key_Down, {}, {1, 6, 1, 6}, {1, 6}},
        KeyCase{"UpAtTop", {1, 0, 1, 0}, {1, 0}, Qt::Key_Up, {}, {1, 0, 1, 0}, {1, 0}},
        KeyCase{"RightAtLast", {2, 3, 2, 3}, {2, 3}, Qt::Key_Right, {}, {2, 3, 2, 3}, {2, 3}},
        KeyCase{"TabRight", {0, 3, 0, 3}, {0, 3}, Qt::Key_Tab, {}, {1, 3, 1, 3}, {1, 3}},
        KeyCase{"ShiftTabLeft", {1, 3, 2, 6}, {1, 3}, Qt::Key_Backtab, Qt::ShiftModifier, {0, 3, 0, 3}, {0, 3}},
        KeyCase{"ShiftDownExtends", {1, 5, 1, 5}, {1, 5}, Qt::Key_Down, Qt::ShiftModifier, {1, 5, 1, 6}, {1, 5}},
        KeyCase{"ShiftUpExtends", {1, 5, 1, 5}, {1, 5}, Qt::Key_Up, Qt::ShiftModifier, {1, 4, 1, 5}, {1, 5}},
        KeyCase{"ShiftUpShrinksBottom", {1, 5, 1, 8}, {1, 5}, Qt::Key_Up, Qt::ShiftModifier, {1, 5, 1, 7}, {1, 5}},
        KeyCase{
            "ShiftLeftCrossesAndExtends", {1, 5, 1, 5}, {1, 5}, Qt::Key_Left, Qt::ShiftModifier, {0, 5, 1, 5}, {1, 5}},
        KeyCase{"ShiftRightStopsAtLast", {2, 5, 2, 5}, {2, 5}, Qt::Key_Right, Qt::ShiftModifier, {2, 5, 2, 5}, {2, 5}},
        KeyCase{"ShiftEnd", {2, 4, 2, 4}, {2, 4}, Qt::Key_End, Qt::ShiftModifier, {2, 4, 2, 4}, {2, 4}},
        KeyCase{"ShiftEndFromColumn1", {1, 4, 1, 4}, {1, 4}, Qt::Key_End, Qt::ShiftModifier, {1, 4, 2, 4}, {1, 4}},
        KeyCase{"Home", {2, 4, 2, 7}, {2, 6}, Qt::Key_Home, {}, {0, 4, 0, 4}, {0, 4}},
        KeyCase{"ShiftHome", {1, 4, 2, 7}, {2, 6}, Qt::Key_Home, Qt::ShiftModifier, {0, 4, 2, 7}, {0, 6}},
        KeyCase{"End", {0, 4, 0, 4}, {0, 4}, Qt::Key_End, {}, {2, 4, 2, 4}, {2, 4}},
        KeyCase{"EnterOneCellMovesDown", {0, 4, 0, 4}, {0, 4}, Qt::Key_Return, {}, {0, 5, 0, 5}, {0, 5}},
        KeyCase{"EnterWalksInsideSelection", {0, 3, 1, 4}, {0, 4}, Qt::Key_Return, {}, {0, 3, 1, 4}, {1, 3}},
        KeyCase{"EnterWrapsToFirstColumn", {0, 3, 1, 4}, {1, 4}, Qt::Key_Return, {}, {0, 3, 1, 4}, {0, 3}},
        KeyCase{"ShiftEnterWalksBack", {0, 3, 1, 4}, {1, 3}, Qt::Key_Return, Qt::ShiftModifier, {0, 3, 1, 4}, {0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, ShiftEndWithAOneCellSelectionInColumnTwoSelectsToTheLastColumn) {
    // With only three columns column 2 is the last; add one so that the range is visible.
    view->InsertColumn(0, 3, "Extra", 0);
    view->OnSheetChanged(0);
    view->SetSel(CRect(2, 7, 2, 7), CPoint(2, 7));
    Key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Sel(), CRect(2, 7, 3, 7));
    EXPECT_EQ(Cursor(), CPoint(2, 7));
}

TEST_F(TableViewTest, MouseSelectsAndDragsARange) {
    Click(2, 0);
    EXPECT_EQ(Sel(), CRect(0, 2, 0, 2));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellCenter(1, 1));
    // Built by hand because QTest::mouseMove has no parameter for buttons, and a drag is a move
    // with the left button held.
    QMouseEvent move(QEvent::MouseMove, CellCenter(4, 2), view->viewport()->mapToGlobal(CellCenter(4, 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellCenter(4, 2));
    EXPECT_EQ(Sel(), CRect(1, 1, 2, 4));
    // The cursor stays where the button went down; the drag moves just the opposite corner.
    EXPECT_EQ(Cursor(), CPoint(1, 1));
}

TEST_F(TableViewTest, ContextMenuKeepsAnEnclosingSelectionAndHonoursTheMask) {
    view->SetSel(CRect(0, 2, 2, 5), CPoint(0, 2));
    view->SetEditFunctions(0x35);
    const int language = GetTAVOExLanguage();
    TAVOExSetLanguage(0);
    QStringList items;
    ScriptedResponder responder;
    ScopedResponder scope(&responder);
    const auto record = [&items](QObject* menu) {
        for (QAction* a : static_cast<QMenu*>(menu)->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return 0;
    };
    // One answer for each of the two right clicks that follow; a third is added for the Japanese
    // menu. The check at the end that none is left over shows that each click opened a menu.
    responder.answerDialog(104, record).answerDialog(104, record);
    const auto rightClick = [this](int line, int column) {
        const QPoint pt = CellCenter(line, column);
        QContextMenuEvent ev(QContextMenuEvent::Mouse, pt, view->viewport()->mapToGlobal(pt));
        QApplication::sendEvent(view->viewport(), &ev);
    };
    rightClick(4, 1);
    EXPECT_EQ(Sel(), CRect(0, 2, 2, 5));
    EXPECT_EQ(items, (QStringList{"&Copy\tCtrl+C", "&Paste\tCtrl+V", "-", "&Find...\tCtrl+F", "R&eplace...\tCtrl+H"}));
    rightClick(9, 1);
    EXPECT_EQ(Sel(), CRect(1, 9, 1, 9));

    // The Japanese module gives the same menu in Japanese.
    TAVOExSetLanguage(1);
    // Drops the entries of both earlier clicks, so that first() is from the Japanese menu.
    items.clear();
    responder.answerDialog(104, record);
    rightClick(9, 1);
    // Restored before the ASSERT, which would leave the test at once and pass the Japanese setting
    // on to later tests.
    TAVOExSetLanguage(language);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first(), QString::fromUtf8("\xE3\x82\xB3\xE3\x83\x94\xE3\x83\xBC(&C)\tCtrl+C"));
    EXPECT_TRUE(responder.allAnswersUsed());
}

// Nothing ever records into the undo list, so its menu item can never be chosen.
TEST_F(TableViewTest, TheContextMenusUndoIsDisabled) {
    view->SetEditFunctions(0x7F);
    ScriptedResponder responder;
    // Optional, so that a menu without the item fails differently from one where the item is
    // enabled.
    std::optional<bool> undoEnabled;
    responder.answerDialog(104, [&](QObject* menu) {
        for (QAction* a : static_cast<QMenu*>(menu)->actions())
            if (a->data().toUInt() == ID_EDIT_UNDO)
                undoEnabled = a->isEnabled();
        return 0;
    });
    const QPoint pt = CellCenter(4, 1);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, pt, view->viewport()->mapToGlobal(pt));
    QApplication::sendEvent(view->viewport(), &ev);
    ASSERT_TRUE(undoEnabled.has_value());
    EXPECT_FALSE(*undoEnabled);
}

// Paints the view and reads its cell area.
QImage Paint(CTableView& view) {
    view.viewport()->repaint();
    return view.viewport()->grab().toImage();
}

// A white pixel has grey value 255 and its inverse 0; 100 leaves room for smoothed text edges.
bool IsDark(QRgb c) { return qGray(c) < 100; }

TEST_F(TableViewTest, PaintingInvertsTheSelectionFramesTheCursorAndRightAlignsNumbers) {
    view->SetSel(CRect(0, 1, 2, 3), CPoint(1, 2));
    // On a screen with a pixel ratio of 2 the grabbed image is twice the widget's size. Scaling it
    // back lets cell coordinates be used as pixel coordinates.
    const QImage image = Paint(*view).scaled(view->viewport()->size());
    // A negative offset counts back from the right or bottom edge of the cell.
    const auto inner = [&](int line, int column, int dx, int dy) {
        const CRect r = view->GetCellRect(line, column);
        return image.pixel(dx >= 0 ? r.left + dx : r.right + dx, dy >= 0 ? r.top + dy : r.bottom + dy);
    };
    // Inside the selection, away from the cursor: inverted (dark background).
    EXPECT_TRUE(IsDark(inner(1, 0, 3, 3)));
    // The cursor cell shows normal colours inside its inverted frame.
    EXPECT_FALSE(IsDark(inner(2, 1, 3, 3)));
    EXPECT_TRUE(IsDark(inner(2, 1, 0, 5)));
    // Outside the selection: normal.
    EXPECT_FALSE(IsDark(inner(6, 0, 3, 3)));
    // A number sits at the right edge of its cell, a comment at the left.
    const CRect num = view->GetCellRect(8, 1);
    // One dark pixel in a band is enough. The bands start 6 pixels in from the sides, so that
    // lines at the cell's border are not taken for text.
    bool darkLeft = false, darkRight = false;
    for (int y = num.top + 2; y < num.bottom - 2; ++y) {
        for (int x = num.left + 6; x < num.left + 20; ++x)
            darkLeft |= IsDark(image.pixel(x, y));
        for (int x = num.right - 20; x < num.right - 6; ++x)
            darkRight |= IsDark(image.pixel(x, y));
    }
    EXPECT_FALSE(darkLeft);
    EXPECT_TRUE(darkRight);
}

TEST_F(TableViewTest, LayoutKeepsTheLastColumnAtTheRightEdge) {
    view->OnHScroll(SB_RIGHT, 0);
    EXPECT_EQ(view->ScrollX(), 0);  // three narrow columns fit
    // The rectangle is changed directly, so the view has to take in the new width before the next
    // scroll to the right end.
    view->GetColumnProp(0, 2)->m_rcHeader.right += 2000;
    view->RedrawWindow();
    view->OnHScroll(SB_RIGHT, 0);
    const int total = view->GetColumnProp(0, 2)->m_rcHeader.right;
    // With columns 2300 pixels wide in a 700 pixel area the furthest position is 1600; beyond it
    // there would be empty space after the last column.
    EXPECT_EQ(view->ScrollX(), total - view->CellArea().width());
    view->resize(900, 500);
    QApplication::processEvents();
    // The resize changes the area and with it the furthest position, so a position kept from
    // before may have to shrink.
    EXPECT_LE(view->ScrollX(), total - view->CellArea().width());
}

}  // namespace
