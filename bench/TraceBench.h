/*
 * Computes each sample from its cycle number alone, so runs get identical data and a caller can
 * continue the recording from Capacity(), the first cycle FullTrace did not add.
 */
#pragma once
// A full thirty-minute recording of eight moving axes at the monitor's 200 ms cycle.
#include <cmath>

#include "online/MonitorTrace.h"

inline TraceSample MovingSample(std::int64_t cycle) {
    TraceSample sample;
    sample.timeMs = cycle * 200;
    for (int a = 0; a < kMonitorAxisCount; ++a) {
        // Axes are one radian apart: cycle 50 on axis 0 gives phase 1.0, so value 84147 and speed
        // 1620.
        const double phase = double(cycle) / 50.0 + a;
        sample.axes[std::size_t(a)].currentValue = std::int32_t(100000 * std::sin(phase));
        sample.axes[std::size_t(a)].actualSpeed = std::int16_t(3000 * std::cos(phase));
    }
    return sample;
}

inline CMonitorTrace FullTrace() {
    QStringList captions;
    for (int a = 0; a < kMonitorAxisCount; ++a)
        captions << QStringLiteral("%1 axis").arg(a + 1);
    CMonitorTrace trace(captions);
    for (std::int64_t c = 0; c < std::int64_t(trace.Capacity()); ++c)
        trace.Add(MovingSample(c));
    return trace;
}
