/*
 * Pairs each axis of a dry run with a recorded column and works out the time shift between the
 * two. MatchOverlay fills the columns first, because the search for the first motion looks only at
 * matched ones. The overlay keeps a pointer to the caller's trace, so the trace must outlive it.
 */
#include "document/DryRunOverlay.h"

#include <QRegularExpression>
#include <algorithm>

#include "document/DryRunData.h"
#include "online/MonitorTrace.h"

bool DryRunOverlay::Any() const {
    return trace && std::any_of(columns.begin(), columns.end(), [](int c) { return c >= 0; });
}

int CaptionAxis(const QString& caption) {
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = number.match(caption);
    if (!m.hasMatch())
        return -1;
    // "2 axis" gives 1; "0 axis", or a number too large for toInt (which then yields 0), gives -1.
    const int axis = m.captured(1).toInt() - 1;
    return axis >= 0 && axis < kMonitorAxisCount ? axis : -1;
}

namespace {

// The time of the last sample before any matched column moves; 0 when nothing moves.
double MotionStartMs(const CMonitorTrace& trace, const std::vector<int>& columns) {
    if (trace.IsEmpty())
        return 0;
    const TraceSample& first = trace.At(0);
    for (std::size_t i = 1; i < trace.Count(); ++i) {
        const TraceSample& s = trace.At(i);
        for (int c : columns) {
            // Values 5, 5, 7 at 0, 10 and 20 ms give 10, the last time at rest.
            if (c >= 0 && s.axes[std::size_t(c)].currentValue != first.axes[std::size_t(c)].currentValue)
                return double(trace.At(i - 1).timeMs);
        }
    }
    return double(first.timeMs);
}

}  // namespace

DryRunOverlay MatchOverlay(const CDryRunData& data, const CMonitorTrace& trace) {
    DryRunOverlay overlay;
    overlay.trace = &trace;
    for (const DryRunAxisTrace& axis : data.Axes()) {
        int column = -1;
        // When two captions carry the same number, the first column wins.
        for (int c = 0; c < trace.AxisCount() && column < 0; ++c) {
            if (CaptionAxis(trace.Captions()[c]) == axis.axis)
                column = c;
        }
        overlay.columns.push_back(column);
    }
    overlay.shiftMs = -MotionStartMs(trace, overlay.columns);
    return overlay;
}
