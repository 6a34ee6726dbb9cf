#pragma once
// A recording of the data monitor: each cycle's values of the shown axes, kept in a bounded ring
// so that a recording left running overnight forgets its oldest cycles instead of growing.
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/AxisGroupSet.h"
#include "online/MonitorRecords.h"

// One cycle: its time from the start of the recording and the values, by column of the window.
struct TraceSample {
    std::int64_t timeMs = 0;
    std::array<DataMonitorAxis, kMonitorAxisCount> axes{};
    friend bool operator==(const TraceSample&, const TraceSample&) = default;
};

class CMonitorTrace {
public:
    // Thirty minutes of the monitor's 200 ms cycle.
    static constexpr std::size_t kDefaultCapacity = 30 * 60 * 5;

    explicit CMonitorTrace(QStringList captions = {}, std::size_t capacity = kDefaultCapacity);
    // The captions of the shown axes, left to right.
    static CMonitorTrace ForAxes(const CAxisGroupSet& axes, std::size_t capacity = kDefaultCapacity);

    // The cycle's values of the shown axes, taken from the record by the axes' columns.
    void Add(std::int64_t timeMs, const DataMonitorRecord& record, const CAxisGroupSet& axes);
    // Once full, the oldest sample makes room.
    void Add(const TraceSample& sample);
    void Clear();

    const QStringList& Captions() const { return m_captions; }
    int AxisCount() const { return int(m_captions.size()); }
    std::size_t Capacity() const { return m_capacity; }
    std::size_t Count() const { return m_samples.size(); }
    bool IsEmpty() const { return m_samples.empty(); }
    // Oldest first.
    const TraceSample& At(std::size_t i) const { return m_samples[(m_first + i) % m_samples.size()]; }
    std::size_t Dropped() const { return m_dropped; }

    friend bool operator==(const CMonitorTrace& a, const CMonitorTrace& b);

private:
    QStringList m_captions;
    std::size_t m_capacity;
    std::vector<TraceSample> m_samples;
    std::size_t m_first = 0;
    std::size_t m_dropped = 0;
};
