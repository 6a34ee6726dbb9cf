#pragma once
// The working copy of the axis configuration that dialogs and online features are given:
// bytes 0..3 hold the axes of groups A..D, byte 4 the independent axes (bit k = axis index k).
// Group numbers are 1..4 for A..D and 0 for independent.
//
// Column order, used by the parameter grid, the CSV parameter file and the online dialogs:
// group A's axes ascending, then B, C, D, then the independent axes.
#include <QString>
#include <array>
#include <cstdint>

#include "model/AxisConfig.h"

class CAxisGroupSet {
public:
    void Add(int group, int axisIndex);
    int Count() const;
    // 1..4, 0 for an independent axis, -1 when the axis is nowhere.
    int GroupOf(int axisIndex) const;
    int CountInGroup(int group) const;
    // 0-based n; -1 when there is none.
    int NthAxisOfGroup(int group, int n) const;
    // Groups 1..4 only; -1 for an empty group.
    int FirstAxisOfGroup(int group) const;
    // The axis number (1-based) of a 0-based column and its group; 0 when there is no such column
    // (group is then left alone).
    int AxisOfColumn(int column, int& group) const;
    int ColumnOfAxis(int axisIndex) const;
    static char GroupLetter(int group);
    // "1 axis", "2 axis [A]", ...; empty for a column that does not exist.
    QString AxisCaption(int column) const;

    std::uint8_t Byte(int i) const { return i >= 0 && i < 5 ? m_bytes[std::size_t(i)] : 0; }
    friend bool operator==(const CAxisGroupSet&, const CAxisGroupSet&) = default;

private:
    static int byteOf(int group);
    std::array<std::uint8_t, 5> m_bytes{};
};

// The used axes of a configuration: an independent entry adds its axis with group 0, a group
// entry each member with its group number.
void FillAxisGroupSet(int count, const AxisEntry* entries, CAxisGroupSet& set);
inline void FillAxisGroupSet(const AxisConfig& config, CAxisGroupSet& set) {
    FillAxisGroupSet(config.m_nCount, config.m_entries.data(), set);
}
