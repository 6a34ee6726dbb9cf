/*
 * Writes an axis's current value into one table row of the document. All checks run before
 * anything is changed, so a refusal leaves the project as it was. The edit is made on a copy of
 * the row, which SetRecord then copies back while refreshing the views.
 */
#include "document/TeachTable.h"

#include <algorithm>
#include <vector>

#include "document/VelmoraDoc.h"
#include "model/PosData.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr std::int8_t kAbsolute = 1;

// The members of the entry holding the axis, ascending; empty when no entry holds it.
std::vector<AxisIndex> EntryMembers(const AxisConfig& config, AxisIndex axis) {
    std::vector<AxisIndex> members;
    if (axis < 0 || axis >= kMaxAxes)
        return members;
    // The clamp keeps a count outside the array's range from indexing past m_entries.
    const int count = std::clamp(config.m_nCount, 0, kMaxEntries);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t mask = EntryMask(config.m_entries[std::size_t(i)]);
        if (!(mask >> axis & 1))
            continue;
        for (AxisIndex k = 0; k < kMaxAxes; ++k)
            if (mask >> k & 1)
                members.push_back(k);
        break;
    }
    return members;
}

bool SameUnit(const CVelmoraDoc& doc, const std::vector<AxisIndex>& members) {
    // An empty list never reaches front() and counts as one unit.
    for (const AxisIndex k : members)
        if (doc.m_params.GetUnitCode(k) != doc.m_params.GetUnitCode(members.front()))
            return false;
    return true;
}

}  // namespace

TeachResult TeachTable(CVelmoraDoc& doc, AxisIndex axis, int tableNo, std::int32_t currentValue) {
    const std::vector<AxisIndex> members = EntryMembers(doc.m_axisConfig, axis);
    if (members.empty())
        return TeachResult::AxisNotUsed;
    const int index = tableNo - 1;
    const CPosData* row = doc.GetRow(index);
    if (!row) {
        ShowMessage(Resources::LoadString(IDS_TEACH_NO_ROW).arg(tableNo).arg(doc.GetRowCount()), MB_OK);
        return TeachResult::NoSuchRow;
    }
    if (!SameUnit(doc, members)) {
        ShowMessageId(IDS_TEACH_MIXED_UNITS, MB_OK);
        return TeachResult::MixedUnits;
    }
    CPosData taught;
    taught.Copy(*row);
    // Every member turns absolute, but only the taught axis gets a new amount; the others keep
    // theirs.
    for (const AxisIndex k : members)
        taught.SetAbsInc(k, kAbsolute);
    taught.SetMovement(axis, std::int64_t(currentValue));
    doc.SetRecord(index, &taught);
    // SetRecord refreshes the views but does not mark the document as changed.
    doc.SetModifiedFlag();
    return TeachResult::Taught;
}
