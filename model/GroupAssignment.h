#pragma once
// Which used axes are independent and which form interpolation groups A..D: the picture behind
// the group settings dialog, kept here so that the axis setup can be run without widgets.
// Every used axis is in exactly one place; a group never holds more than three axes.
#include <array>
#include <cstdint>

#include "model/AxisConfig.h"

class CGroupAssignment {
public:
    static constexpr int kIndependent = -1;  // place of an independent axis; groups are 0..3

    void Clear();
    // Using an axis puts it into the Independent area; un-using it takes it out of everything.
    void SetAxisUsed(AxisIndex axis, bool used);
    // Moves a used axis to the Independent area (-1) or into group 0..3 (A..D). Refused (false)
    // for an axis that is not used, a place outside -1..3 or a group that already holds three.
    bool MoveAxis(AxisIndex axis, int place);
    // -1 Independent, 0..3 for a group, -2 for an axis that is not used.
    int PlaceOf(AxisIndex axis) const;
    bool IsGroupFull(int group) const;
    int CountInGroup(int group) const;

    std::uint16_t UsedMask() const { return m_usedMask; }
    std::uint16_t IndependentMask() const { return m_independentMask; }
    std::uint16_t GroupMask(int group) const;

    // The configuration entries in canonical order: groups A..D of two or three axes, then every
    // independent axis ascending; a group of one axis is handed back as an independent axis.
    // All eight entries are written; returns the entry count.
    int GetEntries(AxisEntry (&entries)[kMaxEntries]) const;
    int BuildConfig(AxisConfig& config) const;

private:
    void takeOut(AxisIndex axis);

    std::uint16_t m_usedMask = 0;
    std::uint16_t m_independentMask = 0;
    std::array<std::uint16_t, kGroupCount> m_groupMasks{};
};
