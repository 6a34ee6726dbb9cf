/*
 * Checks the strip of sheet tabs, first as a bare CSheetTabWnd and then inside the view that
 * GridFixture provides. Tab rectangles are in unscrolled coordinates, so a test subtracts
 * GetTabOffset to get a position in the window. Insertions, clicks and scroll requests go in
 * through the view or the buttons, and the tests then read back offsets, button states and the
 * selected sheet.
 */
#include <QScrollBar>

#include "GridFixture.h"

namespace {

TEST(SheetTabWndTest, TabListOperations) {
    CSheetTabWnd tabs;
    EXPECT_EQ(tabs.GetSelTab(), -1);
    EXPECT_EQ(tabs.InsertTab(-1, "x"), -1);
    EXPECT_EQ(tabs.InsertTab(3, "a"), 0);  // the first tab goes in whatever the index
    EXPECT_EQ(tabs.GetSelTab(), 0);
    EXPECT_EQ(tabs.InsertTab(0, "b"), 1);  // the count before the insertion
    EXPECT_EQ(tabs.InsertTab(5, "c"), -1);
    EXPECT_EQ(tabs.GetTabName(0), "b");
    EXPECT_EQ(tabs.GetTabName(9), "");
    EXPECT_EQ(tabs.SelectTab(2), -1);
    // SelectTab returns the index selected before the call. It is still 0, so neither inserting
    // "b" in front nor the refused SelectTab(2) changed it.
    EXPECT_EQ(tabs.SelectTab(1), 0);
    EXPECT_EQ(tabs.DeleteTab(2), 0);
    EXPECT_EQ(tabs.DeleteTab(0), 1);
    EXPECT_TRUE(tabs.GetTabRect(4).IsRectNull());
    tabs.DeleteAllTabs();
    // An emptied strip reports 0 where a new one reports -1, so the selected index does not tell
    // whether there are tabs.
    EXPECT_EQ(tabs.GetSelTab(), 0);
    EXPECT_EQ(tabs.GetTabsWidth(), 0);
}

TEST(SheetTabWndTest, GeometryFollowsTheTextAndTheTabHeight) {
    CSheetTabWnd tabs(nullptr, 20);
    tabs.InsertTab(0, "one");
    tabs.InsertTab(1, "two");
    // A text 21 pixels wide gives 21 + 40 + 1 = 62: the tab spans 81 to 142 and the next starts at
    // 143.
    const int w0 = QFontMetrics(tabs.m_font).horizontalAdvance("one") + 2 * 20 + 1;
    EXPECT_EQ(tabs.GetTabRect(0), CRect(81, 0, 81 + w0 - 1, 20));
    EXPECT_EQ(tabs.GetTabRect(1).left, 81 + w0);
    EXPECT_EQ(tabs.GetMaxTabOffset(500), 81 + tabs.GetTabsWidth() - 400);
}

class SheetTabTest : public GridFixture {
protected:
    CSheetTabWnd& Tabs() { return view->m_wndSheetTab; }
    bool Enabled(int i) { return Tabs().Button(i)->isEnabled(); }
};

TEST_F(SheetTabTest, FittingTabsDisableTheButtons) {
    EXPECT_EQ(Tabs().GetTabOffset(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Enabled(i)) << i;
}

TEST_F(SheetTabTest, TheLastButtonEndsTheStrip100PixelsBeforeTheEdge) {
    for (int i = 0; i < 12; ++i)
        view->InsertSheet(view->GetSheetCount(), "A rather long sheet name");
    view->resize(500, 400);
    QApplication::processEvents();
    const int w = Tabs().width();
    // The strip is 100 pixels wider than the viewport, so w - 100 below is the viewport's right
    // edge.
    EXPECT_EQ(w, view->viewport()->width() + 100);
    EXPECT_TRUE(Enabled(2));
    Tabs().Button(3)->click();
    const CRect last = Tabs().GetTabRect(Tabs().GetTabCount() - 1);
    EXPECT_EQ(last.right + 1 - Tabs().GetTabOffset(), w - 100);
    EXPECT_FALSE(Enabled(3));
    EXPECT_TRUE(Enabled(0));
    Tabs().Button(1)->click();  // previous: the tab before the one at the strip's edge
    EXPECT_LT(Tabs().GetTabOffset(), Tabs().GetMaxTabOffset());
    EXPECT_TRUE(Enabled(3));
    Tabs().Button(0)->click();
    EXPECT_EQ(Tabs().GetTabOffset(), 0);
    EXPECT_FALSE(Enabled(0));
    Tabs().Button(2)->click();  // next: the second tab at the edge
    EXPECT_EQ(Tabs().GetTabOffset(), Tabs().GetTabRect(1).left - Tabs().GetTabRect(0).left);

    // A click on a scrolled tab selects the tab under the pointer.
    const CRect second = Tabs().GetTabRect(2);
    QTest::mouseClick(&Tabs(), Qt::LeftButton, {},
                      QPoint(second.left + second.Width() / 2 - Tabs().GetTabOffset(), 8));
    EXPECT_EQ(view->GetSelSheet(), 2);
}

TEST_F(SheetTabTest, EachSheetKeepsItsScrollPosition) {
    view->OnVScroll(SB_THUMBPOSITION, 40 - 32768);
    view->SetSelSheet(1);
    EXPECT_EQ(view->TopLine(), 0);
    view->SetSelSheet(0);
    EXPECT_EQ(view->TopLine(), 40);
    EXPECT_EQ(view->verticalScrollBar()->value(), 40 - 32768);
}

TEST_F(SheetTabTest, AChosenFontSetsTheRowHeightAndTabsStayAt18Pixels) {
    // Declared before the scope that takes its address, so it is destroyed after it.
    ScriptedResponder responder;
    ScopedResponder scope(&responder);
    FontRequest font;
    font.face = view->GetFont()->family();
    font.pointSizeTenths = 120;
    responder.answerFont(font);
    view->ChangeDrawingElements();
    EXPECT_EQ(view->m_nPointSize, 120);
    EXPECT_EQ(view->m_nLineHeight, 24);
    EXPECT_EQ(view->m_wndLineHeader.m_nLineHeight, 24);
    EXPECT_EQ(view->m_wndColumnHeader.height(), 24);
    EXPECT_EQ(Tabs().m_nTabHeight, 18);
    EXPECT_EQ(Tabs().Button(0)->height(), 18);
    EXPECT_EQ(view->GetFont()->pointSize(), 12);
}

}  // namespace
