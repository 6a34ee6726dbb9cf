/*
 * Runs the axis setup until the user cancels, leaves every entry as it was, only drops entries, or
 * confirms a change that resets data. Each round compares the new entries with a copy of the
 * configuration taken at the start. Only a confirmed change clears parameters and row slots, and
 * only for the axes that AxesToReset names.
 */
#include "model/ChangeAxis.h"

#include <algorithm>

#include "model/PosData.h"
#include "platform/Messages.h"
#include "resources/ids.h"

namespace {

int entryCount(const AxisConfig& c) { return std::clamp(c.m_nCount, 0, kMaxEntries); }

void resetSlots(CPosData& row, std::uint32_t axisMask) {
    for (int k = 0; k < kMaxAxes; ++k)
        if (axisMask & (1u << k))
            row.ResetSlot(k);
}

}  // namespace

AxisMatch MatchAxisEntries(const AxisConfig& oldConfig, const AxisConfig& newConfig) {
    AxisMatch match;
    for (int o = 0; o < entryCount(oldConfig); ++o) {
        for (int n = 0; n < entryCount(newConfig); ++n) {
            // Whole words are compared, so position does not matter, but a changed group letter,
            // count or member makes the entry new.
            if (oldConfig.m_entries[std::size_t(o)] == newConfig.m_entries[std::size_t(n)]) {
                ++match.m_nMatches;
                match.m_unchanged[std::size_t(n)] = true;
            }
        }
    }
    return match;
}

// If independent axes 0 and 1 become one group, its word is new with mask 0x3, so both axes are
// reset.
std::uint32_t AxesToReset(const AxisConfig& newConfig, const AxisMatch& match) {
    std::uint32_t mask = 0;
    for (int n = 0; n < entryCount(newConfig); ++n)
        if (!match.m_unchanged[std::size_t(n)])
            mask |= EntryMask(newConfig.m_entries[std::size_t(n)]);
    return mask & 0xFFu;
}

ChangeAxisResult ChangeAxis(AxisConfig& config, ChangeAxisHost& host) {
    const AxisConfig old = config;
    AxisMatch match;
    for (;;) {
        const int count = host.RunAxisSetup(config);
        if (count < 1) {
            config = old;
            return ChangeAxisResult::Cancelled;
        }
        config.m_nCount = count;
        match = MatchAxisEntries(old, config);
        // Each new entry existed before. Going from three distinct entries to two of them gives 2
        // matches for a count of 2, but the old count of 3 shows that one was removed.
        if (match.m_nMatches == count) {
            if (count == old.m_nCount)
                return ChangeAxisResult::Unchanged;
            // Nothing is reset, but the configuration is not the saved one any more.
            host.SetModified();
            host.RefreshAllViews();
            return ChangeAxisResult::EntriesRemoved;
        }
        // Any answer but Yes opens the setup again, starting from the arrangement just made rather
        // than the old one.
        if (ShowMessageId(IDS_CHANGE_AXIS_CONFIRM, MB_YESNO | MB_ICONINFORMATION) == IDYES)
            break;
    }

    const std::uint32_t axes = AxesToReset(config, match);
    // Parameters are reset once, whether or not the document has rows.
    host.ResetAxisParams(axes);
    host.EmptyParamColumnWidths();
    for (int i = 0; i < host.GetRowCount(); ++i) {
        CPosData* row = host.GetRow(i);
        if (!row) {
            ShowMessageId(IDS_CHANGE_AXIS_FAILED);
            config = old;
            return ChangeAxisResult::Failed;
        }
        resetSlots(*row, axes);
    }
    host.SetModified();
    host.RefreshAllViews();
    return ChangeAxisResult::DataReset;
}
