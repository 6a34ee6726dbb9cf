#pragma once
// The unit of position of an axis: the code the parameter block stores, the choice the parameter
// list shows, and the decimals of positions and speeds held in that unit's smallest step.
#include <array>
#include <cstdint>

#include "resources/ids.h"

enum class UnitCode : std::uint16_t {
    Pulse = 0x000,
    MicronTenth = 0x100,  // um, step 0.1
    Micron = 0x101,       // um, step 1
    Inch100k = 0x200,     // inch, step 0.00001
    Inch10k = 0x201,      // inch, step 0.0001
    DegreeTenth = 0x300,  // degree, step 0.1
    Degree = 0x301,       // degree, step 1
};

struct UnitInfo {
    int choiceIndex;
    UnitCode code;
    unsigned choiceTextId;
    unsigned unitNameId;
    int positionDecimals;
    int speedDecimals;
};

inline constexpr std::array<UnitInfo, 7> kUnitTable{{
    {0, UnitCode::Pulse, IDS_CHOICE_UNIT_PULSE, IDS_UNIT_NAME_PULSE, 0, 0},
    {1, UnitCode::MicronTenth, IDS_CHOICE_UNIT_UM_TENTH, IDS_UNIT_NAME_UM_TENTH, 1, 0},
    {2, UnitCode::Micron, IDS_CHOICE_UNIT_UM, IDS_UNIT_NAME_UM, 0, 0},
    {3, UnitCode::Inch100k, IDS_CHOICE_UNIT_INCH_100K, IDS_UNIT_NAME_INCH_100K, 5, 3},
    {4, UnitCode::Inch10k, IDS_CHOICE_UNIT_INCH_10K, IDS_UNIT_NAME_INCH_10K, 4, 3},
    {5, UnitCode::DegreeTenth, IDS_CHOICE_UNIT_DEGREE_TENTH, IDS_UNIT_NAME_DEGREE_TENTH, 1, 3},
    {6, UnitCode::Degree, IDS_CHOICE_UNIT_DEGREE, IDS_UNIT_NAME_DEGREE, 0, 3},
}};

inline constexpr int kUnitChoiceCount = static_cast<int>(kUnitTable.size());

// The table entry of a stored code; none for a code the unit does not know.
constexpr const UnitInfo* FindUnitInfo(std::uint32_t storedCode) {
    for (const UnitInfo& info : kUnitTable)
        if (static_cast<std::uint32_t>(info.code) == storedCode) return &info;
    return nullptr;
}

constexpr const UnitInfo* UnitInfoAtChoice(int choiceIndex) {
    if (choiceIndex < 0 || choiceIndex >= kUnitChoiceCount) return nullptr;
    return &kUnitTable[static_cast<std::size_t>(choiceIndex)];
}

// An unknown stored code reads as choice 0 and has no decimals.
constexpr int UnitChoiceIndex(std::uint32_t storedCode) {
    const UnitInfo* info = FindUnitInfo(storedCode);
    return info ? info->choiceIndex : 0;
}

constexpr int UnitPositionDecimals(std::uint32_t storedCode) {
    const UnitInfo* info = FindUnitInfo(storedCode);
    return info ? info->positionDecimals : 0;
}

constexpr int UnitSpeedDecimals(std::uint32_t storedCode) {
    const UnitInfo* info = FindUnitInfo(storedCode);
    return info ? info->speedDecimals : 0;
}

constexpr bool IsInchUnit(std::uint32_t storedCode) {
    return storedCode == static_cast<std::uint32_t>(UnitCode::Inch100k) ||
           storedCode == static_cast<std::uint32_t>(UnitCode::Inch10k);
}

constexpr bool IsDegreeUnit(std::uint32_t storedCode) {
    return storedCode == static_cast<std::uint32_t>(UnitCode::DegreeTenth) ||
           storedCode == static_cast<std::uint32_t>(UnitCode::Degree);
}

constexpr bool IsMicronUnit(std::uint32_t storedCode) {
    return storedCode == static_cast<std::uint32_t>(UnitCode::MicronTenth) ||
           storedCode == static_cast<std::uint32_t>(UnitCode::Micron);
}
