#pragma once
// What the program's plots share: a colour per series on the current palette, ticks at 1, 2 or 5
// times a power of ten, line widths that follow the device's scale, the framed panel with its
// value and time labels, and the thinning of long series to the lowest and highest value of each
// pixel column (a repaint then costs the width, not the length).
#include <QPalette>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace plotframe {

struct Range {
    double lo = 0;
    double hi = 1;
};

QColor SeriesColour(const QPalette& palette, int index);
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

// A framed panel: its title above, value ticks on the left, time ticks below when asked. Gives
// the rectangle the data is drawn in.
struct Panel {
    QRect frame;
    QRect data;
};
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
    // Over every column of the series given (empty: all).
    Range ValueRange(const std::vector<int>& series) const;
    // One upright stroke per column joined to the next, mapped into data.
    QPolygonF Polyline(int series, const QRectF& data, const Range& values) const;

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
