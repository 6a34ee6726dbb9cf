#pragma once
// Change axis: run the setup again, keep the data of every entry that survived unchanged and
// reset, for the axes of new or altered entries, their parameters and row slots.
#include <array>
#include <cstdint>

#include "model/AxisConfig.h"

class CPosData;

struct AxisMatch {
    int m_nMatches = 0;
    std::array<bool, kMaxEntries> m_unchanged{};  // per new entry: the same word existed before
};

AxisMatch MatchAxisEntries(const AxisConfig& oldConfig, const AxisConfig& newConfig);
// The OR of the masks of the new entries that did not exist before.
std::uint32_t AxesToReset(const AxisConfig& newConfig, const AxisMatch& match);

// What Change axis needs of the document.
class ChangeAxisHost {
public:
    virtual ~ChangeAxisHost() = default;
    // The axis setup in change mode on config; the new count, or below 1 for Cancel.
    virtual int RunAxisSetup(AxisConfig& config) = 0;
    virtual int GetRowCount() const = 0;
    virtual CPosData* GetRow(int index) = 0;
    virtual void ResetAxisParams(std::uint32_t axisMask) = 0;
    virtual void EmptyParamColumnWidths() = 0;
    virtual void SetModified() = 0;
    virtual void RefreshAllViews() = 0;
};

enum class ChangeAxisResult { Cancelled, Unchanged, EntriesRemoved, DataReset, Failed };

ChangeAxisResult ChangeAxis(AxisConfig& config, ChangeAxisHost& host);
