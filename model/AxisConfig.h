#pragma once
// The axis configuration: one entry word per independent axis or interpolation group.
//
// The queries are free functions over a count and an entry array, so that the document and a
// data set read from a file answer them alike. Counts and entries may come from a damaged file:
// every query clamps the count to 0..8 and never names an axis outside 0..7.
#include <array>
#include <cstdint>

using AxisIndex = int;   // 0..7; the axis number shown is index + 1
using GroupNo = int;     // 1..4 for groups A..D, 0 for an independent axis
using AxisEntry = std::uint32_t;

inline constexpr int kMaxAxes = 8;
inline constexpr int kMaxEntries = 8;
inline constexpr int kMaxGroupAxes = 3;
inline constexpr int kGroupCount = 4;
// NextEntry reports a group as this base + (GroupNo - 1).
inline constexpr int kGroupEntryBase = 10000;

constexpr AxisEntry MakeIndependentEntry(AxisIndex axis) { return 0x00010000u | (1u << axis); }
constexpr AxisEntry MakeGroupEntry(GroupNo group, int axisCount, std::uint32_t mask) {
    return (std::uint32_t(group) << 24) | (std::uint32_t(axisCount) << 16) | (mask & 0xFFFFu);
}
constexpr std::uint32_t EntryMask(AxisEntry entry) { return entry & 0xFFFFu; }
constexpr int EntryAxisCount(AxisEntry entry) { return int((entry >> 16) & 0xFFu); }
constexpr GroupNo EntryGroup(AxisEntry entry) { return GroupNo((entry >> 24) & 0x0Fu); }
// The lowest axis of the entry (whose slot holds a group's shared settings); -1 for none.
AxisIndex EntryFirstAxis(AxisEntry entry);

struct AxisConfig {
    std::array<AxisEntry, kMaxEntries> m_entries{};
    int m_nCount = 0;

    // Axis 1 independent: a new document and a reset.
    static AxisConfig Default();
    void Clear();
    friend bool operator==(const AxisConfig&, const AxisConfig&) = default;
};

int GetUsedAxisCount(int count, const AxisEntry* entries);
// The axis number (1..8) of the 0-based n-th used axis; -1 when there is none.
int GetUsedAxis(int count, const AxisEntry* entries, int n);
bool IsAxisUsed(int count, const AxisEntry* entries, AxisIndex index);
int EntryAxisCountOf(int count, const AxisEntry* entries, AxisIndex index);
// g0 = GroupNo - 1. The group's axis count (0 when absent); position gets its array index or -1.
int GetGroupAxisCount(int count, const AxisEntry* entries, int g0, int* position = nullptr);
// n is 1-based; the axis index of the group's n-th member, ascending; -1 when there is none.
AxisIndex GetGroupAxis(int count, const AxisEntry* entries, int g0, int n);
// Iteration: pos starts at FirstEntryPosition and becomes 0 after the last entry. Returns an
// independent axis index, or kGroupEntryBase + g0 for a group; -1 when pos is out of range or
// the entry names no axis or group (which also ends the iteration).
int FirstEntryPosition(int count);
int NextEntry(int count, const AxisEntry* entries, int& pos);
char GroupLetter(int group);

// Conveniences over a whole configuration.
inline int GetUsedAxisCount(const AxisConfig& c) { return GetUsedAxisCount(c.m_nCount, c.m_entries.data()); }
inline int GetUsedAxis(const AxisConfig& c, int n) { return GetUsedAxis(c.m_nCount, c.m_entries.data(), n); }
inline bool IsAxisUsed(const AxisConfig& c, AxisIndex index) { return IsAxisUsed(c.m_nCount, c.m_entries.data(), index); }
inline int EntryAxisCountOf(const AxisConfig& c, AxisIndex index) {
    return EntryAxisCountOf(c.m_nCount, c.m_entries.data(), index);
}
inline int GetGroupAxisCount(const AxisConfig& c, int g0, int* position = nullptr) {
    return GetGroupAxisCount(c.m_nCount, c.m_entries.data(), g0, position);
}
inline AxisIndex GetGroupAxis(const AxisConfig& c, int g0, int n) {
    return GetGroupAxis(c.m_nCount, c.m_entries.data(), g0, n);
}
inline int NextEntry(const AxisConfig& c, int& pos) { return NextEntry(c.m_nCount, c.m_entries.data(), pos); }
