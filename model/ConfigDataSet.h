#pragma once
// A complete configuration outside the document: what the project reader, the upload and
// verification fill before anything reaches the document.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/AxisConfig.h"
#include "model/ParamSet.h"
#include "model/PosData.h"

using PosList = std::vector<std::unique_ptr<CPosData>>;

struct ConfigDataSet {
    // Created fresh: no entries, fresh parameter blocks, no rows, no widths.
    AxisConfig m_axisConfig;
    CParamSet m_params;
    PosList m_posList;
    std::vector<std::uint16_t> m_columnWidths;
    // Rows of a table replaced before, whose comments' storage a reader fills again instead of
    // allocating; never part of the configuration.
    PosList m_spareRows;
};
