/*
 * Keeps one byte of axis bits per group and translates between axes, groups and display columns.
 * FillAxisGroupSet loads a set from configuration entries through Add. The column methods both
 * walk kColumnGroups and count bits, which keeps AxisOfColumn and ColumnOfAxis inverse to each
 * other as long as no axis sits in two groups.
 */
#include "model/AxisGroupSet.h"

#include <bit>

#include "platform/Resources.h"
#include "resources/ids.h"

namespace {
constexpr int kIndependentByte = 4;
// Bytes in column order: groups A..D, then the independent axes.
constexpr int kColumnGroups[5] = {1, 2, 3, 4, 0};
}  // namespace

// Maps a group number to its byte, or -1 for an unknown group, which callers must test before
// indexing.
int CAxisGroupSet::byteOf(int group) {
    if (group == 0)
        return kIndependentByte;
    return group >= 1 && group <= kGroupCount ? group - 1 : -1;
}

// Adding the same axis twice changes nothing, but adding it to a second group does not take it out
// of the first. Invalid groups and axes are ignored.
void CAxisGroupSet::Add(int group, int axisIndex) {
    const int b = byteOf(group);
    if (b < 0 || axisIndex < 0 || axisIndex >= kMaxAxes)
        return;
    m_bytes[std::size_t(b)] |= std::uint8_t(1u << axisIndex);
}

int CAxisGroupSet::Count() const {
    int n = 0;
    for (std::uint8_t b : m_bytes)
        n += std::popcount(unsigned(b));
    return n;
}

int CAxisGroupSet::GroupOf(int axisIndex) const {
    if (axisIndex < 0 || axisIndex >= kMaxAxes)
        return -1;
    // An axis present in several bytes is reported for the first in column order.
    for (int group : kColumnGroups)
        if (m_bytes[std::size_t(byteOf(group))] & (1u << axisIndex))
            return group;
    return -1;
}

int CAxisGroupSet::CountInGroup(int group) const {
    const int b = byteOf(group);
    return b < 0 ? 0 : std::popcount(unsigned(m_bytes[std::size_t(b)]));
}

int CAxisGroupSet::NthAxisOfGroup(int group, int n) const {
    const int b = byteOf(group);
    if (b < 0 || n < 0)
        return -1;
    const unsigned bits = m_bytes[std::size_t(b)];
    for (int k = 0; k < kMaxAxes; ++k)
        if ((bits & (1u << k)) && n-- == 0)
            return k;
    return -1;
}

int CAxisGroupSet::FirstAxisOfGroup(int group) const {
    if (group < 1 || group > kGroupCount)
        return -1;
    return NthAxisOfGroup(group, 0);
}

int CAxisGroupSet::AxisOfColumn(int column, int& group) const {
    if (column < 0)
        return 0;
    for (int g : kColumnGroups) {
        const int inGroup = CountInGroup(g);
        if (column < inGroup) {
            group = g;
            return NthAxisOfGroup(g, column) + 1;
        }
        // What is left is the column within the remaining groups. With axis indexes 1 and 3 in
        // group A and 0 independent, column 2 becomes 0 after A, stays 0 past the empty groups and
        // gives axis number 1.
        column -= inGroup;
    }
    return 0;
}

int CAxisGroupSet::ColumnOfAxis(int axisIndex) const {
    const int group = GroupOf(axisIndex);
    if (group < 0)
        return -1;
    int column = 0;
    for (int g : kColumnGroups) {
        if (g == group)
            break;
        column += CountInGroup(g);
    }
    // Keeps only the group's axes below this one; their number is the offset in the group. For
    // bits 0b1010 and index 3, the mask 0b0111 leaves one bit, so the offset is 1.
    const unsigned below = m_bytes[std::size_t(byteOf(group))] & ((1u << axisIndex) - 1u);
    return column + std::popcount(below);
}

// The :: is needed: without it the member would call itself without end.
char CAxisGroupSet::GroupLetter(int group) { return ::GroupLetter(group); }

QString CAxisGroupSet::AxisCaption(int column) const {
    int group = 0;
    const int axis = AxisOfColumn(column, group);
    if (axis == 0)
        return QString();
    QString caption = Resources::LoadString(IDS_AXIS_N);
    caption.replace(QLatin1String("%d"), QString::number(axis));
    if (group != 0)
        caption += QStringLiteral(" [%1]").arg(QLatin1Char(GroupLetter(group)));
    return caption;
}

void FillAxisGroupSet(int count, const AxisEntry* entries, CAxisGroupSet& set) {
    for (int pos = FirstEntryPosition(count); pos != 0;) {
        const int next = NextEntry(count, entries, pos);
        if (next < 0)
            break;
        if (next < kGroupEntryBase) {
            set.Add(0, next);
            continue;
        }
        const int g0 = next - kGroupEntryBase;
        const int members = GetGroupAxisCount(count, entries, g0);
        // Where the count field exceeds the mask's members, GetGroupAxis returns -1 and Add drops
        // it.
        for (int n = 1; n <= members; ++n)
            set.Add(g0 + 1, GetGroupAxis(count, entries, g0, n));
    }
}
