#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <functional>

#include "GridFixture.h"

namespace {

using ScrollPaintTest = GridFixture;

// What the window shows of the widget: the pixels on screen, not a fresh paint.
QImage Shown(QWidget& widget) {
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage();
}

// The same after the widget was painted in one piece.
QImage Whole(QWidget& widget) {
    widget.repaint();
    QApplication::processEvents();
    return Shown(widget);
}

// A scroll moves the pixels in view and paints only what it brings in; the cells, both headers
// and both scroll bars then show exactly what a full paint would.
TEST_F(ScrollPaintTest, ScrolledPixelsAndPaintedStripsMatchAFullPaint) {
    struct Step {
        const char* name;
        UINT code;
        bool vertical;
    };
    const Step steps[] = {
        {"line down", SB_LINEDOWN, true}, {"line down again", SB_LINEDOWN, true}, {"line up", SB_LINEUP, true},
        {"page down", SB_PAGEDOWN, true}, {"column right", SB_LINERIGHT, false},  {"column left", SB_LINELEFT, false},
    };
    // Wide enough that a horizontal scroll has somewhere to go.
    view->GetColumnProp(0, kText)->m_rcHeader.right += 1200;
    view->RedrawWindow();
    QApplication::processEvents();
    for (const Step& s : steps) {
        if (s.vertical)
            view->OnVScroll(s.code, 0);
        else
            view->OnHScroll(s.code, 0);
        QApplication::processEvents();
        const QImage cells = Shown(*view->viewport());
        const QImage lines = Shown(view->m_wndLineHeader);
        const QImage columns = Shown(view->m_wndColumnHeader);
        const QImage across = Shown(*view->horizontalScrollBar());
        const QImage down = Shown(*view->verticalScrollBar());
        EXPECT_EQ(cells, Whole(*view->viewport())) << s.name;
        EXPECT_EQ(lines, Whole(view->m_wndLineHeader)) << s.name;
        EXPECT_EQ(columns, Whole(view->m_wndColumnHeader)) << s.name;
        EXPECT_EQ(across, Whole(*view->horizontalScrollBar())) << s.name;
        EXPECT_EQ(down, Whole(*view->verticalScrollBar())) << s.name;
    }
}

// The point a user clicks to press a part of a scroll bar.
QPoint PartOf(QScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
}

void Wheel(QWidget& widget, int delta) {
    const QPointF at(200, 100);
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

// However a user scrolls, the scroll bars, the cells and the line header show what a full paint
// shows: the bar repaints only about its handle when nothing else on it changes.
TEST_F(ScrollPaintTest, EveryWayOfScrollingShowsWhatAFullPaintShows) {
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    QScrollBar& bar = *view->verticalScrollBar();
    const auto click = [&bar](QStyle::SubControl part) { QTest::mouseClick(&bar, Qt::LeftButton, {}, PartOf(bar, part)); };
    const Step steps[] = {
        {"the cursor moved below the last full line", [&] {
             Click(view->VisibleRows() - 1, kNumber);
             Key(Qt::Key_Down);
             Key(Qt::Key_Down);
         }},
        {"the cursor moved above the top line", [&] {
             for (int i = 0; i < view->VisibleRows(); ++i)
                 Key(Qt::Key_Up);
         }},
        {"the wheel towards the user", [&] { Wheel(*view->viewport(), -120); }},
        {"the wheel away", [&] { Wheel(*view->viewport(), 120); }},
        {"the down arrow clicked", [&] { click(QStyle::SC_ScrollBarAddLine); }},
        {"the page below the handle clicked", [&] { click(QStyle::SC_ScrollBarAddPage); }},
        {"the up arrow clicked", [&] { click(QStyle::SC_ScrollBarSubLine); }},
        {"the last line reached", [&] { Key(Qt::Key_End, Qt::ControlModifier); }},
        {"one line up from the end", [&] { click(QStyle::SC_ScrollBarSubLine); }},
        {"the first line reached", [&] { Key(Qt::Key_Home, Qt::ControlModifier); }},
        {"one line down from the top", [&] { click(QStyle::SC_ScrollBarAddLine); }},
    };
    int top = view->TopLine();
    for (const Step& s : steps) {
        s.act();
        QApplication::processEvents();
        EXPECT_NE(view->TopLine(), top) << s.name;
        top = view->TopLine();
        const QImage shownBar = Shown(bar);
        const QImage cells = Shown(*view->viewport());
        const QImage lines = Shown(view->m_wndLineHeader);
        EXPECT_EQ(shownBar, Whole(bar)) << s.name;
        EXPECT_EQ(cells, Whole(*view->viewport())) << s.name;
        EXPECT_EQ(lines, Whole(view->m_wndLineHeader)) << s.name;
    }
}

}  // namespace
