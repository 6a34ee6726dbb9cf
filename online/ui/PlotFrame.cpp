/*
 * Lays out and paints chart panels, and reduces long series to one low-high span for each pixel
 * column. LayoutPanel turns a rectangle, font metrics and two ranges into a Panel of frames and
 * ready-placed ticks, which the paint functions then only draw. ColumnSpans turns its spans into
 * either a polyline or a row of bars, and DrawSeries picks between them by paint engine and by
 * gaps in the data. Sizes are in logical units, with line widths and ticks fitted to whole device
 * pixels through the device pixel ratio.
 */
#include "online/ui/PlotFrame.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace plotframe {
namespace {

// Hues far apart, in the order the series come.
constexpr int kHues[] = {210, 10, 120, 280, 35, 180, 330, 60};

}  // namespace

// Colours repeat after eight series, so index 8 gets the hue of index 0; index must not be
// negative. The lightness of the Base colour decides the theme: lighter lines on a dark
// background, darker ones on a light background.
QColor SeriesColour(const QPalette& palette, int index) {
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    return QColor::fromHsl(kHues[index % 8], dark ? 200 : 220, dark ? 165 : 95).toRgb();
}

// The midpoint between the colour and the background, computed per channel. The result is opaque,
// so overlapping faded lines do not build up as translucent ones would.
QColor Faded(const QPalette& palette, const QColor& colour) {
    const QColor b = palette.color(QPalette::Base);
    return QColor((colour.red() + b.red()) / 2, (colour.green() + b.green()) / 2, (colour.blue() + b.blue()) / 2);
}

QColor ErrorColour(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128 ? QColor(255, 96, 96) : QColor(200, 0, 0);
}

// Ten to the power of decimals, from a table; the argument is clamped to 0..9, so 12 gives 1e9 and
// a negative count gives 1.
double DecimalScale(int decimals) {
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return kPowers[std::clamp(decimals, 0, 9)];
}

// The smallest step of 1, 2 or 5 times a power of ten that covers the span in at most count steps.
// A span of 7 in 4 steps needs 1.75 and gets 2; a span of 37 needs 9.25, which 1, 2 and 5 all
// miss, so the last line gives 10. An empty span or count gives 1, so callers can divide by the
// result.
double NiceStep(double span, int count) {
    if (span <= 0 || count <= 0)
        return 1;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw)
            return m * power;
    }
    return 10 * power;
}

QString TickText(double v, double step) {
    // Just enough decimals to tell neighbouring ticks apart: a step of 0.05 gives ceil(1.3) = 2, a
    // step of 20 gives none. The count is capped at 6 below.
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    // Adding up steps can leave a tiny remainder instead of zero, which would print as "-0.00";
    // anything below a millionth of a step is shown as 0.
    return QString::number(std::abs(v) < step / 1e6 ? 0.0 : v, 'f', std::min(decimals, 6));
}

// Widens a range outwards to whole steps: 3..47 has a step of 20 and becomes 0..60. A flat range
// is opened by 1 on both sides first, so 5..5 becomes 4..6 and the result has a height to divide
// by.
Range NiceRange(double lo, double hi) {
    if (hi - lo < 1e-9) {
        lo -= 1;
        hi += 1;
    }
    const double step = NiceStep(hi - lo, 4);
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step};
}

qreal LineWidth(const QPainter& painter) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    return std::max<qreal>(1.0, std::round(ratio)) / ratio;
}

void DrawThinned(QPainter& painter, const QPolygonF& line, const QColor& colour, Qt::PenStyle style) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int strokes = std::max(1, int(std::lround(ratio)));
    QPen pen(colour, 1, style);
    // A cosmetic pen ignores the painter's scaling and stays one device pixel wide, so the
    // thickness has to come from repeated strokes.
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (int k = 0; k < strokes; ++k) {
        // Each further stroke is shifted by one device pixel both ways: at a ratio of 2 the second
        // one lies 0.5 logical units right and down.
        const qreal d = k / ratio;
        painter.drawPolyline(k == 0 ? line : line.translated(d, d));
    }
}

