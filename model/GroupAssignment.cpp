/*
 * Keeps one bit per axis: a used axis is set in the used mask and in exactly one of the
 * independent mask and the group masks. A change of place clears the axis everywhere through
 * takeOut and then sets a single bit, which is what keeps the places exclusive. GetEntries derives
 * the configuration entries from the masks without changing them, and BuildConfig stores them in
 * an AxisConfig.
 */
#include "model/GroupAssignment.h"

#include <bit>

namespace {
bool validAxis(AxisIndex axis) { return axis >= 0 && axis < kMaxAxes; }
bool validGroup(int group) { return group >= 0 && group < kGroupCount; }
std::uint16_t bit(AxisIndex axis) { return std::uint16_t(1u << axis); }
}  // namespace

void CGroupAssignment::Clear() { *this = CGroupAssignment(); }

void CGroupAssignment::takeOut(AxisIndex axis) {
    m_independentMask &= std::uint16_t(~bit(axis));
    for (std::uint16_t& g : m_groupMasks)
        g &= std::uint16_t(~bit(axis));
}

void CGroupAssignment::SetAxisUsed(AxisIndex axis, bool used) {
    // Using an axis that is already used does nothing, so it keeps its group and does not fall
    // back to independent.
    if (!validAxis(axis) || used == bool(m_usedMask & bit(axis)))
        return;
    if (used) {
        m_usedMask |= bit(axis);
        m_independentMask |= bit(axis);
    } else {
        m_usedMask &= std::uint16_t(~bit(axis));
        takeOut(axis);
    }
}

bool CGroupAssignment::MoveAxis(AxisIndex axis, int place) {
    if (!validAxis(axis) || !(m_usedMask & bit(axis)))
        return false;
    if (place == kIndependent) {
        takeOut(axis);
        m_independentMask |= bit(axis);
        return true;
    }
    if (!validGroup(place))
        return false;
    // Asked before the full test, so that moving an axis into the full group it is already in
    // succeeds.
    if (PlaceOf(axis) == place)
        return true;
    // Asked before takeOut, so that a refused axis stays where it was.
    if (IsGroupFull(place))
        return false;
    takeOut(axis);
    m_groupMasks[std::size_t(place)] |= bit(axis);
    return true;
}

int CGroupAssignment::PlaceOf(AxisIndex axis) const {
    if (!validAxis(axis) || !(m_usedMask & bit(axis)))
        return -2;
    for (int g = 0; g < kGroupCount; ++g)
        if (m_groupMasks[std::size_t(g)] & bit(axis))
            return g;
    return kIndependent;
}

int CGroupAssignment::CountInGroup(int group) const {
    return validGroup(group) ? std::popcount(unsigned(m_groupMasks[std::size_t(group)])) : 0;
}

bool CGroupAssignment::IsGroupFull(int group) const { return CountInGroup(group) >= kMaxGroupAxes; }

std::uint16_t CGroupAssignment::GroupMask(int group) const {
    return validGroup(group) ? m_groupMasks[std::size_t(group)] : 0;
}

int CGroupAssignment::GetEntries(AxisEntry (&entries)[kMaxEntries]) const {
    for (AxisEntry& e : entries)
        e = 0;
    std::uint32_t independent = m_independentMask;
    int count = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        const std::uint32_t mask = m_groupMasks[std::size_t(g)];
        const int n = std::popcount(mask);
        // With axes 0 and 1 in the first group, 2 alone in the second and 3 independent, the
        // result is one group entry, then axes 2 and 3 as independent entries: count 3. Only the
        // local mask changes, so axis 2 stays in its group here.
        if (n == 1)
            independent |= mask;
        else if (n >= 2)
            entries[count++] = MakeGroupEntry(g + 1, n, mask);
    }
    for (int k = 0; k < kMaxAxes; ++k)
        if (independent & (1u << k))
            entries[count++] = MakeIndependentEntry(k);
    return count;
}

int CGroupAssignment::BuildConfig(AxisConfig& config) const {
    AxisEntry entries[kMaxEntries];
    config.m_nCount = GetEntries(entries);
    for (int i = 0; i < kMaxEntries; ++i)
        config.m_entries[std::size_t(i)] = entries[i];
    return config.m_nCount;
}
