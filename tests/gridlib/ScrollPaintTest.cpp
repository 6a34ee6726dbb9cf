#include <QImage>
#include <QScreen>
#include <QScrollBar>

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

// A scroll moves the pixels in view and paints only what it brings in; the cells and both
// headers then show exactly what a full paint would.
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
        EXPECT_EQ(cells, Whole(*view->viewport())) << s.name;
        EXPECT_EQ(lines, Whole(view->m_wndLineHeader)) << s.name;
        EXPECT_EQ(columns, Whole(view->m_wndColumnHeader)) << s.name;
    }
}

}  // namespace
