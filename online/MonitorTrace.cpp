/*
 * Grows a vector of samples up to the capacity, then overwrites the oldest slot in turn. Column
 * count is fixed by the captions at construction, and samples are stored by column, not by axis
 * index. Readers go through At, which counts from the oldest slot.
 */
#include "online/MonitorTrace.h"

#include <algorithm>

#include "online/MonitorPolls.h"

// A capacity of 0 is raised to 1, so that a full ring has a slot to overwrite and a nonzero
// modulus.
CMonitorTrace::CMonitorTrace(QStringList captions, std::size_t capacity)
    : m_captions(std::move(captions)), m_capacity(std::max<std::size_t>(capacity, 1)) {
    if (m_captions.size() > kMonitorAxisCount)
        m_captions.resize(kMonitorAxisCount);
}

CMonitorTrace CMonitorTrace::ForAxes(const CAxisGroupSet& axes, std::size_t capacity) {
    QStringList captions;
    for (int column = 0; column < axes.Count(); ++column)
        captions << axes.AxisCaption(column);
    return CMonitorTrace(captions, capacity);
}

void CMonitorTrace::Add(std::int64_t timeMs, const DataMonitorRecord& record, const CAxisGroupSet& axes) {
    TraceSample sample;
    sample.timeMs = timeMs;
    for (int column = 0; column < std::min(AxisCount(), axes.Count()); ++column) {
        const int axis = AxisIndexOfColumn(axes, column);
        if (axis >= 0 && axis < kMonitorAxisCount)
            sample.axes[std::size_t(column)] = record.axes[std::size_t(axis)];
    }
    Add(sample);
}

void CMonitorTrace::Add(const TraceSample& sample) {
    if (m_samples.size() < m_capacity) {
        m_samples.push_back(sample);
        return;
    }
    m_samples[m_first] = sample;
    // With capacity 3, the fourth sample lands in slot 0 and m_first becomes 1; At(2) then wraps
    // to slot 0, the newest.
    m_first = (m_first + 1) % m_samples.size();
    ++m_dropped;
}

void CMonitorTrace::Clear() {
    m_samples.clear();
    m_first = 0;
    m_dropped = 0;
}

bool operator==(const CMonitorTrace& a, const CMonitorTrace& b) {
    if (a.m_captions != b.m_captions || a.Count() != b.Count())
        return false;
    // Compared in time order, so two rings with different starting slots can still be equal.
    for (std::size_t i = 0; i < a.Count(); ++i) {
        if (a.At(i) != b.At(i))
            return false;
    }
    return true;
}
