/*
 * Draws the path of one axis group in square panels, one per pair of axes, and tells which table
 * number lies under a point. SetData chooses the entry, paintEvent calls Render, and Render calls
 * PaintPath for each pair. PaintPath notes the rectangle of each number in m_labels, which
 * TableAt, LabelRect and the mouse handler read, so their answers match the last Render, whatever
 * device it painted on. The run's data is kept by pointer and read again at each paint, so it must
 * stay alive until SetData replaces it.
 */
#include "online/ui/DryRunPathPlot.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "document/DryRunData.h"
#include "model/UnitCode.h"
#include "online/MonitorTrace.h"
#include "online/ui/DryRunPlot.h"
#include "online/ui/PlotFrame.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// The pairs of member positions drawn for a group of n axes.
std::vector<std::pair<int, int>> Pairs(int n) {
    // The numbers are positions within the entry's traces, not axis numbers. A group of another
    // size gets no pairs and therefore no panel.
    if (n == 2)
        return {{0, 1}};
    if (n == 3)
        return {{0, 1}, {0, 2}, {1, 2}};
    return {};
}

// Both ranges widened to the larger span, so that a circle stays round in a square panel.
void Square(plotframe::Range& a, plotframe::Range& b) {
    // Each range keeps its middle: 0..10 and 0..40 become -15..25 and 0..40.
    const double span = std::max(a.hi - a.lo, b.hi - b.lo);
    const auto widen = [span](plotframe::Range& r) {
        const double mid = (r.lo + r.hi) / 2;
        r = {mid - span / 2, mid + span / 2};
    };
    widen(a);
    widen(b);
}

}  // namespace

CDryRunPathPlot::CDryRunPathPlot(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
}

bool CDryRunPathPlot::SetData(const CDryRunData* data) {
    m_data = data;
    // The overlay's columns are indexed by the traces of the old data, so it is dropped and has to
    // be set again after this call. The labels go too, or a click before the next paint could hit
    // a number of the previous run.
    m_entry = -1;
    m_overlay = {};
    m_labels.clear();
    if (data) {
        for (std::size_t e = 0; e < data->Entries().size() && m_entry < 0; ++e) {
            const std::size_t n = data->Entries()[e].traces.size();
            if (n == 2 || n == 3)
                m_entry = int(e);
        }
    }
    update();
    return m_entry >= 0;
}

void CDryRunPathPlot::SetOverlay(const DryRunOverlay& overlay) {
    m_overlay = overlay;
    update();
}

// An entry is chosen only when there is data, so m_entry >= 0 also means that m_data is not null.
// The other methods rely on this.
int CDryRunPathPlot::PanelCount() const {
    return m_entry < 0 ? 0 : int(Pairs(int(m_data->Entries()[std::size_t(m_entry)].traces.size())).size());
}

QSize CDryRunPathPlot::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 22 * std::max(1, PanelCount()), line * 24};
}

QSize CDryRunPathPlot::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {line * 14, line * 16};
}

void CDryRunPathPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, rect());
}

