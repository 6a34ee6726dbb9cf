/*
 * Draws a dry run over time: the legend on top, a position panel, a speed panel, and below them
 * one row of table bands per entry. Render fixes the time span, divides the height from what
 * legend and bands need, and thins the samples of each panel to pixel columns before drawing them.
 * A recording laid over the run appears in the position panel only. SetData drops the overlay, so
 * SetOverlay has to follow it; the data is kept by pointer and must stay alive while it is shown.
 * DryRunValue also supplies the path plot with its values.
 */
#include "online/ui/DryRunPlot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "document/DryRunData.h"
#include "model/UnitCode.h"
#include "online/MonitorTrace.h"
#include "online/ui/PlotFrame.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

double Scale(int decimals) { return plotframe::DecimalScale(decimals); }

// The series of one panel, reduced to pixel columns. The trace count travels along because it is
// also the offset from a run's series to its recorded one.
struct Thinned {
    plotframe::ColumnSpans spans;
    int traces;
};

// Series t are the run's axis traces, traces + t the recording's column laid over trace t.
Thinned Thin(const CDryRunData& data, const DryRunOverlay& overlay, bool speed, int columns, double t0, double t1) {
    // Two series per trace are reserved even when nothing is recorded. With 3 traces the run fills
    // series 0 to 2 and the recording 3 to 5.
    const int traces = int(data.Axes().size());
    Thinned out{plotframe::ColumnSpans(columns, 2 * traces, t0, t1), traces};
    const std::vector<std::int64_t>& times = data.Times();
    for (int t = 0; t < traces; ++t) {
        for (std::size_t i = 0; i < times.size(); ++i)
            out.spans.Add(out.spans.Column(double(times[i]) / 1000.0), t, DryRunValue(data, t, i, speed));
    }
    // The recording is compared by position alone, so the speed panel ends here with its second
    // half of series empty.
    if (!overlay.Any() || speed)
        return out;
    for (int t = 0; t < traces; ++t) {
        const int c = overlay.columns[std::size_t(t)];
        if (c < 0)
            continue;
        for (std::size_t i = 0; i < overlay.trace->Count(); ++i) {
            const TraceSample& s = overlay.trace->At(i);
            const DataMonitorAxis& a = s.axes[std::size_t(c)];
            // The shift moves the recording onto the run's clock: a sample at 5000 ms with a shift
            // of -2000 lies at 3.0 s. Samples that land outside t0..t1 are left out, so Column is
            // asked only for times within the panel.
            const double time = (double(s.timeMs) + overlay.shiftMs) / 1000.0;
            if (time < t0 || time > t1)
                continue;
            out.spans.Add(out.spans.Column(time), traces + t, a.currentValue / Scale(UnitPositionDecimals(a.unitCode)));
        }
    }
    return out;
}

// The longer of run and recording decides: a 4 s run with a recording whose last sample is shifted
// to 4.5 s gives 4.5. The floor of 0.001 keeps the span above zero even without data, because the
// drawing divides by it.
double EndSeconds(const CDryRunData* data, const DryRunOverlay& overlay) {
    double end = data ? double(data->EndMs()) / 1000.0 : 0;
    if (overlay.Any() && !overlay.trace->IsEmpty())
        end = std::max(end, (double(overlay.trace->At(overlay.trace->Count() - 1).timeMs) + overlay.shiftMs) / 1000.0);
    return std::max(end, 0.001);
}

}  // namespace

// The position or speed of one sample in display units. Neither index is checked, so trace must be
// below the number of axes and i below the number of samples.
double DryRunValue(const CDryRunData& data, int trace, std::size_t i, bool speed) {
    const DryRunAxisTrace& a = data.Axes()[std::size_t(trace)];
    return speed ? a.speed[i] / Scale(a.speedDecimals) : double(a.position[i]) / Scale(a.positionDecimals);
}

CDryRunPlot::CDryRunPlot(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
}

void CDryRunPlot::SetData(const CDryRunData* data) {
    m_data = data;
    m_overlay = {};
    update();
}

void CDryRunPlot::SetOverlay(const DryRunOverlay& overlay) {
    m_overlay = overlay;
    update();
}

// The colour follows the axis number and not the place in the list, so an axis looks the same here
// and in the path plot, whichever axes took part in the run. Without data the index itself picks
// the colour.
QColor CDryRunPlot::AxisColour(int trace) const {
    return plotframe::SeriesColour(palette(), m_data ? m_data->Axes()[std::size_t(trace)].axis : trace);
}

QColor CDryRunPlot::OverlayColour(int trace) const { return plotframe::Faded(palette(), AxisColour(trace)); }

QColor CDryRunPlot::ErrorColour() const { return plotframe::ErrorColour(palette()); }

QSize CDryRunPlot::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 40, line * 26};
}

