/*
 * Decodes the entry words of an axis configuration: which axes are used, which entry holds an
 * axis, which axes form a group. Queries by used axis merge the masks of all entries, while group
 * queries first find the group's entry and then walk its mask. FirstEntryPosition and NextEntry
 * together step through the entries one at a time. Apart from building and clearing a
 * configuration, nothing here changes the entries.
 */
#include "model/AxisConfig.h"

#include <algorithm>
#include <bit>

namespace {

// Only axes 0..7 exist; higher mask bits from a damaged file are not axes.
constexpr std::uint32_t kAxisBits = 0xFFu;

int clampCount(int count) { return std::clamp(count, 0, kMaxEntries); }

// The array index of the entry that holds the axis, or -1.
int entryHolding(int count, const AxisEntry* entries, AxisIndex index) {
    // Checked before the shift below, which is undefined for a negative index.
    if (index < 0 || index >= kMaxAxes)
        return -1;
    const int n = clampCount(count);
    for (int i = 0; i < n; ++i)
        if (EntryMask(entries[i]) & (1u << index))
            return i;
    return -1;
}

}  // namespace

AxisIndex EntryFirstAxis(AxisEntry entry) {
    const std::uint32_t mask = EntryMask(entry) & kAxisBits;
    return mask ? std::countr_zero(mask) : -1;
}

AxisConfig AxisConfig::Default() {
    AxisConfig config;
    config.m_entries[0] = MakeIndependentEntry(0);
    config.m_nCount = 1;
    return config;
}

void AxisConfig::Clear() {
    m_entries.fill(0);
    m_nCount = 0;
}

// Adds up the count fields and does not look at the masks, so an axis named by two entries counts
// twice here but appears once in GetUsedAxis.
int GetUsedAxisCount(int count, const AxisEntry* entries) {
    const int n = clampCount(count);
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += EntryAxisCount(entries[i]);
    return sum;
}

int GetUsedAxis(int count, const AxisEntry* entries, int n) {
    if (n < 0)
        return -1;
    std::uint32_t all = 0;
    for (int i = 0; i < clampCount(count); ++i)
        all |= EntryMask(entries[i]);
    all &= kAxisBits;
    // Walks the merged mask upwards, so the order is by axis and not by entry. With masks 0x01 and
    // 0x0C merged to 0x0D, n = 1 passes axis index 0, skips 1 and returns 3 for index 2.
    for (int k = 0; k < kMaxAxes; ++k) {
        if (!(all & (1u << k)))
            continue;
        if (n-- == 0)
            return k + 1;
    }
    return -1;
}

bool IsAxisUsed(int count, const AxisEntry* entries, AxisIndex index) {
    const int used = GetUsedAxisCount(count, entries);
    for (int n = 0; n < used; ++n)
        if (GetUsedAxis(count, entries, n) - 1 == index)
            return true;
    return false;
}

// An axis that no entry holds is answered with 1, like an independent one.
int EntryAxisCountOf(int count, const AxisEntry* entries, AxisIndex index) {
    const int i = entryHolding(count, entries, index);
    return i < 0 ? 1 : EntryAxisCount(entries[i]);
}

int GetGroupAxisCount(int count, const AxisEntry* entries, int g0, int* position) {
    if (position)
        *position = -1;
    if (g0 < 0 || g0 >= kGroupCount)
        return 0;
    const int n = clampCount(count);
    for (int i = 0; i < n; ++i) {
        if (EntryGroup(entries[i]) == g0 + 1) {
            if (position)
                *position = i;
            return EntryAxisCount(entries[i]);
        }
    }
    return 0;
}

AxisIndex GetGroupAxis(int count, const AxisEntry* entries, int g0, int n) {
    int position = -1;
    GetGroupAxisCount(count, entries, g0, &position);
    if (position < 0 || n < 1)
        return -1;
    const std::uint32_t mask = EntryMask(entries[position]) & kAxisBits;
    // The && lets n count down only on member axes: for mask 0x16 and n = 2, index 1 brings n to 1
    // and index 2 is returned.
    for (int k = 0; k < kMaxAxes; ++k)
        if ((mask & (1u << k)) && --n == 0)
            return k;
    return -1;
}

int FirstEntryPosition(int count) { return count > 0 ? 1 : 0; }

int NextEntry(int count, const AxisEntry* entries, int& pos) {
    const int n = clampCount(count);
    if (pos < 1 || pos > n) {
        pos = 0;
        return -1;
    }
    const AxisEntry entry = entries[pos - 1];
    // pos is 1-based so that 0 can mean the end. It moves on before the entry is judged; an entry
    // that yields nothing sets it back to 0 below, and later entries are then not visited.
    pos = pos < n ? pos + 1 : 0;
    int result = -1;
    // The count field decides, not the group field: a word with fewer than two axes is reported by
    // its lowest axis. A two-axis entry of group 2 gives 10001.
    if (EntryAxisCount(entry) < 2) {
        result = EntryFirstAxis(entry);
    } else {
        const GroupNo group = EntryGroup(entry);
        if (group >= 1 && group <= kGroupCount)
            result = kGroupEntryBase + group - 1;
    }
    if (result < 0)
        pos = 0;
    return result;
}

char GroupLetter(int group) { return group >= 1 && group <= kGroupCount ? char('A' + group - 1) : ' '; }