void CDryRunPathPlot::mousePressEvent(QMouseEvent* event) {
    const int table = TableAt(event->position().toPoint());
    // TableAt gives 0 for a miss. A miss, another mouse button or a missing handler leaves the
    // event to the base class.
    if (table > 0 && m_onTable && m_entry >= 0 && event->button() == Qt::LeftButton) {
        m_onTable(m_data->Entries()[std::size_t(m_entry)].word, table);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

int CDryRunPathPlot::TableAt(const QPoint& point) const {
    // The last drawn number is on top.
    for (auto it = m_labels.rbegin(); it != m_labels.rend(); ++it) {
        if (it->rect.contains(point))
            return it->table;
    }
    return 0;
}

QRect CDryRunPathPlot::LabelRect(int table) const {
    for (const Label& label : m_labels) {
        if (label.table == table)
            return label.rect;
    }
    return {};
}

void CDryRunPathPlot::Render(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(rect, palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    // The list is mutable because painting is const. It is cleared here and not in PaintPath,
    // since the panels append to it one after another, and before the early return, so that an
    // empty plot has no numbers to hit.
    m_labels.clear();
    const int panels = PanelCount();
    if (panels == 0) {
        painter.restore();
        return;
    }
    const std::vector<std::pair<int, int>> pairs = Pairs(int(m_data->Entries()[std::size_t(m_entry)].traces.size()));
    // In an area of 1200 by 300 with three panels each share is 400 wide but the side is 300, so
    // the cells start at 0, 400 and 800 with space between them.
    const int width = rect.width() / panels;
    const int side = std::min(width, rect.height());
    for (int p = 0; p < panels; ++p) {
        const QRect cell(rect.left() + p * width, rect.top(), side, side);
        PaintPath(painter, cell, pairs[std::size_t(p)].first, pairs[std::size_t(p)].second);
    }
    painter.restore();
}

void CDryRunPathPlot::PaintPath(QPainter& painter, const QRect& rect, int first, int second) const {
    const DryRunEntryTrace& entry = m_data->Entries()[std::size_t(m_entry)];
    const int tx = entry.traces[std::size_t(first)];
    const int ty = entry.traces[std::size_t(second)];
    const std::size_t count = m_data->Count();
    plotframe::Range xs{0, 0}, ys{0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        const double x = DryRunValue(*m_data, tx, i, false);
        const double y = DryRunValue(*m_data, ty, i, false);
        // The first sample sets the range instead of widening 0..0; otherwise a path from 100 to
        // 120 would be drawn on a scale starting at 0.
        xs = i == 0 ? plotframe::Range{x, x} : plotframe::Range{std::min(xs.lo, x), std::max(xs.hi, x)};
        ys = i == 0 ? plotframe::Range{y, y} : plotframe::Range{std::min(ys.lo, y), std::max(ys.hi, y)};
    }
    // NiceRange treats each range by itself and need not return equal spans, so the ranges are
    // squared again after it. Without that second step a circle could come out oval.
    Square(xs, ys);
    xs = plotframe::NiceRange(xs.lo, xs.hi);
    ys = plotframe::NiceRange(ys.lo, ys.hi);
    Square(xs, ys);
    const int axisX = m_data->Axes()[std::size_t(tx)].axis + 1;
    const int axisY = m_data->Axes()[std::size_t(ty)].axis + 1;
    // PaintPanel takes the vertical range before the horizontal one, hence ys ahead of xs.
    const plotframe::Panel panel =
        plotframe::PaintPanel(painter, palette(), rect, Resources::LoadString(IDS_DRY_PATH).arg(axisX).arg(axisY), ys,
                              xs, true);
    const QRect& data = panel.data;
    // Screen y grows downwards, so a larger value is subtracted from the bottom edge. Both
    // divisions need ranges with hi above lo, even for an axis that stood still.
    const auto map = [&](double x, double y) {
        return QPointF(data.left() + (x - xs.lo) / (xs.hi - xs.lo) * data.width(),
                       data.bottom() - (y - ys.lo) / (ys.hi - ys.lo) * data.height());
    };
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal near = 0.5 / ratio;
    // Points closer than half a device pixel to the last one kept add nothing to the picture.
    const auto thinPath = [&](auto&& pointAt, std::size_t n) {
        // Distance is measured from the last point kept, not from the previous sample, so slow
        // motion is not lost: with near at 0.5, points at 0, 0.3 and 0.6 keep 0 and 0.6.
        QPolygonF path;
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF p = pointAt(i);
            if (path.isEmpty() || std::abs(p.x() - path.back().x()) > near || std::abs(p.y() - path.back().y()) > near)
                path << p;
        }
        return path;
    };
    painter.save();
    // The ranges come from the run alone, so a recording may leave them and is cut off at the
    // frame.
    painter.setClipRect(panel.frame);
    const QColor colour = plotframe::SeriesColour(palette(), m_data->Axes()[std::size_t(tx)].axis);
    // -1 stands for no recording of that axis. The recorded path needs both axes of the pair.
    const int cx = m_overlay.Any() ? m_overlay.columns[std::size_t(tx)] : -1;
    const int cy = m_overlay.Any() ? m_overlay.columns[std::size_t(ty)] : -1;
    if (cx >= 0 && cy >= 0) {
        const CMonitorTrace& trace = *m_overlay.trace;
        const QPolygonF recorded = thinPath(
            [&](std::size_t i) {
                // Each recorded value is scaled by the unit code in its own sample, not by the
                // decimals of the run.
                const TraceSample& s = trace.At(i);
                const DataMonitorAxis& a = s.axes[std::size_t(cx)];
                const DataMonitorAxis& b = s.axes[std::size_t(cy)];
                return map(a.currentValue / plotframe::DecimalScale(UnitPositionDecimals(a.unitCode)),
                           b.currentValue / plotframe::DecimalScale(UnitPositionDecimals(b.unitCode)));
            },
            trace.Count());
        painter.setPen(QPen(plotframe::Faded(palette(), colour), 2 * plotframe::LineWidth(painter), Qt::DashLine));
        painter.drawPolyline(recorded);
    }
    // Drawn after the recording so that the run's path lies on top where the two coincide.
    const QPolygonF path = thinPath(
        [&](std::size_t i) { return map(DryRunValue(*m_data, tx, i, false), DryRunValue(*m_data, ty, i, false)); },
        count);
    painter.setPen(QPen(colour, 2 * plotframe::LineWidth(painter)));
    painter.drawPolyline(path);
    painter.restore();
    // The start as a hollow ring, each table's end as a dot with its number.
    const int line = painter.fontMetrics().height();
    const QColor text = palette().color(QPalette::Text);
    painter.setPen(QPen(text, plotframe::LineWidth(painter) * 2));
    painter.setBrush(Qt::NoBrush);
    if (!path.isEmpty())
        painter.drawEllipse(path.front(), line / 3.0, line / 3.0);
    painter.setBrush(text);
    for (const DryRunPathPoint& end : entry.ends) {
        const QPointF at =
            map(double(end.position[std::size_t(first)]) /
                    plotframe::DecimalScale(m_data->Axes()[std::size_t(tx)].positionDecimals),
                double(end.position[std::size_t(second)]) /
                    plotframe::DecimalScale(m_data->Axes()[std::size_t(ty)].positionDecimals));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(at, line / 5.0, line / 5.0);
        const QString number = QString::number(end.table);
        // The number starts out to the upper right of its dot. For a line height of 16 and a dot
        // at (100, 50) the label begins at (104, 32); flipped left its right edge is at 96,
        // flipped down its top is at 52.
        QRect label(int(at.x()) + line / 4, int(at.y()) - line - line / 8,
                    painter.fontMetrics().horizontalAdvance(number) + line / 2, line);
        // Kept inside the panel: a number at the right or top edge goes to the other side.
        if (label.right() > rect.right())
            label.moveRight(int(at.x()) - line / 4);
        if (label.top() < panel.frame.top())
            label.moveTop(int(at.y()) + line / 8);
        painter.setPen(text);
        painter.drawText(label, Qt::AlignCenter, number);
        m_labels.push_back({label, end.table});
    }
    painter.setBrush(Qt::NoBrush);
    const QColor error = plotframe::ErrorColour(palette());
    for (const DryRunViolation& v : m_data->Violations()) {
        if (v.entry != m_entry)
            continue;
        const std::vector<std::int64_t>& times = m_data->Times();
        // Finds the first sample at or after the error, which needs the times in ascending order:
        // with samples at 0, 10 and 20 an error at 12 is marked at the sample of 20. An error
        // later than the last sample gets no cross.
        const std::size_t i = std::size_t(std::lower_bound(times.begin(), times.end(), v.timeMs) - times.begin());
        if (i >= count)
            continue;
        const QPointF at = map(DryRunValue(*m_data, tx, i, false), DryRunValue(*m_data, ty, i, false));
        const double s = line / 2.5;
        painter.setPen(QPen(error, 2 * plotframe::LineWidth(painter)));
        painter.drawLine(at + QPointF(-s, -s), at + QPointF(s, s));
        painter.drawLine(at + QPointF(-s, s), at + QPointF(s, -s));
    }
}
