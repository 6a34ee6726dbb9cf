#include "online/ui/TracePlot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "model/UnitCode.h"
#include "online/MonitorTrace.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// Hues far apart, in the order the axes come.
constexpr int kHues[kMonitorAxisCount] = {210, 10, 120, 280, 35, 180, 330, 60};

constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

double Value(const DataMonitorAxis& axis, bool speed) {
    if (speed)
        return axis.actualSpeed;
    return axis.currentValue / kPowers[std::clamp(UnitPositionDecimals(axis.unitCode), 0, 9)];
}

// A step of 1, 2 or 5 times a power of ten that gives at most about count ticks over the span.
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

struct Range {
    double lo = 0;
    double hi = 1;
};

Range ValueRange(const CMonitorTrace& trace, bool speed) {
    Range r{0, 0};
    bool any = false;
    for (std::size_t i = 0; i < trace.Count(); ++i) {
        for (int c = 0; c < trace.AxisCount(); ++c) {
            const double v = Value(trace.At(i).axes[std::size_t(c)], speed);
            r.lo = any ? std::min(r.lo, v) : v;
            r.hi = any ? std::max(r.hi, v) : v;
            any = true;
        }
    }
    if (r.hi - r.lo < 1e-9) {
        r.lo -= 1;
        r.hi += 1;
    }
    const double step = NiceStep(r.hi - r.lo, 4);
    return {std::floor(r.lo / step) * step, std::ceil(r.hi / step) * step};
}

QString TickText(double v, double step) {
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    return QString::number(v, 'f', std::min(decimals, 6));
}

}  // namespace

CTracePlot::CTracePlot(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
}

void CTracePlot::SetTrace(const CMonitorTrace* trace) {
    m_trace = trace;
    update();
}

QColor CTracePlot::AxisColour(int column) const {
    const bool dark = palette().color(QPalette::Base).lightness() < 128;
    return QColor::fromHsl(kHues[column % kMonitorAxisCount], dark ? 200 : 220, dark ? 165 : 95).toRgb();
}

