#include "model/UnitModel.h"

#include <array>

#include "platform/Resources.h"

namespace {

constexpr std::array<UnitModelInfo, 10> kModels{{
    {0x1420, 2, 23033},
    {0x1421, 4, 23034},
    {0x1422, 8, 23035},
    {0x1423, 2, 23039},
    {0x1424, 4, 23040},
    {0x1425, 2, 23041},
    {0x1426, 4, 23042},
    {0x3400, 2, 23036},
    {0x3401, 4, 23037},
    {0x3402, 8, 23038},
}};

const UnitModelInfo* find(UnitModelCode code) {
    for (const UnitModelInfo& m : kModels)
        if (m.code == code)
            return &m;
    return nullptr;
}

}  // namespace

std::span<const UnitModelInfo> UnitModels() { return kModels; }

int ModelAxisCount(UnitModelCode code) {
    const UnitModelInfo* m = find(code);
    return m ? m->axes : 0;
}

QString ModelName(UnitModelCode code) {
    const UnitModelInfo* m = find(code);
    return m ? Resources::LoadString(m->nameId) : QString();
}
