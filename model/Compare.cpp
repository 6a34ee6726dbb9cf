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

bool slotDiffers(const PosSlot& a, const PosSlot& b) {
    return a.m_controlMethod != b.m_controlMethod || a.m_jumpTableNo != b.m_jumpTableNo ||
           a.m_interpolation != b.m_interpolation || a.m_absInc != b.m_absInc || a.m_movement != b.m_movement ||
           a.m_auxPoint != b.m_auxPoint || a.m_accelPattern != b.m_accelPattern || a.m_accelTime != b.m_accelTime ||
           a.m_decelTime != b.m_decelTime || a.m_speed != b.m_speed || a.m_dwellTime != b.m_dwellTime ||
           a.m_auxCode != b.m_auxCode;
}

bool rowsDiffer(const PosList& mine, const PosList& other, bool compareComments) {
    if (other.size() < mine.size())
        return true;
    for (std::size_t i = 0; i < mine.size(); ++i)
        for (int k = 0; k < kPosSlotCount; ++k)
            if (slotDiffers(mine[i]->Slots()[std::size_t(k)], other[i]->Slots()[std::size_t(k)]) ||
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
    static constexpr UINT kLineIds[kVerifyStageCount + 1] = {IDS_VERIFY_LINE_AXES, IDS_VERIFY_LINE_PARAMS,
                                                             IDS_VERIFY_LINE_POSITIONS, IDS_VERIFY_RESULT_CAPTION};
    return line >= 0 && line <= kVerifyStageCount ? Resources::LoadString(kLineIds[line]) : QString();
}

QString VerifyResultLine(const QString& lineText, bool agree) {
    const qsizetype dash = lineText.indexOf(QStringLiteral(" - "));
    return (dash < 0 ? lineText : lineText.left(dash)) + QStringLiteral(" - ") +
           Resources::LoadString(agree ? IDS_VERIFY_AGREE : IDS_VERIFY_DISAGREE);
}
