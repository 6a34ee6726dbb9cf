#pragma once
// The project the benchmarks work on: eight independent axes, a unit each, and 600 valid rows
// that differ from line to line, a comment on every fourth.
#include <string>

#include "model/AxisConfig.h"
#include "model/ParamBlock.h"
#include "model/PosData.h"
#include "model/UnitCode.h"
#include "document/VelmoraDoc.h"

namespace bench {

inline constexpr UnitCode kUnits[kMaxAxes] = {UnitCode::Pulse,    UnitCode::MicronTenth, UnitCode::Micron,
                                              UnitCode::Inch100k, UnitCode::Inch10k,     UnitCode::DegreeTenth,
                                              UnitCode::Degree,   UnitCode::Pulse};

inline void FillEightAxisProject(CVelmoraDoc& doc) {
    doc.OnNewDocument();
    doc.m_axisConfig.Clear();
    for (int k = 0; k < kMaxAxes; ++k) {
        doc.m_axisConfig.m_entries[std::size_t(k)] = MakeIndependentEntry(k);
        ParamBlock block = *doc.m_params.GetBlock(k);
        block.SetU16(0, std::uint16_t(kUnits[k]));
        doc.m_params.SetBlock(k, block);
    }
    doc.m_axisConfig.m_nCount = kMaxAxes;
    for (int i = 0; i < kPosRowCount; ++i) {
        CPosData& r = *doc.GetRow(i);
        for (int k = 0; k < kMaxAxes; ++k) {
            // The last table must end its run: C or P there is an error.
            r.SetControlMethod(k, i == kPosRowCount - 1 ? 0 : std::uint8_t(i % 3));
            r.SetAbsInc(k, std::int8_t(i % 2));
            r.SetMovement(k, (i * 7919LL - 2000000) * (k + 1));
            r.SetAccelTime(k, std::uint32_t(i * 13 % 10001));
            r.SetSpeed(k, 1 + i * 4099LL % 32767000);
            if (i % 4 == 0)
                r.SetComment(k, "Table " + std::to_string(i + 1) + ", pick and place");
        }
    }
}

}  // namespace bench
