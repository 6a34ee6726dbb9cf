#pragma once
// The unit models: the model word the unit reports, its axis count and its name.
#include <QString>
#include <cstdint>
#include <span>

#include "platform/WinTypes.h"

using UnitModelCode = std::uint16_t;

struct UnitModelInfo {
    UnitModelCode code;
    int axes;
    UINT nameId;
};

std::span<const UnitModelInfo> UnitModels();
// 0 for a code outside the table, so that nothing can be downloaded to it.
int ModelAxisCount(UnitModelCode code);
// Empty for a code outside the table.
QString ModelName(UnitModelCode code);
