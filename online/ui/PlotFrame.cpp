#include "online/ui/PlotFrame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace plotframe {
namespace {

// Hues far apart, in the order the series come.
constexpr int kHues[] = {210, 10, 120, 280, 35, 180, 330, 60};

}  // namespace

QColor SeriesColour(const QPalette& palette, int index) {
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    return QColor::fromHsl(kHues[index % 8], dark ? 200 : 220, dark ? 165 : 95).toRgb();
}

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
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    return QString::number(std::abs(v) < step / 1e6 ? 0.0 : v, 'f', std::min(decimals, 6));
}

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
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (int k = 0; k < strokes; ++k) {
        const qreal d = k / ratio;
        painter.drawPolyline(k == 0 ? line : line.translated(d, d));
    }
}

Panel PaintPanel(QPainter& painter, const QPalette& palette, const QRect& rect, const QString& title,
                 const Range& values, const Range& times, bool withTimeLabels) {
    const QFontMetrics fm = painter.fontMetrics();
    const int line = fm.height();
    const double vStep = NiceStep(values.hi - values.lo, 4);
    const int labelWidth = std::max(fm.horizontalAdvance(TickText(values.lo, vStep)),
                                    fm.horizontalAdvance(TickText(values.hi, vStep))) + line / 2;
    Panel panel;
    panel.frame = QRect(rect.left() + labelWidth + line, rect.top() + line, rect.width() - labelWidth - 2 * line,
                        rect.height() - line - (withTimeLabels ? line : 0));
    // Lines along the lowest or highest value stay clear of the frame.
    panel.data = panel.frame.adjusted(0, line / 4, 0, -line / 4);
    const QColor text = palette.color(QPalette::Text);
    // Solid and faint: dotted pens cost more than all the lines together.
    QColor grid = palette.color(QPalette::Mid);
    grid.setAlpha(110);
    const QPen gridPen(grid, LineWidth(painter));
    painter.setPen(text);
    painter.drawText(QRect(panel.frame.left(), rect.top(), panel.frame.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     title);
    const QRect& data = panel.data;
    const QRect& plot = panel.frame;
    const auto yOf = [&](double v) { return data.bottom() - (v - values.lo) / (values.hi - values.lo) * data.height(); };
    const auto xOf = [&](double t) { return plot.left() + (t - times.lo) / (times.hi - times.lo) * plot.width(); };
    for (double v = values.lo; v <= values.hi + vStep / 2; v += vStep) {
        painter.setPen(gridPen);
        painter.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
        painter.setPen(text);
        painter.drawText(QRectF(rect.left(), yOf(v) - line / 2.0, labelWidth + line / 2.0, line),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(v, vStep));
    }
    const double tStep = NiceStep(times.hi - times.lo, std::max(2, plot.width() / (line * 5)));
    for (double t = std::ceil(times.lo / tStep) * tStep; t <= times.hi + tStep / 1000; t += tStep) {
        painter.setPen(gridPen);
        painter.drawLine(QPointF(xOf(t), plot.top()), QPointF(xOf(t), plot.bottom()));
        if (withTimeLabels) {
            painter.setPen(text);
            painter.drawText(QRectF(xOf(t) - line * 3, plot.bottom() + 2, line * 6, line),
                             Qt::AlignHCenter | Qt::AlignTop, TickText(t, tStep));
        }
    }
    painter.setPen(QPen(text, LineWidth(painter)));
    painter.drawRect(plot);
    return panel;
}

ColumnSpans::ColumnSpans(int columns, int series, double t0, double t1)
    : m_columns(std::max(1, columns)),
      m_series(std::max(0, series)),
      m_t0(t0),
      m_scale(double(m_columns) / std::max(1e-9, t1 - t0)),
      m_spans(std::size_t(m_columns) * std::size_t(m_series)) {}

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

}  // namespace plotframe
