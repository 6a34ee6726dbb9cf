#pragma once
// Example projects for the round trips through CSV files, JSON and comparisons: the axis
// configurations of the positioning view's tests and a wider one, each with units of its own and
// every value a CSV file shows set to something other than its default.
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "model/SheetBuilder.h"
#include "model/UnitCode.h"

namespace example {

struct ExampleConfig {
    const char* name;
    std::vector<AxisEntry> entries;
    // The unit of each axis 1..8 (group members alike).
    std::vector<UnitCode> units;
};

inline std::vector<ExampleConfig> ExampleConfigs() {
    using U = UnitCode;
    const std::vector<U> pulse(8, U::Pulse);
    return {
        {"Axis1", {MakeIndependentEntry(0)}, pulse},
        {"GroupAWithAxis3",
         {MakeGroupEntry(1, 2, 0x3), MakeIndependentEntry(2)},
         {U::MicronTenth, U::MicronTenth, U::Inch100k, U::Pulse, U::Pulse, U::Pulse, U::Pulse, U::Pulse}},
        {"GroupA123", {MakeGroupEntry(1, 3, 0x7)}, std::vector<U>(8, U::DegreeTenth)},
        {"TwoGroupsTwoAxes",
         {MakeGroupEntry(1, 2, 0x3), MakeGroupEntry(2, 3, 0x38), MakeIndependentEntry(2), MakeIndependentEntry(7)},
         {U::Pulse, U::Pulse, U::Degree, U::Inch10k, U::Inch10k, U::Inch10k, U::Pulse, U::Micron}},
    };
}

inline void SetConfig(CVelmoraDoc& doc, const ExampleConfig& config) {
    doc.m_axisConfig = AxisConfig();
    for (std::size_t i = 0; i < config.entries.size(); ++i)
        doc.m_axisConfig.m_entries[i] = config.entries[i];
    doc.m_axisConfig.m_nCount = int(config.entries.size());
}

// A value within the parameter's range that is not its default.
inline void SetSomeParams(CParamSet& params, int axis) {
    for (const int param : {int(ParamAuxOutputOnTime), int(ParamCompletionWidth), int(ParamSoftLimitUpper),
                            int(ParamJogTargetSpeed), int(ParamHomeAccelTime)}) {
        std::int64_t min = 0, max = -1;
        params.GetParamRange(param, axis, min, max);
        params.SetParamValue(param, axis, std::int32_t(std::min(max, min + 11 * (axis + 1) + 3)));
    }
    params.SetParamValue(ParamRotationDirection, axis, axis % 2);
    if (axis % 3 == 0) {
        // Without a limit switch its connection can be chosen.
        params.SetParamValue(ParamLimitSwitch, axis, 0);
        params.SetParamValue(ParamLimitSwitchConnection, axis, 1);
    }
}

inline void SetParams(CVelmoraDoc& doc, const ExampleConfig& config) {
    // Only the used axes: a CSV file has no column for the others.
    for (int axis = 0; axis < kMaxAxes; ++axis) {
        if (!doc.IsAxisUsed(axis))
            continue;
        ParamBlock block = *doc.m_params.GetBlock(axis);
        block.SetU16(0, std::uint16_t(config.units[std::size_t(axis)]));
        doc.m_params.SetBlock(axis, block);
        SetSomeParams(doc.m_params, axis);
    }
}

inline std::uint8_t InterpolationFor(int axes, int row) {
    static const std::uint8_t two[] = {0x00, 0x01, 0x10, 0x11, 0x20};
    static const std::uint8_t three[] = {0x00, 0x01, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x60, 0x61, 0x62};
    return axes == 2 ? two[row % 5] : three[row % 11];
}

// The fields a sheet shows, as the grid stores them: shared fields in every member's slot,
// speed, dwell, code and comment in the first member's.
inline void SetRow(CPosData& row, AxisEntry word, int r) {
    AxisIndex members[kMaxGroupAxes];
    const int n = RowMembers(word, members);
    for (int i = 0; i < n; ++i) {
        PosSlot& s = row.Slots()[std::size_t(members[i])];
        s.m_controlMethod = std::uint8_t(r % 3);
        s.m_interpolation = n > 1 ? InterpolationFor(n, r) : 0;
        s.m_absInc = std::int8_t(r % 2);
        s.m_accelPattern = std::uint8_t((r / 2) % 2);
        s.m_accelTime = std::uint32_t(100 + r);
        s.m_decelTime = std::uint32_t(200 + r);
        s.m_movement = (std::int64_t(r) * 1234 - 50000) * (i + 1);
        if (n > 1)
            s.m_auxPoint = std::int64_t(r) * 7 - 300;
    }
    PosSlot& first = row.Slots()[std::size_t(members[0])];
    first.m_speed = 1000 + std::int64_t(r) * 10;
    first.m_dwellTime = std::uint32_t(r);
    first.m_auxCode = std::uint32_t(r % 5);
    row.SetComment(members[0], r % 50 == 0 ? "a, \"b\"" : r % 50 == 1 ? "\xE4\xBD\x8D\xE7\xBD\xAE 7" : "");
}

inline void SetRows(CVelmoraDoc& doc) {
    for (const AxisEntry word : PositionTablesOf(doc.m_axisConfig).words)
        for (int r = 0; r < doc.GetRowCount(); ++r)
            SetRow(*doc.GetRow(r), word, r);
}

// A new project of the configuration with its defaults; Fill gives it the example's values.
inline void MakeNew(CVelmoraDoc& doc, const ExampleConfig& config) {
    doc.OnNewDocument();
    SetConfig(doc, config);
}

inline void MakeFilled(CVelmoraDoc& doc, const ExampleConfig& config) {
    MakeNew(doc, config);
    SetParams(doc, config);
    SetRows(doc);
    doc.SetCreator("maker");
    doc.SetComment("line 1 of the plant");
}

}  // namespace example
