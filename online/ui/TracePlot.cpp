#include "online/ui/TracePlot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/UnitCode.h"
#include "online/MonitorTrace.h"
#include "online/ui/PlotFrame.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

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
            spans.Add(column, 2 * c, a.currentValue / kPowers[std::clamp(UnitPositionDecimals(a.unitCode), 0, 9)]);
            spans.Add(column, 2 * c + 1, a.actualSpeed);
        }
    }
    return spans;
}

std::vector<int> SeriesOf(int axes, bool speed) {
    std::vector<int> series;
    for (int c = 0; c < axes; ++c)
        series.push_back(2 * c + (speed ? 1 : 0));
    return series;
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

QColor CTracePlot::AxisColour(int column) const { return plotframe::SeriesColour(palette(), column); }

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
    const bool any = m_trace && !m_trace->IsEmpty();
    double t0 = 0;
    double t1 = 1;
    if (any) {
        t0 = double(m_trace->At(0).timeMs) / 1000.0;
        t1 = std::max(t0 + 1.0, double(m_trace->At(m_trace->Count() - 1).timeMs) / 1000.0);
    }
    // Columns of the device's pixels across the whole width: the panels are a little narrower,
    // which only makes the thinning a little finer than needed.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int columns = std::max(1, int(rect.width() * ratio));
    const plotframe::ColumnSpans spans = any ? Thin(*m_trace, columns, t0, t1) : plotframe::ColumnSpans(1, 0, 0, 1);
    const int top = legend.bottom() + line / 2;
    const int bottom = rect.bottom() - 2 * line - line / 2;
    const int half = (bottom - top - line) / 2;
    for (const bool speed : {false, true}) {
        const std::vector<int> series = SeriesOf(any ? m_trace->AxisCount() : 0, speed);
        const plotframe::Range raw = spans.ValueRange(series);
        const plotframe::Range values = plotframe::NiceRange(raw.lo, raw.hi);
        const QRect panelRect(rect.left(), top + (speed ? half + line : 0), rect.width(), half);
        const plotframe::Panel panel =
            plotframe::PaintPanel(painter, palette(), panelRect,
                                  Resources::LoadString(speed ? IDS_TRACE_SPEED : IDS_TRACE_POSITION), values,
                                  {t0, t1}, speed);
        if (!any)
            continue;
        painter.save();
        painter.setClipRect(panel.frame);
        // Thinned lines are mostly level or upright strokes, which need no smoothing and cost far
        // less without it.
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int c = 0; c < m_trace->AxisCount(); ++c)
            plotframe::DrawThinned(painter, spans.Polyline(series[std::size_t(c)], panel.data, values), AxisColour(c));
        painter.restore();
    }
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
