#pragma once
// What the program's plots share: a colour per series on the current palette, ticks at 1, 2 or 5
// times a power of ten, line widths that follow the device's scale, the framed panel with its
// value and time labels, and the thinning of long series to the lowest and highest value of each
// pixel column (a repaint then costs the width, not the length).
#include <QImage>
#include <QPalette>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <vector>

#include <QFontMetrics>

class QPainter;

namespace plotframe {

class ColumnSpans;

struct Range {
    double lo = 0;
    double hi = 1;
};

QColor SeriesColour(const QPalette& palette, int index);
// Halfway to the background: a recording stays behind the run it is compared with.
QColor Faded(const QPalette& palette, const QColor& colour);
// The red of errors, readable on light and dark backgrounds.
QColor ErrorColour(const QPalette& palette);
// 10 to the power of a value's decimals (0..9).
double DecimalScale(int decimals);
double NiceStep(double span, int count);
QString TickText(double v, double step);
// Widened to whole ticks; a flat range gets a span of two around its value.
Range NiceRange(double lo, double hi);
// A line of about one device pixel at scale 1 and proportionally wider above: no hairlines at
// scale 2. In logical pixels.
qreal LineWidth(const QPainter& painter);

// A thinned series drawn in about LineWidth: one-pixel strokes, laid side by side above scale 1
// (a wide pen would go through the stroker, which costs ten times as much on a long series).
void DrawThinned(QPainter& painter, const QPolygonF& line, const QColor& colour, Qt::PenStyle style = Qt::SolidLine);
// Bars written straight into an image's pixels (device pixels = logical * ratio), inside clip
// (logical): thousands of tiny fills cost more through a painter than the pixels themselves.
void FillBars(QImage& image, const std::vector<QRectF>& bars, const QRect& clip, const QColor& colour);
// Copies an opaque image onto the painter at point, in bands low enough that the copy stays on
// this thread (handing a copy out to helper threads costs more than it saves here).
void CopyOpaque(QPainter& painter, const QPoint& point, const QImage& image);
// A solid series: bars on a raster device when they join up, else the line (a vector file keeps
// lines).
void DrawSeries(QPainter& painter, const ColumnSpans& spans, int series, const QRectF& data, const Range& values,
                const QColor& colour);

// A framed panel: its title above, value ticks on the left, time ticks below when asked. The
// layout alone, ticks snapped to the device's pixels, tells whether a panel painted before
// would look the same.
struct Tick {
    qreal at = 0;  // y of a value tick, x of a time tick
    QString text;
    friend bool operator==(const Tick&, const Tick&) = default;
};
struct Panel {
    QRect rect;
    QRect frame;
    QRect data;
    int labelWidth = 0;
    bool withTimeLabels = false;
    std::vector<Tick> values;
    std::vector<Tick> times;
    friend bool operator==(const Panel&, const Panel&) = default;
};
Panel LayoutPanel(const QFontMetrics& fm, qreal ratio, const QRect& rect, const Range& values, const Range& times,
                  bool withTimeLabels);
// The panel without its time ticks, and the time ticks alone (they move as a recording grows).
void PaintPanelBody(QPainter& painter, const QPalette& palette, const Panel& panel, const QString& title);
void PaintPanelTimes(QPainter& painter, const QPalette& palette, const Panel& panel, bool lines = true);
// The time ticks' upright lines as bars a device pixel wide, for FillBars.
std::vector<QRectF> TimeLines(const Panel& panel, qreal ratio);
// The faint colour of the grid, and the same laid over the palette's base as an opaque colour.
QColor GridColour(const QPalette& palette);
QColor OpaqueGridColour(const QPalette& palette);
void PaintPanel(QPainter& painter, const QPalette& palette, const Panel& panel, const QString& title);
// Both at once.
Panel PaintPanel(QPainter& painter, const QPalette& palette, const QRect& rect, const QString& title,
                 const Range& values, const Range& times, bool withTimeLabels);

// Lowest and highest value of each series per pixel column over a time range.
class ColumnSpans {
public:
    ColumnSpans(int columns, int series, double t0, double t1);
    int Column(double t) const {
        const int c = int((t - m_t0) * m_scale);
        return c < 0 ? 0 : (c >= m_columns ? m_columns - 1 : c);
    }
    void Add(int column, int series, double v) {
        Span& s = m_spans[std::size_t(series) * std::size_t(m_columns) + std::size_t(column)];
        if (!s.any) {
            s = {v, v, true};
            return;
        }
        s.lo = v < s.lo ? v : s.lo;
        s.hi = v > s.hi ? v : s.hi;
    }
    // True when no column is empty between the series' first and last: bars then join up, else
    // the series needs its line.
    bool IsDense(int series) const;
    // Over every column of the series given (empty: all).
    Range ValueRange(const std::vector<int>& series) const;
    // One upright stroke per column joined to the next, mapped into data.
    QPolygonF Polyline(int series, const QRectF& data, const Range& values) const;
    // The same as bars a column wide reaching the previous column's end, each at least thick
    // high: on a raster device these fill far faster than a line of the same width is stroked.
    std::vector<QRectF> Bars(int series, const QRectF& data, const Range& values, qreal thick) const;

private:
    struct Span {
        double lo = 0;
        double hi = 0;
        bool any = false;
    };
    int m_columns;
    int m_series;
    double m_t0;
    double m_scale;
    std::vector<Span> m_spans;
};

}  // namespace plotframe
