#pragma once
// Control IDs of the axis and group setup dialogs (resource, string and cursor IDs are in
// resources/ids.h).
#include "resources/ids.h"

// "Setting used axis": check box of axis k + 1 is 2000 + k.
inline constexpr int IDC_USED_AXIS_FIRST = 2000;
inline constexpr int IDC_USED_AXIS_PROMPT = 2010;
// "interpolation group settings"
inline constexpr int IDC_GROUP_INDEPENDENT = 2051;
inline constexpr int IDC_GROUP_SEPARATOR = 2052;
inline constexpr int IDC_GROUP_CHANGE = 2053;
inline constexpr int IDC_GROUP_LABEL_A = 2054;  // A to D: 2054 to 2057
// "Change group": Independent 2058, groups A to D 2059 to 2062.
inline constexpr int IDC_CHANGE_GROUP_INDEPENDENT = 2058;
inline constexpr int IDC_CHANGE_GROUP_A = 2059;
