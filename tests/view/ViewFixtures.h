#pragma once
// Configurations of the positioning sheets: group A of axes 1 and 2 with axis 3 independent, and
// group A of axes 1, 2 and 3.
#include <memory>

#include "model/AxisConfig.h"
#include "model/ConfigDataSet.h"
#include "model/ParamSet.h"
#include "model/PosData.h"

namespace viewtest {

inline AxisConfig GroupAWithAxis3() {
    AxisConfig config;
    config.m_entries[0] = MakeGroupEntry(1, 2, 0x3);
    config.m_entries[1] = MakeIndependentEntry(2);
    config.m_nCount = 2;
    return config;
}

inline AxisConfig GroupA123() {
    AxisConfig config;
    config.m_entries[0] = MakeGroupEntry(1, 3, 0x7);
    config.m_nCount = 1;
    return config;
}

inline PosList DefaultRows(int count = kPosRowCount) {
    PosList rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(std::make_unique<CPosData>());
    return rows;
}

inline void SetUnit(CParamSet& params, int axis, std::uint16_t unitCode) {
    ParamBlock block = *params.GetBlock(axis);
    block.SetU16(0, unitCode);
    params.SetBlock(axis, block);
}

}  // namespace viewtest
