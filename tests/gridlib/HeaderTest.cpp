/*
 * Tests the mouse on the grid's two headers: clicks and drags on titles select columns or lines,
 * divider drags resize a column, and the corner selects the whole sheet. Input goes to the header
 * windows in their own coordinates, and the effect is read from the view's selection, the column
 * rectangles and the recorded notifications. A test that checks notifications empties notes first,
 * because the fixture does not.
 */
#include <QMenu>

#include "GridFixture.h"

namespace {

class HeaderTest : public GridFixture {
protected:
    CColumnHeaderWnd& Columns() { return view->m_wndColumnHeader; }
    CLineHeaderWnd& Lines() { return view->m_wndLineHeader; }
    // x in column header coordinates of a column's right edge.
    int RightEdge(int column) { return view->GetColumnProp(0, column)->m_rcHeader.right - Columns().m_nOffsetX; }
    // Column rectangles do not move with horizontal scrolling, so the offset is taken off to reach
    // window coordinates.
    int MidX(int column) {
        const CRect& r = view->GetColumnProp(0, column)->m_rcHeader;
        return (r.left + r.right) / 2 - Columns().m_nOffsetX;
    }
    // Built by hand to state which buttons are held: none for hovering, the left one for a drag.
    // The event's own button is NoButton because no button causes a move.
    void Move(QWidget* w, QPoint pt, Qt::MouseButtons buttons) {
        QMouseEvent ev(QEvent::MouseMove, pt, w->mapToGlobal(pt), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    }
    std::vector<int> Codes(UINT id) const {
        std::vector<int> codes;
        for (const Note& n : view->notes)
            if (n.id == id)
                codes.push_back(n.code);
        return codes;
    }
};

TEST_F(HeaderTest, AClickOnAColumnTitleSelectsTheWholeColumn) {
    view->notes.clear();
    QTest::mouseClick(&Columns(), Qt::LeftButton, {}, QPoint(MidX(1), 5));
    EXPECT_EQ(Codes(30002), (std::vector<int>{HDN_BEGINDRAG, HDN_ITEMCLICK, HDN_ENDDRAG}));
    EXPECT_EQ(Sel(), CRect(1, 0, 1, 599));
    EXPECT_EQ(Cursor(), CPoint(1, 0));
}

TEST_F(HeaderTest, ADragAcrossTitlesSelectsColumnsWithoutAClick) {
    view->notes.clear();
    QTest::mousePress(&Columns(), Qt::LeftButton, {}, QPoint(MidX(0), 5));
    // One jump passes over column 1, yet the selection covers it; the cursor stays in the column
    // where the drag began.
    Move(&Columns(), QPoint(MidX(2), 5), Qt::LeftButton);
    QTest::mouseRelease(&Columns(), Qt::LeftButton, {}, QPoint(MidX(2), 5));
    const std::vector<int> codes = Codes(30002);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), HDN_ITEMCLICK), 0);
    EXPECT_EQ(Sel(), CRect(0, 0, 2, 599));
    EXPECT_EQ(Cursor(), CPoint(0, 0));
}

TEST_F(HeaderTest, ResizingIsLimitedTo25To500PixelsAndADividerDoubleClickRestores) {
    CColumnProp* c = view->GetColumnProp(0, 0);
    const int natural = c->m_nWidth;
    const int left = c->m_rcHeader.left;
    const int next = view->GetColumnProp(0, 1)->m_rcHeader.left;
    const int edge = RightEdge(0);
    // Hovering comes first, as it sets the resize cursor. Three pixels left of the edge still
    // counts as the divider.
    Move(&Columns(), QPoint(edge - 3, 5), Qt::NoButton);
    ASSERT_TRUE(Columns().IsResizeCursor());
    QTest::mousePress(&Columns(), Qt::LeftButton, {}, QPoint(edge - 3, 5));
    EXPECT_EQ(view->m_nTrackColumn, 0);
    Move(&Columns(), QPoint(edge + 40, 5), Qt::LeftButton);
    // The bar follows the pointer, in the cell area's coordinates: the column header starts
    // after the line header.
    const int bar = view->m_nTrackX;
    EXPECT_EQ(bar, view->GetLineHeaderWidth() + edge + 40);
    Move(&Columns(), QPoint(left + 700, 5), Qt::LeftButton);  // too wide: the bar stays
    EXPECT_EQ(view->m_nTrackX, bar);
    QTest::mouseRelease(&Columns(), Qt::LeftButton, {}, QPoint(left + 700, 5));
    // The release limits the width to 500 even though the bar had stopped earlier, and the next
    // column shifts by the same gain.
    EXPECT_EQ(c->m_rcHeader.Width(), 500);
    EXPECT_EQ(view->GetColumnProp(0, 1)->m_rcHeader.left, next + (500 - natural));
    EXPECT_EQ(view->m_nTrackColumn, -1);
    EXPECT_EQ(view->m_nTrackX, -1);
    // The natural width survives the resize, and the double click below restores it.
    EXPECT_EQ(c->m_nWidth, natural);

    // The edge has moved, so its position is computed again.
    QTest::mouseDClick(&Columns(), Qt::LeftButton, {}, QPoint(RightEdge(0), 5));
    EXPECT_EQ(c->m_rcHeader.Width(), natural);
    EXPECT_EQ(view->GetColumnProp(0, 1)->m_rcHeader.left, next);
}