QSize CDryRunPlot::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {line * 20, line * 16};
}

void CDryRunPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, rect());
}

std::vector<CDryRunPlot::LegendItem> CDryRunPlot::Legend() const {
    std::vector<LegendItem> items;
    if (!m_data || m_data->Count() == 0) {
        // The invalid colour tells PaintLegend to leave out the line sample and its space, so that
        // only the text is shown.
        items.push_back({Resources::LoadString(IDS_TRACE_EMPTY), QColor(), false});
        return items;
    }
    for (std::size_t t = 0; t < m_data->Axes().size(); ++t)
        items.push_back({Resources::LoadString(IDS_DRY_AXIS).arg(m_data->Axes()[t].axis + 1), AxisColour(int(t)), false});
    if (!m_overlay.Any())
        return items;
    // Recorded items come after all those of the run, and only for traces that have a recorded
    // column.
    for (std::size_t t = 0; t < m_data->Axes().size(); ++t) {
        if (m_overlay.columns[t] >= 0)
            items.push_back({Resources::LoadString(IDS_DRY_AXIS_RECORDED).arg(m_data->Axes()[t].axis + 1),
                             OverlayColour(int(t)), true});
    }
    return items;
}

// Flows the items over as many lines as they need; gives the height used.
int CDryRunPlot::PaintLegend(QPainter& painter, const QRect& rect, bool paint) const {
    const QFontMetrics fm = painter.fontMetrics();
    const int line = fm.height();
    int x = rect.left();
    int y = rect.top();
    for (const LegendItem& item : Legend()) {
        // Line sample, text and a gap to the next item: with a line height of 16 and a text 50
        // wide this is 20 + 50 + 16 = 86.
        const int width = (item.colour.isValid() ? line + line / 4 : 0) + fm.horizontalAdvance(item.text) + line;
        // An item at the start of a line stays there even when it is too wide; wrapping it would
        // only leave an empty line above.
        if (x > rect.left() && x + width > rect.right()) {
            x = rect.left();
            y += line;
        }
        if (paint && item.colour.isValid()) {
            QPen pen(item.colour, std::max<qreal>(2.0, line / 6.0), item.dashed ? Qt::DashLine : Qt::SolidLine);
            painter.setPen(pen);
            painter.drawLine(QPointF(x, y + line / 2.0), QPointF(x + line, y + line / 2.0));
        }
        const int textX = x + (item.colour.isValid() ? line + line / 4 : 0);
        if (paint) {
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(QRect(textX, y, width, line), Qt::AlignLeft | Qt::AlignVCenter, item.text);
        }
        x += width;
    }
    return y + line - rect.top();
}

void CDryRunPlot::Render(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(rect, palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    const int line = painter.fontMetrics().height();
    const QRect legendArea(rect.left() + line / 2, rect.top() + line / 4, rect.width() - line, rect.height());
    // The legend is painted first because its height, one line or more, decides where the panels
    // begin.
    const int legendHeight = PaintLegend(painter, legendArea, true);
    const double t0 = 0;
    const double t1 = EndSeconds(m_data, m_overlay);
    const int entries = m_data ? int(m_data->Entries().size()) : 0;
    const int bandHeight = line + line / 4;
    const int top = rect.top() + line / 4 + legendHeight + line / 4;
    // Leaves room for the time caption and the bands. With a line height of 16, a height of 400
    // from 0, two entries and a one-line legend, top is 24, bottom 399 - 20 - 40 = 339 and half
    // (339 - 24 - 16) / 2 = 149.
    const int bottom = rect.bottom() - line - line / 4 - entries * bandHeight;
    const int half = (bottom - top - line) / 2;
    QRect lastFrame;
    for (const bool speed : {false, true}) {
        const QRect panelRect(rect.left(), top + (speed ? half + line : 0), rect.width(), half);
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const bool any = m_data && m_data->Count() > 0;
        // One column per device pixel: a width of 800 at a ratio of 2 gives 1600. Without samples
        // there are no series, yet the panel is still painted with its frame.
        const Thinned thinned =
            any ? Thin(*m_data, m_overlay, speed, std::max(1, int(rect.width() * ratio)), t0, t1)
                : Thinned{plotframe::ColumnSpans(1, 0, 0, 1), 0};
        const plotframe::Range raw = thinned.spans.ValueRange({});
        const plotframe::Panel panel =
            plotframe::PaintPanel(painter, palette(), panelRect,
                                  Resources::LoadString(speed ? IDS_DRY_SPEED : IDS_DRY_POSITION),
                                  plotframe::NiceRange(raw.lo, raw.hi), {t0, t1}, speed);
        lastFrame = panel.frame;
        if (!any)
            continue;
        // The same rounding as for the panel above; with any other range the curves would not fit
        // its scale.
        const plotframe::Range values = plotframe::NiceRange(raw.lo, raw.hi);
        painter.save();
        painter.setClipRect(panel.frame);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Recordings go first so that the run's solid curves cover them where they agree.
        for (int t = 0; t < thinned.traces; ++t) {
            if (!speed && m_overlay.Any() && m_overlay.columns[std::size_t(t)] >= 0)
                plotframe::DrawThinned(painter, thinned.spans.Polyline(thinned.traces + t, panel.data, values),
                                       OverlayColour(t), Qt::DashLine);
        }
        for (int t = 0; t < thinned.traces; ++t)
            plotframe::DrawSeries(painter, thinned.spans, t, panel.data, values, AxisColour(t));
        // Ends the clipping and brings antialiasing back before the slanted error crosses are
        // drawn.
        painter.restore();
        PaintErrors(painter, panel.frame, panel.data, values, speed, t0, t1);
    }
    // The speed panel is painted last, so lastFrame is its frame. Taking its left edge and width
    // puts each band under the moment it belongs to.
    const QRect bands(lastFrame.left(), lastFrame.bottom() + line + line / 4, lastFrame.width(), entries * bandHeight);
    PaintBands(painter, bands, t0, t1);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(rect.left(), rect.bottom() - line - line / 4, rect.width(), line), Qt::AlignCenter,
                     Resources::LoadString(IDS_DRY_TIME));
    painter.restore();
}

