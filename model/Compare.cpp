/*
 * Compares axis entries, parameters and rows with another copy of the project, in that order, and
 * returns the bit of the first stage that differs, or 0. A later stage runs only once the earlier
 * ones agree, so one call reports one difference at most. The two text functions supply the lines
 * that present the outcome.
 */
#include "model/Compare.h"

#include "platform/Resources.h"
#include "resources/ids.h"

bool AxisInfoDiffers(const AxisConfig& mine, const AxisConfig& other) {
    const int used = GetUsedAxisCount(mine);
    if (used != GetUsedAxisCount(other))
        return true;
    for (int n = 0; n < used; ++n)
        if (GetUsedAxis(mine, n) != GetUsedAxis(other, n))
            return true;
    // The count is capped at kMaxEntries so that a larger m_nCount cannot index past the entry
    // arrays.
    for (int i = 0; i < std::min(mine.m_nCount, kMaxEntries); ++i)
        if (mine.m_entries[std::size_t(i)] != other.m_entries[std::size_t(i)])
            return true;
    return false;
}

namespace {

bool paramsDiffer(const CParamSet& mine, const CParamSet& other) {
    for (int param = 0; param < mine.GetParamCount(); ++param)
        for (int axis = 0; axis < CParamSet::kAxisCount; ++axis)
            if (mine.GetParamValue(param, axis) != other.GetParamValue(param, axis))
                return true;
    return false;
}

bool rowsDiffer(const PosList& mine, const PosList& other, bool compareComments) {
    // This must come before the loop, which indexes other by mine's positions: with 3 rows here
    // and 2 there, other[2] would be out of range.
    if (other.size() < mine.size())
        return true;
    for (std::size_t i = 0; i < mine.size(); ++i)
        for (int k = 0; k < kPosSlotCount; ++k)
            if (mine[i]->Slots()[std::size_t(k)] != other[i]->Slots()[std::size_t(k)] ||
                (compareComments && mine[i]->GetComment(k) != other[i]->GetComment(k)))
                return true;
    return false;
}

}  // namespace

int CompareWith(const AxisConfig& axisConfig, const CParamSet& params, const PosList& rows,
                const ConfigDataSet& other, bool compareComments) {
    if (AxisInfoDiffers(axisConfig, other.m_axisConfig))
        return kVerifyAxisDiffers;
    if (paramsDiffer(params, other.m_params))
        return kVerifyParamsDiffer;
    if (rowsDiffer(rows, other.m_posList, compareComments))
        return kVerifyPositioningDiffers;
    return 0;
}

QString VerifyLineText(int line) {
    // The table has one text more than there are stages, so index 3 is valid too; hence the <= in
    // the range test.
    static constexpr UINT kLineIds[kVerifyStageCount + 1] = {IDS_VERIFY_LINE_AXES, IDS_VERIFY_LINE_PARAMS,
                                                             IDS_VERIFY_LINE_POSITIONS, IDS_VERIFY_RESULT_CAPTION};
    return line >= 0 && line <= kVerifyStageCount ? Resources::LoadString(kLineIds[line]) : QString();
}

QString VerifyResultLine(const QString& lineText, bool agree) {
    // Only the first separator counts: "A - B - C" keeps just "A", and a line without a separator
    // is kept whole.
    const qsizetype dash = lineText.indexOf(QStringLiteral(" - "));
    return (dash < 0 ? lineText : lineText.left(dash)) + QStringLiteral(" - ") +
           Resources::LoadString(agree ? IDS_VERIFY_AGREE : IDS_VERIFY_DISAGREE);
}
