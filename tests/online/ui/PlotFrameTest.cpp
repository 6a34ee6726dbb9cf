// The time labels of a plot panel stay inside the panel: the last one sits at the right edge and
// was cut in half by the window when centred under its tick.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "online/ui/PlotFrame.h"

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
