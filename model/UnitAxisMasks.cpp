/*
 * Converts between the entry list of an axis configuration and the unit's mask words. Going back,
 * groups come first and independent axes follow in ascending order, so a round trip can reorder
 * the entries. Neither direction reports bad input; ValidateUnitMasks is the separate check for
 * that.
 */
#include "model/UnitAxisMasks.h"

#include <bit>

UnitAxisMasks ToUnitMasks(int count, const AxisEntry* entries) {
    UnitAxisMasks masks;
    for (int pos = FirstEntryPosition(count); pos != 0;) {
        // Taken before NextEntry moves pos on; positions count from 1, the array from 0.
        const int at = pos - 1;
        const int next = NextEntry(count, entries, pos);
        // An invalid entry ends the walk, and the masks gathered so far are returned.
        if (next < 0)
            break;
        if (next < kGroupEntryBase) {
            if (next < kMaxAxes)
                masks.m_words[kIndependentMaskWord] |= std::uint16_t(1u << next);
        } else {
            masks.m_words[next - kGroupEntryBase] |= std::uint16_t(EntryMask(entries[at]) & 0xFFu);
        }
    }
    return masks;
}

int FromUnitMasks(const UnitAxisMasks& masks, AxisEntry (&entries)[kMaxEntries]) {
    for (AxisEntry& e : entries)
        e = 0;
    int count = 0;
    for (int w = 0; w < kGroupCount; ++w) {
        const std::uint32_t bits = masks.m_words[w] & 0xFFu;
        if (bits)
            entries[count++] = MakeGroupEntry(w + 1, std::popcount(bits), masks.m_words[w]);
    }
    // Four group words and at most eight independent bits could exceed eight entries only when
    // the words overlap; such masks fail validation, but the array must still hold.
    const std::uint32_t independent = masks.m_words[kIndependentMaskWord] & 0xFFu;
    for (int k = 0; k < kMaxAxes && count < kMaxEntries; ++k)
        if (independent & (1u << k))
            entries[count++] = MakeIndependentEntry(k);
    return count;
}

AxisConfig FromUnitMasks(const UnitAxisMasks& masks) {
    AxisEntry entries[kMaxEntries];
    AxisConfig config;
    config.m_nCount = FromUnitMasks(masks, entries);
    for (int i = 0; i < kMaxEntries; ++i)
        config.m_entries[i] = entries[i];
    return config;
}

bool ValidateUnitMasks(const UnitAxisMasks& masks) {
    std::uint32_t acc = masks.m_words[0] & 0xFFu;
    for (int w = 1; w <= kIndependentMaskWord; ++w) {
        const std::uint32_t bits = masks.m_words[w] & 0xFFu;
        // acc holds every axis seen so far: words 0x03 and 0x06 share bit 0x02 and are refused.
        if (bits & acc)
            return false;
        acc |= bits;
    }
    const int used = std::popcount(acc);
    if (used < 1 || used > kMaxAxes)
        return false;
    // The independent word is left out, as its axes are not bound by the group limit.
    for (int w = 0; w < kGroupCount; ++w)
        if (std::popcount(unsigned(masks.m_words[w] & 0xFFu)) > kMaxGroupAxes)
            return false;
    return true;
}