// Both ranges need hi above lo, since tick positions divide by their spans. The metrics must
// belong to the font the panel is painted with, or the labels will not fit the space kept for
// them.
Panel LayoutPanel(const QFontMetrics& fm, qreal ratio, const QRect& rect, const Range& values, const Range& times,
                  bool withTimeLabels) {
    const int line = fm.height();
    const double vStep = NiceStep(values.hi - values.lo, 4);
    Panel panel;
    panel.rect = rect;
    panel.withTimeLabels = withTimeLabels;
    panel.labelWidth = std::max(fm.horizontalAdvance(TickText(values.lo, vStep)),
                                fm.horizontalAdvance(TickText(values.hi, vStep))) + line / 2;
    // One text line is kept above for the title, one at the right, and one below only for time
    // labels. With a 400 x 200 rectangle, a line of 16 and a labelWidth of 38, the frame starts at
    // x 54 and measures 330 x 168.
    panel.frame = QRect(rect.left() + panel.labelWidth + line, rect.top() + line,
                        rect.width() - panel.labelWidth - 2 * line, rect.height() - line - (withTimeLabels ? line : 0));
    // Lines along the lowest or highest value stay clear of the frame.
    panel.data = panel.frame.adjusted(0, line / 4, 0, -line / 4);
    const QRect& data = panel.data;
    const QRect& plot = panel.frame;
    // Rounds to a whole device pixel, so that grid lines do not smear over two.
    const auto snap = [ratio](double v) { return std::round(v * ratio) / ratio; };
    // Ticks on whole steps inside the range only: a range whose end is not a whole step of the
    // ticks would put a label beside the next panel.
    const double tolerance = vStep * 1e-6;
    // The tolerance keeps an end tick that rounding pushes past the range: for 0..0.6, three steps
    // of 0.2 add up to slightly more than 0.6.
    for (double v = std::ceil((values.lo - tolerance) / vStep) * vStep; v <= values.hi + tolerance; v += vStep)
        panel.values.push_back(
            {snap(data.bottom() - (v - values.lo) / (values.hi - values.lo) * data.height()), TickText(v, vStep)});
    // Allows about one label per five text heights, but at least two steps: a plot 330 wide with a
    // line of 16 aims at 4 steps, so times 0..37 get ticks at 0, 10, 20 and 30.
    const double tStep = NiceStep(times.hi - times.lo, std::max(2, plot.width() / (line * 5)));
    for (double t = std::ceil(times.lo / tStep - 1e-6) * tStep; t <= times.hi + tStep * 1e-6; t += tStep)
        panel.times.push_back(
            {snap(plot.left() + (t - times.lo) / (times.hi - times.lo) * plot.width()), TickText(t, tStep)});
    return panel;
}

namespace {

QPen GridPen(const QPainter& painter, const QPalette& palette) { return QPen(GridColour(palette), LineWidth(painter)); }

}  // namespace

QColor GridColour(const QPalette& palette) {
    // Solid and faint: dotted pens cost more than all the lines together.
    QColor grid = palette.color(QPalette::Mid);
    grid.setAlpha(110);
    return grid;
}

// What GridColour looks like once blended over the background, as an opaque colour for drawing
// that does not blend. A channel of 160 over 255 gives (160 * 110 + 255 * 145) / 255 = 214.
QColor OpaqueGridColour(const QPalette& palette) {
    const QColor grid = GridColour(palette);
    const QColor base = palette.color(QPalette::Base);
    const auto mix = [&](int g, int b) { return (g * grid.alpha() + b * (255 - grid.alpha())) / 255; };
    return QColor(mix(grid.red(), base.red()), mix(grid.green(), base.green()), mix(grid.blue(), base.blue()));
}

