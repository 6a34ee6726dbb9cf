/*
 * Looks unit models up by code in one fixed table; the lookups by code turn a miss into 0 axes or
 * an empty name.
 */
#include "model/UnitModel.h"

#include <array>

#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// The size must match the rows: with one row fewer, a zeroed last entry would remain and code 0
// would find it.
constexpr std::array<UnitModelInfo, 10> kModels{{
    {0x1420, 2, IDS_MODEL_ORB_N2},
    {0x1421, 4, IDS_MODEL_ORB_N4},
    {0x1422, 8, IDS_MODEL_ORB_N8},
    {0x1423, 2, IDS_MODEL_ORB_INTERP_TR2},
    {0x1424, 4, IDS_MODEL_ORB_INTERP_TR4},
    {0x1425, 2, IDS_MODEL_ORB_INTERP_LD2},
    {0x1426, 4, IDS_MODEL_ORB_INTERP_LD4},
    {0x3400, 2, IDS_MODEL_LYR_N2},
    {0x3401, 4, IDS_MODEL_LYR_N4},
    {0x3402, 8, IDS_MODEL_LYR_N8},
}};

const UnitModelInfo* find(UnitModelCode code) {
    for (const UnitModelInfo& m : kModels)
        if (m.code == code)
            return &m;
    return nullptr;
}

}  // namespace

// The span views the static table, so it stays valid while the program runs.
std::span<const UnitModelInfo> UnitModels() { return kModels; }

int ModelAxisCount(UnitModelCode code) {
    const UnitModelInfo* m = find(code);
    return m ? m->axes : 0;
}

QString ModelName(UnitModelCode code) {
    const UnitModelInfo* m = find(code);
    return m ? Resources::LoadString(m->nameId) : QString();
}