void CDryRunPlot::PaintBands(QPainter& painter, const QRect& rect, double t0, double t1) const {
    if (!m_data || rect.height() <= 0)
        return;
    const int rows = int(m_data->Entries().size());
    const int height = rect.height() / std::max(1, rows);
    const QColor text = palette().color(QPalette::Text);
    const QFontMetrics fm = painter.fontMetrics();
    const auto xOf = [&](double ms) { return rect.left() + (ms / 1000.0 - t0) / (t1 - t0) * rect.width(); };
    for (int e = 0; e < rows; ++e) {
        // At least one pixel stays free between rows: a height of 20 gives bands of 18.
        const QRect row(rect.left(), rect.top() + e * height, rect.width(), height - std::max(1, height / 8));
        const std::vector<DryRunBand>& bands = m_data->Entries()[std::size_t(e)].bands;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            // Widened to at least one pixel, so that a table of very short duration remains
            // visible.
            const QRectF band(QPointF(xOf(double(bands[b].fromMs)), row.top()),
                              QPointF(std::max(xOf(double(bands[b].toMs)), xOf(double(bands[b].fromMs)) + 1), row.bottom()));
            // Neighbours alternate between two shades so that where one table hands over shows.
            painter.fillRect(band, palette().color(b % 2 ? QPalette::Midlight : QPalette::Mid));
            const QString number = QString::number(bands[b].table);
            // A number that does not fit with 4 pixels to spare is left out rather than cut off.
            if (fm.horizontalAdvance(number) + 4 < band.width()) {
                painter.setPen(text);
                painter.drawText(band, Qt::AlignCenter, number);
            }
        }
    }
}

void CDryRunPlot::PaintErrors(QPainter& painter, const QRect& frame, const QRect& data,
                              const plotframe::Range& values, bool speed, double t0, double t1) const {
    if (!m_data || m_data->Violations().empty())
        return;
    const int line = painter.fontMetrics().height();
    painter.save();
    painter.setClipRect(frame);
    const qreal width = plotframe::LineWidth(painter);
    for (const DryRunViolation& v : m_data->Violations()) {
        // The dashed line marks the time of the error in both panels; the cross below it is for
        // the position panel, as its height comes from a position.
        const double x = frame.left() + (double(v.timeMs) / 1000.0 - t0) / (t1 - t0) * frame.width();
        painter.setPen(QPen(ErrorColour(), 2 * width, Qt::DashLine));
        painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
        if (speed)
            continue;
        // A cross where the axis stood when the unit raised the error.
        std::size_t traceOf = 0;
        // An error names an axis number while the traces are held by index, so the matching trace
        // is looked up for its decimals.
        for (std::size_t t = 0; t < m_data->Axes().size(); ++t) {
            if (m_data->Axes()[t].axis == v.axis)
                traceOf = t;
        }
        const double value = double(v.position) / Scale(m_data->Axes()[traceOf].positionDecimals);
        // Counted up from the bottom edge: for values 0..100 on a height of 100 with the bottom at
        // 200, a value of 25 lies at 175.
        const double y = data.bottom() - (value - values.lo) / (values.hi - values.lo) * data.height();
        const double s = line / 3.0;
        painter.setPen(QPen(ErrorColour(), 2 * width));
        painter.drawLine(QPointF(x - s, y - s), QPointF(x + s, y + s));
        painter.drawLine(QPointF(x - s, y + s), QPointF(x + s, y - s));
    }
    painter.restore();
}