// The vertical grid lines as filled rectangles centred on their ticks, in the form FillBars takes.
// The width follows the same rule as LineWidth, from a ratio because there is no painter here.
std::vector<QRectF> TimeLines(const Panel& panel, qreal ratio) {
    std::vector<QRectF> lines;
    const qreal width = std::max<qreal>(1.0, std::round(ratio)) / ratio;
    for (const Tick& tick : panel.times)
        lines.emplace_back(QPointF(tick.at - width / 2, panel.frame.top()), QPointF(tick.at + width / 2, panel.frame.bottom()));
    return lines;
}

void PaintPanelBody(QPainter& painter, const QPalette& palette, const Panel& panel, const QString& title) {
    const int line = painter.fontMetrics().height();
    const QColor text = palette.color(QPalette::Text);
    const QPen gridPen = GridPen(painter, palette);
    const QRect& plot = panel.frame;
    painter.setPen(text);
    painter.drawText(QRect(plot.left(), panel.rect.top(), plot.width(), line), Qt::AlignLeft | Qt::AlignVCenter, title);
    for (const Tick& tick : panel.values) {
        painter.setPen(gridPen);
        painter.drawLine(QPointF(plot.left(), tick.at), QPointF(plot.right(), tick.at));
        painter.setPen(text);
        // The label box ends half a text line short of the frame, which leaves a gap between the
        // numbers and the plot.
        painter.drawText(QRectF(panel.rect.left(), tick.at - line / 2.0, panel.labelWidth + line / 2.0, line),
                         Qt::AlignRight | Qt::AlignVCenter, tick.text);
    }
    // The frame comes last, so it covers the ends of the grid lines. drawRect also fills with the
    // painter's current brush, so the painter must come without one or the grid is painted over.
    painter.setPen(QPen(text, LineWidth(painter)));
    painter.drawRect(plot);
}

void PaintPanelTimes(QPainter& painter, const QPalette& palette, const Panel& panel, bool lines) {
    const int line = painter.fontMetrics().height();
    const QPen gridPen = GridPen(painter, palette);
    const QRect& plot = panel.frame;
    for (const Tick& tick : panel.times) {
        painter.setPen(gridPen);
        // The lines stop one unit inside the frame, which PaintPanelBody has already drawn. With
        // lines false only the labels are painted, leaving the lines to the caller.
        if (lines)
            painter.drawLine(QPointF(tick.at, plot.top() + 1), QPointF(tick.at, plot.bottom() - 1));
        if (panel.withTimeLabels) {
            painter.setPen(palette.color(QPalette::Text));
            // Centred under its tick, but kept inside the panel: the last label sits at the edge.
            const qreal width = painter.fontMetrics().horizontalAdvance(tick.text);
            // In a panel reaching from 0 to 399, a label 40 wide under a tick at 390 would start
            // at 370 and is moved back to 360. The left limit is applied last, so it wins for a
            // label wider than the panel.
            const qreal left = std::max(qreal(panel.rect.left()),
                                        std::min(tick.at - width / 2, panel.rect.right() + 1 - width));
            painter.drawText(QRectF(left, plot.bottom() + 2, width, line), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                             tick.text);
        }
    }
}

void PaintPanel(QPainter& painter, const QPalette& palette, const Panel& panel, const QString& title) {
    PaintPanelBody(painter, palette, panel, title);
    PaintPanelTimes(painter, palette, panel);
}

// Lays out with the painter's own font and device ratio, paints, and returns the layout so that
// the caller can place the curves in the same geometry.
Panel PaintPanel(QPainter& painter, const QPalette& palette, const QRect& rect, const QString& title,
                 const Range& values, const Range& times, bool withTimeLabels) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const Panel panel = LayoutPanel(painter.fontMetrics(), ratio, rect, values, times, withTimeLabels);
    PaintPanel(painter, palette, panel, title);
    return panel;
}

// At least one column, and a time span of at least 1e-9, keep the scale finite; it is in columns
// per time unit, so 600 columns over 0..30 give 20. The later initialisers read m_columns, so it
// must stay declared before them. Spans are stored series after series, m_columns for each.
ColumnSpans::ColumnSpans(int columns, int series, double t0, double t1)
    : m_columns(std::max(1, columns)),
      m_series(std::max(0, series)),
      m_t0(t0),
      m_scale(double(m_columns) / std::max(1e-9, t1 - t0)),
      m_spans(std::size_t(m_columns) * std::size_t(m_series)) {}

