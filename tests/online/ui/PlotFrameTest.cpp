// What the plots draw at their edges: the last time label and a legend wider than its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "online/MonitorTrace.h"
#include "online/ui/PlotFrame.h"
#include "online/ui/TracePlot.h"

namespace {

// The leftmost and rightmost columns holding a pixel other than the background, -1 when none.
std::pair<int, int> InkColumns(const QImage& image, QColor background) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(PlotFrameTest, TimeLabelsAtTheEdgesStayInsideThePanel) {
    const QRect panelRect(40, 0, 300, 160);
    QImage image(420, 200, QImage::Format_RGB32);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Text, Qt::black);
    image.fill(Qt::white);
    QPainter painter(&image);
    const plotframe::Panel panel =
        plotframe::LayoutPanel(painter.fontMetrics(), 1, panelRect, {0, 1}, {0, 0.01}, true);
    ASSERT_FALSE(panel.times.empty());
    EXPECT_NEAR(panel.times.back().at, panel.frame.right(), 1) << "the last tick stands on the frame's edge";
    plotframe::PaintPanelTimes(painter, palette, panel, false);
    painter.end();
    const auto [first, last] = InkColumns(image, Qt::white);
    ASSERT_GE(first, 0);
    EXPECT_GE(first, panelRect.left());
    EXPECT_LE(last, panelRect.right());
    EXPECT_GT(last, panelRect.right() - 10) << "the last label still reaches the edge";
}

}  // namespace

namespace {

// A colour painted through the frame's image comes back within a step or two.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 4 && std::abs(a.green() - b.green()) < 4 && std::abs(a.blue() - b.blue()) < 4;
}

// Eight axes on a narrow window: the legend flows over more lines and every axis's mark is shown
// (on one line the last captions fell off the right edge).
TEST(TracePlotLegendTest, EveryAxisKeepsItsMarkOnANarrowWindow) {
    QStringList captions;
    for (int a = 1; a <= 8; ++a)
        captions << QStringLiteral("%1 axis [A]").arg(a);
    CMonitorTrace trace(captions);
    trace.Add(TraceSample{0, {}});
    trace.Add(TraceSample{1000, {}});
    CTracePlot plot;
    plot.SetTrace(&trace);
    plot.resize(plot.fontMetrics().height() * 20, plot.fontMetrics().height() * 20);
    const QImage image = plot.grab().toImage();
    const int legendBottom = plot.fontMetrics().height() * 5;
    for (int c = 0; c < 8; ++c) {
        bool shown = false;
        for (int y = 0; y < legendBottom && !shown; ++y)
            for (int x = 0; x < image.width() && !shown; ++x)
                shown = Near(image.pixelColor(x, y), plot.AxisColour(c));
        EXPECT_TRUE(shown) << "axis " << c + 1;
    }
}

}  // namespace