QSize CTracePlot::sizeHint() const {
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

void CTracePlot::Render(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(rect, palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    const int line = painter.fontMetrics().height();
    const QRect legend(rect.left() + line / 2, rect.top() + line / 4, rect.width() - line, line + line / 2);
    PaintLegend(painter, legend);
    double t0 = 0;
    double t1 = 1;
    if (m_trace && !m_trace->IsEmpty()) {
        t0 = double(m_trace->At(0).timeMs) / 1000.0;
        t1 = std::max(t0 + 1.0, double(m_trace->At(m_trace->Count() - 1).timeMs) / 1000.0);
    }
    const int top = legend.bottom() + line / 2;
    const int bottom = rect.bottom() - 2 * line - line / 2;
    const int half = (bottom - top - line) / 2;
    PaintPanel(painter, QRect(rect.left(), top, rect.width(), half), false, t0, t1, false);
    PaintPanel(painter, QRect(rect.left(), top + half + line, rect.width(), half), true, t0, t1, true);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(rect.left(), rect.bottom() - line - line / 4, rect.width(), line), Qt::AlignCenter,
                     Resources::LoadString(IDS_TRACE_TIME));
    painter.restore();
}

void CTracePlot::PaintLegend(QPainter& painter, const QRect& rect) const {
    painter.setPen(palette().color(QPalette::Text));
    if (!m_trace || m_trace->AxisCount() == 0 || m_trace->IsEmpty()) {
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, Resources::LoadString(IDS_TRACE_EMPTY));
        return;
    }
    const int line = painter.fontMetrics().height();
    int x = rect.left();
    for (int c = 0; c < m_trace->AxisCount(); ++c) {
        const QString caption = m_trace->Captions()[c];
        painter.fillRect(QRect(x, rect.center().y() - line / 6, line, std::max(2, line / 3)), AxisColour(c));
        x += line + line / 4;
        painter.setPen(palette().color(QPalette::Text));
        const int width = painter.fontMetrics().horizontalAdvance(caption);
        painter.drawText(QRect(x, rect.top(), width + 2, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
        x += width + line;
    }
}

void CTracePlot::PaintPanel(QPainter& painter, const QRect& rect, bool speed, double t0, double t1,
                            bool withTimeLabels) const {
    const QFontMetrics fm = painter.fontMetrics();
    const int line = fm.height();
    const Range range = m_trace && !m_trace->IsEmpty() ? ValueRange(*m_trace, speed) : Range{};
    const double vStep = NiceStep(range.hi - range.lo, 4);
    const int labelWidth = std::max(fm.horizontalAdvance(TickText(range.lo, vStep)),
                                    fm.horizontalAdvance(TickText(range.hi, vStep))) + line / 2;
    const QRect plot(rect.left() + labelWidth + line, rect.top() + line, rect.width() - labelWidth - 2 * line,
                     rect.height() - line - (withTimeLabels ? line : 0));
    const QColor text = palette().color(QPalette::Text);
    // Solid and faint: dotted pens cost more than all the lines together.
    QColor grid = palette().color(QPalette::Mid);
    grid.setAlpha(110);
    painter.setPen(text);
    painter.drawText(QRect(plot.left(), rect.top(), plot.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     Resources::LoadString(speed ? IDS_TRACE_SPEED : IDS_TRACE_POSITION));
    // Lines along the lowest or highest value stay clear of the frame.
    const QRect data = plot.adjusted(0, line / 4, 0, -line / 4);
    const auto yOf = [&](double v) { return data.bottom() - (v - range.lo) / (range.hi - range.lo) * data.height(); };
    const auto xOf = [&](double t) { return plot.left() + (t - t0) / (t1 - t0) * plot.width(); };
    for (double v = range.lo; v <= range.hi + vStep / 2; v += vStep) {
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
        painter.setPen(text);
        painter.drawText(QRectF(rect.left(), yOf(v) - line / 2.0, labelWidth + line / 2.0, line),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(v, vStep));
    }
    const double tStep = NiceStep(t1 - t0, std::max(2, plot.width() / (line * 5)));
    for (double t = std::ceil(t0 / tStep) * tStep; t <= t1 + tStep / 1000; t += tStep) {
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(xOf(t), plot.top()), QPointF(xOf(t), plot.bottom()));
        if (withTimeLabels) {
            painter.setPen(text);
            painter.drawText(QRectF(xOf(t) - line * 3, plot.bottom() + 2, line * 6, line), Qt::AlignHCenter | Qt::AlignTop,
                             TickText(t, tStep));
        }
    }
    painter.setPen(QPen(text, 0));
    painter.drawRect(plot);
    if (!m_trace)
        return;
    painter.save();
    painter.setClipRect(plot);
    // Thinned lines are mostly level or upright strokes, which need no smoothing and cost far
    // less without it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int c = 0; c < m_trace->AxisCount(); ++c)
        PaintSeries(painter, data, c, speed, t0, t1, range.lo, range.hi);
    painter.restore();
}

// Each pixel column gets one upright stroke from its lowest to its highest value, joined to the
// next, which draws nearly the same as every point would.
void CTracePlot::PaintSeries(QPainter& painter, const QRect& plot, int column, bool speed, double t0, double t1,
                             double lo, double hi) const {
    QPolygonF line;
    int lastX = std::numeric_limits<int>::min();
    double low = 0;
    double high = 0;
    const auto flush = [&] {
        if (lastX == std::numeric_limits<int>::min())
            return;
        const auto y = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };
        // The end nearer the previous column first, so that the join does not cross the stroke.
        const bool rising = line.isEmpty() || std::abs(y(low) - line.back().y()) <= std::abs(y(high) - line.back().y());
        line << QPointF(lastX, y(rising ? low : high)) << QPointF(lastX, y(rising ? high : low));
    };
    for (std::size_t i = 0; i < m_trace->Count(); ++i) {
        const TraceSample& s = m_trace->At(i);
        const int x = int(std::lround(plot.left() + (double(s.timeMs) / 1000.0 - t0) / (t1 - t0) * plot.width()));
        const double v = Value(s.axes[std::size_t(column)], speed);
        if (x != lastX) {
            flush();
            lastX = x;
            low = high = v;
        }
        low = std::min(low, v);
        high = std::max(high, v);
    }
    flush();
        // One pixel of the device wide: every wider pen goes through the stroker, which costs ten
    // times as much on a long trace.
    QPen pen(AxisColour(column), 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPolyline(line);
}
