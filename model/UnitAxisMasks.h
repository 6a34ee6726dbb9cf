#pragma once
// The unit's form of the axis configuration: the masks of groups A..D, then of the independent
// axes. Only the low byte of each word names axes.
#include <array>
#include <cstdint>

#include "model/AxisConfig.h"

struct UnitAxisMasks {
    std::array<std::uint16_t, 5> m_words{};
    friend bool operator==(const UnitAxisMasks&, const UnitAxisMasks&) = default;
};

inline constexpr int kIndependentMaskWord = 4;

UnitAxisMasks ToUnitMasks(int count, const AxisEntry* entries);
inline UnitAxisMasks ToUnitMasks(const AxisConfig& config) {
    return ToUnitMasks(config.m_nCount, config.m_entries.data());
}
// Fills all eight entries (canonical order) and returns the entry count.
int FromUnitMasks(const UnitAxisMasks& masks, AxisEntry (&entries)[kMaxEntries]);
AxisConfig FromUnitMasks(const UnitAxisMasks& masks);
// Disjoint words, 1..8 axes in all, no group of more than three axes.
bool ValidateUnitMasks(const UnitAxisMasks& masks);
