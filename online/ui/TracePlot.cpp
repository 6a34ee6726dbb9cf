/*
 * Draws a trace as two stacked panels, position above speed, over the same span of time. Render
 * lays everything out from the font's line height, thins the samples to pixel columns and then
 * takes one of two paths. A raster device gets a cached frame image with the time lines and value
 * lines drawn over a copy of it, while other devices get the parts painted directly. The legend's
 * height is counted before the panels are placed, so LegendLines and PaintLegend have to break
 * lines alike.
 */
#include "online/ui/TracePlot.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <cmath>

#include "model/UnitCode.h"
#include "online/MonitorTrace.h"
#include "online/ui/PlotFrame.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// Series 2c is the current value of column c, 2c + 1 its actual speed. One pass over the trace
// fills both panels' columns.
plotframe::ColumnSpans Thin(const CMonitorTrace& trace, int columns, double t0, double t1) {
    const int axes = trace.AxisCount();
    plotframe::ColumnSpans spans(columns, 2 * axes, t0, t1);
    for (std::size_t i = 0; i < trace.Count(); ++i) {
        const TraceSample& s = trace.At(i);
        const int column = spans.Column(double(s.timeMs) / 1000.0);
        for (int c = 0; c < axes; ++c) {
            const DataMonitorAxis& a = s.axes[std::size_t(c)];
            // The position is divided by the scale for its own unit's decimals, so that axes with
            // different units can share one panel; the speed is taken as it is.
            spans.Add(column, 2 * c, a.currentValue / plotframe::DecimalScale(UnitPositionDecimals(a.unitCode)));
            spans.Add(column, 2 * c + 1, a.actualSpeed);
        }
    }
    return spans;
}

// The series numbers of one panel in axis order, matching the numbering in Thin: three axes give
// 0, 2, 4 for the position and 1, 3, 5 for the speed.
std::vector<int> SeriesOf(int axes, bool speed) {
    std::vector<int> series;
    for (int c = 0; c < axes; ++c)
        series.push_back(2 * c + (speed ? 1 : 0));
    return series;
}

}  // namespace

CTracePlot::CTracePlot(QWidget* parent) : QWidget(parent) {
    // Qt then leaves the background unpainted before paintEvent, so Render has to cover the whole
    // widget; PaintFrame's fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
}

// Only the pointer is kept, so the trace must outlive its use here or be replaced by null first.
void CTracePlot::SetTrace(const CMonitorTrace* trace) {
    m_trace = trace;
    update();
}

QColor CTracePlot::AxisColour(int column) const { return plotframe::SeriesColour(palette(), column); }

QSize CTracePlot::sizeHint() const {
    // Sizes follow the font: a line height of 16 gives 576 by 352 here and at least 320 by 224
    // below.
    const int line = fontMetrics().height();
    return {line * 36, line * 22};
}

QSize CTracePlot::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {line * 20, line * 14};
}

void CTracePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, rect());
}