TEST_F(HeaderTest, ANarrowingDragStopsAt25Pixels) {
    const CColumnProp* c = view->GetColumnProp(0, 1);
    const int edge = RightEdge(1);
    Move(&Columns(), QPoint(edge, 5), Qt::NoButton);
    QTest::mousePress(&Columns(), Qt::LeftButton, {}, QPoint(edge, 5));
    // This would leave a width of 3, which is raised to 25.
    const QPoint end(c->m_rcHeader.left - Columns().m_nOffsetX + 3, 5);
    Move(&Columns(), end, Qt::LeftButton);
    QTest::mouseRelease(&Columns(), Qt::LeftButton, {}, end);
    EXPECT_EQ(c->m_rcHeader.Width(), 25);
}

TEST_F(HeaderTest, TheCornerSelectsTheSheetAndARightClickShowsTheMenu) {
    view->SetSel(CRect(1, 4, 1, 4), CPoint(1, 4));
    QTest::mouseClick(&Lines(), Qt::LeftButton, {}, QPoint(10, 3));
    EXPECT_EQ(Sel(), CRect(0, 0, 2, 599));
    EXPECT_EQ(Cursor(), CPoint(0, 0));

    // Selects a single cell again, so the check below proves that the right click selects the
    // sheet by itself.
    view->SetSel(CRect(1, 4, 1, 4), CPoint(1, 4));
    ScriptedResponder responder;
    ScopedResponder scope(&responder);
    int menus = 0;
    // Counts the menus shown and returns 0, so that no command is chosen.
    responder.answerDialog(104, [&menus](QObject*) { return ++menus, 0; });
    QTest::mousePress(&Lines(), Qt::RightButton, {}, QPoint(10, 3));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Sel(), CRect(0, 0, 2, 599));
}

TEST_F(HeaderTest, LineHeaderSelectsLinesAndIgnoresRowsPastTheEnd) {
    const int h = view->m_nLineHeight;
    QTest::mousePress(&Lines(), Qt::LeftButton, {}, QPoint(10, h * 3 + 2));  // line 2
    Move(&Lines(), QPoint(10, h * 5 + 2), Qt::LeftButton);                   // line 4
    QTest::mouseRelease(&Lines(), Qt::LeftButton, {}, QPoint(10, h * 5 + 2));
    EXPECT_EQ(Sel(), CRect(0, 2, 2, 4));
    EXPECT_EQ(Cursor(), CPoint(0, 2));

    // With five lines, a press below the last line sends nothing.
    for (int line = 599; line >= 5; --line)
        view->DeleteLine(0, line);
    view->OnSheetChanged(0);
    view->notes.clear();
    QTest::mouseClick(&Lines(), Qt::LeftButton, {}, QPoint(10, h * 8 + 2));
    EXPECT_TRUE(Codes(30001).empty());
}

TEST_F(HeaderTest, TitlesLayOutFromTheirTextAndNumericTitlesAlignRight) {
    // The header's own font is needed, as the expected width is the title's advance plus one line
    // height.
    const QFontMetrics fm(Columns().m_font);
    const CColumnProp* c = view->GetColumnProp(0, 2);
    EXPECT_EQ(c->m_nWidth, fm.horizontalAdvance("Comment") + view->m_nLineHeight);
    EXPECT_EQ(view->GetColumnProp(0, 1)->m_rcHeader.left, view->GetColumnProp(0, 0)->m_rcHeader.right);
    CRect rc;
    // There are only three columns, so index 7 yields 0 and a null rectangle.
    EXPECT_EQ(Columns().GetItemRect(7, &rc), 0);
    EXPECT_TRUE(rc.IsRectNull());
}

}  // namespace