// True when no empty column lies between the first and the last filled one: columns 3, 4, 5 give 5
// - 3 + 1 = 3 and pass, while 3 and 5 alone do not. Empty columns at either end do not matter; a
// series without data is not dense. The series index is not checked.
bool ColumnSpans::IsDense(int series) const {
    const Span* spans = m_spans.data() + std::size_t(series) * std::size_t(m_columns);
    int first = -1, last = -1, filled = 0;
    for (int c = 0; c < m_columns; ++c) {
        if (!spans[c].any)
            continue;
        first = first < 0 ? c : first;
        last = c;
        ++filled;
    }
    return filled > 0 && filled == last - first + 1;
}

// An empty list means every series. Without any data the result is 0..0, which NiceRange can still
// open into a usable range.
Range ColumnSpans::ValueRange(const std::vector<int>& series) const {
    bool any = false;
    Range r{0, 0};
    for (int s = 0; s < m_series; ++s) {
        if (!series.empty() && std::find(series.begin(), series.end(), s) == series.end())
            continue;
        for (int c = 0; c < m_columns; ++c) {
            const Span& span = m_spans[std::size_t(s) * std::size_t(m_columns) + std::size_t(c)];
            if (!span.any)
                continue;
            r.lo = any ? std::min(r.lo, span.lo) : span.lo;
            r.hi = any ? std::max(r.hi, span.hi) : span.hi;
            any = true;
        }
    }
    return r;
}

// Up to two points per filled column, at the column's centre. Empty columns are skipped, so the
// line runs straight across a gap. Values outside the range land outside data; clipping is up to
// the caller.
QPolygonF ColumnSpans::Polyline(int series, const QRectF& data, const Range& values) const {
    QPolygonF line;
    line.reserve(2 * m_columns);
    const double yScale = data.height() / std::max(1e-12, values.hi - values.lo);
    const double xScale = data.width() / m_columns;
    const Span* spans = m_spans.data() + std::size_t(series) * std::size_t(m_columns);
    for (int c = 0; c < m_columns; ++c) {
        if (!spans[c].any)
            continue;
        const double x = data.left() + (c + 0.5) * xScale;
        const double yLow = data.bottom() - (spans[c].lo - values.lo) * yScale;
        const double yHigh = data.bottom() - (spans[c].hi - values.lo) * yScale;
        // The end nearer the previous column first, so that the join does not cross the stroke.
        const bool rising = line.isEmpty() || std::abs(yLow - line.back().y()) <= std::abs(yHigh - line.back().y());
        line << QPointF(x, rising ? yLow : yHigh);
        if (yLow != yHigh)
            line << QPointF(x, rising ? yHigh : yLow);
    }
    return line;
}

// The same curve as Polyline, as one upright bar per filled column. Only the vertical part of a
// join is covered, so a gap between columns stays blank; hence the IsDense test in DrawSeries.
std::vector<QRectF> ColumnSpans::Bars(int series, const QRectF& data, const Range& values, qreal thick) const {
    std::vector<QRectF> bars;
    bars.reserve(std::size_t(m_columns));
    const double yScale = data.height() / std::max(1e-12, values.hi - values.lo);
    const double xScale = data.width() / m_columns;
    const Span* spans = m_spans.data() + std::size_t(series) * std::size_t(m_columns);
    double previous = 0;
    bool any = false;
    for (int c = 0; c < m_columns; ++c) {
        if (!spans[c].any)
            continue;
        double top = data.bottom() - (spans[c].hi - values.lo) * yScale;
        double bottom = data.bottom() - (spans[c].lo - values.lo) * yScale;
        // Reaching the previous column's nearer end joins the two as a line would.
        const double from = any ? std::min(top, previous) : top;
        const double to = any ? std::max(bottom, previous) : bottom;
        const bool rising = !any || std::abs(bottom - previous) <= std::abs(top - previous);
        // Remembers the end where the stroke leaves the column, before the thickness is added, so
        // that padding does not pile up. After 100, a column from 40 to 90 gives a bar from 40 to
        // 100 and leaves 40 for the next.
        previous = rising ? top : bottom;
        top = from - thick / 2;
        bottom = std::max(to + thick / 2, top + thick);
        const double left = data.left() + c * xScale;
        // Columns narrower than the line are widened to its thickness, so the stroke does not
        // fade.
        bars.emplace_back(QPointF(left, top), QPointF(std::max(left + xScale, left + thick), bottom));
        any = true;
    }
    return bars;
}