// The font is set before anything is measured, because the legend, the margins and the panel
// layout all come from its metrics. The images are kept between calls, which is why they are
// mutable in a const method.
void CTracePlot::Render(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.setFont(font());
    const QFontMetrics fm = painter.fontMetrics();
    const int line = fm.height();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const bool any = m_trace && !m_trace->IsEmpty();
    double t0 = 0;
    double t1 = 1;
    if (any) {
        t0 = double(m_trace->At(0).timeMs) / 1000.0;
        // The time axis spans at least one second, so a single sample at 0 ms gives 0 to 1 and not
        // an empty range. Samples from 0 to 4500 ms give 0 to 4.5.
        t1 = std::max(t0 + 1.0, double(m_trace->At(m_trace->Count() - 1).timeMs) / 1000.0);
    }
    // Columns of the device's pixels across the whole width: the panels are a little narrower,
    // which only makes the thinning a little finer than needed.
    const int columns = std::max(1, int(rect.width() * ratio));
    // Without samples there is one column and no series, and the panels below are laid out from an
    // empty series list.
    const plotframe::ColumnSpans spans = any ? Thin(*m_trace, columns, t0, t1) : plotframe::ColumnSpans(1, 0, 0, 1);
    const int legendLines = LegendLines(fm, rect.width() - line);
    // With a line height of 16, one legend line and a rect 352 high at 0, top is 4 + 16 + 8 + 8 =
    // 36, bottom is 351 - 32 - 8 = 311 and half is (311 - 36 - 16) / 2 = 129. The speed panel then
    // starts at 36 + 129 + 16 = 181.
    const int top = rect.top() + line / 4 + legendLines * line + line / 2 + line / 2;
    const int bottom = rect.bottom() - 2 * line - line / 2;
    const int half = (bottom - top - line) / 2;
    // The frame is both the input for PaintFrame and the key of the cached image. Whatever
    // PaintFrame draws from has to be represented in it, or a change would leave the old picture
    // standing.
    Frame frame;
    frame.size = rect.size();
    frame.ratio = ratio;
    frame.palette = palette().cacheKey();
    frame.font = font().key();
    frame.texts = m_trace && !m_trace->IsEmpty() ? m_trace->Captions() : QStringList();
    frame.texts << Resources::LoadString(IDS_TRACE_POSITION) << Resources::LoadString(IDS_TRACE_SPEED)
                << Resources::LoadString(IDS_TRACE_TIME) << Resources::LoadString(IDS_TRACE_EMPTY);
    plotframe::Range values[2];
    plotframe::Panel panels[2];
    for (const bool speed : {false, true}) {
        const plotframe::Range raw = spans.ValueRange(SeriesOf(any ? m_trace->AxisCount() : 0, speed));
        values[speed] = plotframe::NiceRange(raw.lo, raw.hi);
        const QRect panelRect(0, top - rect.top() + (speed ? half + line : 0), rect.width(), half);
        panels[speed] = plotframe::LayoutPanel(fm, ratio, panelRect, values[speed], {t0, t1}, speed);
        frame.panels[speed] = panels[speed];
        // The time ticks are painted anew on every call, so they are left out of the key;
        // otherwise their moving would force the cached image to be repainted.
        frame.panels[speed].times.clear();
    }
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) {
        // A vector file: everything as lines and texts.
        painter.translate(rect.topLeft());
        PaintFrame(painter, QRect(QPoint(0, 0), rect.size()), frame);
        PaintLines(painter, spans, panels, values, any);
        painter.restore();
        return;
    }
    // The device's own format: a copy that needs no conversion is a plain copy of its rows.
    const auto* target = dynamic_cast<const QImage*>(painter.device());
    const QImage::Format format = target && (target->format() == QImage::Format_RGB32 ||
                                             target->format() == QImage::Format_ARGB32_Premultiplied)
                                      ? target->format()
                                      : QImage::Format_ARGB32_Premultiplied;
    if (!(frame == m_frameKey) || m_frame.isNull() || m_frame.format() != format) {
        // The image is sized in device pixels: 400 units at a ratio of 1.25 take 500 pixels. The
        // ratio set next lets the painting code go on using the units of the layout.
        m_frame = QImage(rect.size() * ratio, format);
        m_frame.setDevicePixelRatio(ratio);
        QPainter image(&m_frame);
        image.setFont(font());
        PaintFrame(image, QRect(QPoint(0, 0), rect.size()), frame);
        m_frameKey = frame;
    }
    // The frame copied, the moving parts over it, and the whole copied out once.
    if (m_scratch.size() != m_frame.size() || m_scratch.format() != m_frame.format())
        m_scratch = QImage(m_frame.size(), m_frame.format());
    // Set on every call, because the pixel size can stay the same while the ratio changes: 500
    // pixels are 400 units at 1.25 but 500 units at 1.
    m_scratch.setDevicePixelRatio(ratio);
    // Both images have the same size and format at this point, hence the same row length, so one
    // copy of all bytes is enough.
    std::memcpy(m_scratch.bits(), m_frame.constBits(), std::size_t(m_frame.sizeInBytes()));
    {
        // The block ends this painter before FillBars is given the image itself.
        QPainter image(&m_scratch);
        image.setFont(font());
        image.setRenderHint(QPainter::Antialiasing);
        for (const plotframe::Panel& panel : panels)
            plotframe::PaintPanelTimes(image, palette(), panel, false);
    }
    // The rectangle is drawn in by one on each side, so the grid bars stay off the panel's border.
    for (const plotframe::Panel& panel : panels)
        plotframe::FillBars(m_scratch, plotframe::TimeLines(panel, ratio), panel.frame.adjusted(1, 1, -1, -1),
                            plotframe::OpaqueGridColour(palette()));
    if (any) {
        // The line width is a whole number of device pixels and at least one: a ratio of 1.5
        // rounds to 2 pixels, which is 1.33 units, and 1.25 rounds to 1 pixel, which is 0.8 units.
        const qreal thick = std::max<qreal>(1.0, std::round(ratio)) / ratio;
        for (const bool speed : {false, true}) {
            const plotframe::Panel& panel = panels[speed];
            const std::vector<int> series = SeriesOf(m_trace->AxisCount(), speed);
            for (int c = 0; c < m_trace->AxisCount(); ++c) {
                const int one = series[std::size_t(c)];
                // A dense series is filled straight into the image as bars, one reason the scratch
                // image exists; the painter below is opened only for a series that is not dense.
                if (spans.IsDense(one)) {
                    plotframe::FillBars(m_scratch, spans.Bars(one, panel.data, values[speed], thick),
                                        panel.frame.adjusted(1, 1, -1, -1), AxisColour(c));
                    continue;
                }
                // A short recording leaves columns empty: its few points are joined by a line.
                QPainter image(&m_scratch);
                image.setClipRect(panel.frame);
                plotframe::DrawThinned(image, spans.Polyline(one, panel.data, values[speed]), AxisColour(c));
            }
        }
    }
    plotframe::CopyOpaque(painter, rect.topLeft(), m_scratch);
    painter.restore();
}

