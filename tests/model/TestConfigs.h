#pragma once
// Axis configurations several model tests start from.
#include <vector>

#include "model/AxisConfig.h"

inline AxisConfig configOf(const std::vector<AxisEntry>& entries) {
    AxisConfig c;
    for (std::size_t i = 0; i < entries.size(); ++i)
        c.m_entries[i] = entries[i];
    c.m_nCount = int(entries.size());
    return c;
}

// Group A of axes 1 and 2 (sheet 0), axis 3 independent (sheet 1).
inline AxisConfig GroupAWithAxis3() { return configOf({MakeGroupEntry(1, 2, 0x3), MakeIndependentEntry(2)}); }