// Writes straight into the image's pixels, replacing what is there without blending, so the colour
// should be opaque. Bars and clip are in logical units.
void FillBars(QImage& image, const std::vector<QRectF>& bars, const QRect& clip, const QColor& colour) {
    const qreal ratio = image.devicePixelRatio();
    // Rounds inwards, so only device pixels wholly inside the clip are touched. QRect's right and
    // bottom are inclusive, hence the + 1 before scaling and the - 1 after.
    const QRect device = QRect(QPoint(int(std::ceil(clip.left() * ratio)), int(std::ceil(clip.top() * ratio))),
                               QPoint(int(std::floor((clip.right() + 1) * ratio)) - 1,
                                      int(std::floor((clip.bottom() + 1) * ratio)) - 1))
                             .intersected(image.rect());
    // The loops below store whole 32-bit pixels; an image of another format is left unchanged.
    if (device.isEmpty() || (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
                             image.format() != QImage::Format_ARGB32_Premultiplied))
        return;
    const QRgb pixel = colour.rgba();
    // bits() detaches an image that shares its data, so the writes reach this image only; it is
    // called once, before the loops.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Rounded by hand: the library's rounding costs more than the pixels of a short bar.
    const auto round = [ratio](qreal v) { return int(std::floor(v * ratio + 0.5)); };
    for (const QRectF& bar : bars) {
        const int x0 = std::max(device.left(), round(bar.left()));
        // The last pixel is inclusive and never before the first: a bar from 10.2 to 10.4 rounds
        // to 10 at both ends and still fills pixel 10. A bar from 10 to 12 fills 10 and 11, so
        // neighbours do not overlap.
        const int x1 = std::min(device.right(), std::max(round(bar.right()), round(bar.left()) + 1) - 1);
        const int y0 = std::max(device.top(), round(bar.top()));
        const int y1 = std::min(device.bottom(), std::max(round(bar.bottom()), round(bar.top()) + 1) - 1);
        for (int y = y0; y <= y1; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = x0; x <= x1; ++x)
                row[x] = pixel;
        }
    }
}

// Source mode replaces the target's pixels, alpha included, instead of blending. The image goes
// over in bands of 48 rows, so 100 rows make 48, 48 and 4; source rectangles count image pixels,
// targets logical units.
void CopyOpaque(QPainter& painter, const QPoint& point, const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    constexpr int kBand = 48;
    for (int y = 0; y < image.height(); y += kBand) {
        const QRect source(0, y, image.width(), std::min(kBand, image.height() - y));
        painter.drawImage(QRectF(point.x(), point.y() + y / ratio, source.width() / ratio, source.height() / ratio),
                          image, source);
    }
    painter.restore();
}

void DrawSeries(QPainter& painter, const ColumnSpans& spans, int series, const QRectF& data, const Range& values,
                const QColor& colour) {
    QPaintEngine* engine = painter.paintEngine();
    // Bars are used only on the raster engine and for a series without gaps; anything else is
    // stroked as a polyline, which also bridges the gaps.
    if (!engine || engine->type() != QPaintEngine::Raster || !spans.IsDense(series)) {
        DrawThinned(painter, spans.Polyline(series, data, values), colour);
        return;
    }
    const std::vector<QRectF> bars = spans.Bars(series, data, values, LineWidth(painter));
    for (const QRectF& bar : bars)
        painter.fillRect(bar, colour);
}

}  // namespace plotframe