// The counterpart of the raster path for other devices. It has no pixels to fill, so even a dense
// series is drawn as a polyline; the time lines come first and so lie beneath the values.
void CTracePlot::PaintLines(QPainter& painter, const plotframe::ColumnSpans& spans, const plotframe::Panel* panels,
                            const plotframe::Range* values, bool any) const {
    painter.setRenderHint(QPainter::Antialiasing);
    for (int p = 0; p < 2; ++p)
        plotframe::PaintPanelTimes(painter, palette(), panels[p]);
    if (!any)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const bool speed : {false, true}) {
        // Saving and restoring around each panel drops its clip, so the position panel's clip does
        // not cut the speed lines.
        painter.save();
        painter.setClipRect(panels[speed].frame);
        const std::vector<int> series = SeriesOf(m_trace->AxisCount(), speed);
        for (int c = 0; c < m_trace->AxisCount(); ++c)
            plotframe::DrawThinned(painter, spans.Polyline(series[std::size_t(c)], panels[speed].data, values[speed]),
                                   AxisColour(c));
        painter.restore();
    }
}

void CTracePlot::PaintFrame(QPainter& painter, const QRect& rect, const Frame& frame) const {
    painter.fillRect(rect, palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    const int line = painter.fontMetrics().height();
    // The width and font have to be those Render used for its own count, or the legend would need
    // another number of lines than the panels leave room for.
    const int lines = LegendLines(painter.fontMetrics(), rect.width() - line);
    PaintLegend(painter, QRect(rect.left() + line / 2, rect.top() + line / 4, rect.width() - line, lines * line + line / 2));
    plotframe::PaintPanelBody(painter, palette(), frame.panels[0], Resources::LoadString(IDS_TRACE_POSITION));
    plotframe::PaintPanelBody(painter, palette(), frame.panels[1], Resources::LoadString(IDS_TRACE_SPEED));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(rect.left(), rect.bottom() - line - line / 4, rect.width(), line), Qt::AlignCenter,
                     Resources::LoadString(IDS_TRACE_TIME));
}

// The width of an axis's legend item: its colour mark, its caption and the gap after it.
int CTracePlot::LegendItemWidth(const QFontMetrics& fm, int axis) const {
    // With a line height of 16 and a caption 30 wide, an item takes 16 + 4 + 30 + 16 = 66. The
    // trace must have a caption for the axis asked for.
    const int line = fm.height();
    return line + line / 4 + fm.horizontalAdvance(m_trace->Captions()[axis]) + line;
}

// With many axes on a narrow window the captions flow over more lines instead of being cut.
int CTracePlot::LegendLines(const QFontMetrics& fm, int width) const {
    // One line is kept for the text that stands in for the legend when there is nothing to show.
    if (!m_trace || m_trace->AxisCount() == 0 || m_trace->IsEmpty())
        return 1;
    int lines = 1;
    int x = 0;
    for (int c = 0; c < m_trace->AxisCount(); ++c) {
        const int item = LegendItemWidth(fm, c);
        // The first item of a line is never moved on, however wide, so no empty line arises. Three
        // items of 66 in a width of 150 reach 66 and 132, and the third would reach 198, so it
        // starts line two.
        if (x > 0 && x + item > width) {
            ++lines;
            x = 0;
        }
        x += item;
    }
    return lines;
}

void CTracePlot::PaintLegend(QPainter& painter, const QRect& rect) const {
    painter.setPen(palette().color(QPalette::Text));
    if (!m_trace || m_trace->AxisCount() == 0 || m_trace->IsEmpty()) {
        painter.drawText(QRect(rect.left(), rect.top(), rect.width(), painter.fontMetrics().height() * 3 / 2),
                         Qt::AlignLeft | Qt::AlignVCenter, Resources::LoadString(IDS_TRACE_EMPTY));
        return;
    }
    const QFontMetrics fm = painter.fontMetrics();
    const int line = fm.height();
    int x = rect.left();
    int y = rect.top() + line / 4;
    for (int c = 0; c < m_trace->AxisCount(); ++c) {
        const int item = LegendItemWidth(fm, c);
        // The same break as in LegendLines: QRect's right edge is left + width - 1, so right() + 1
        // is the full width measured from the left.
        if (x > rect.left() && x + item > rect.right() + 1) {
            x = rect.left();
            y += line;
        }
        const QString caption = m_trace->Captions()[c];
        // The mark is a bar near the middle of the text line: with a line height of 16 it is 16
        // wide and 5 high and starts 6 below y.
        painter.fillRect(QRect(x, y + line / 2 - line / 6, line, std::max(2, line / 3)), AxisColour(c));
        const int textX = x + line + line / 4;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(textX, y, fm.horizontalAdvance(caption) + 2, line), Qt::AlignLeft | Qt::AlignVCenter,
                         caption);
        x += item;
    }
}
