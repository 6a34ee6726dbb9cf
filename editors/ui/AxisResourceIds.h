#pragma once
// Resource, control and message IDs of the axis and group setup dialogs.
#include "platform/WinTypes.h"

inline constexpr int IDD_USED_AXIS = 201;
inline constexpr int IDD_CHANGE_GROUP = 202;
inline constexpr int IDD_GROUP_SETTINGS = 203;

inline constexpr int IDC_CURSOR_DROP_ALLOWED = 301;
inline constexpr int IDC_CURSOR_DROP_REFUSED = 302;
inline constexpr int IDI_AXIS_USED = 333;
inline constexpr int IDI_AXIS_UNUSED = 334;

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

// Messages of these dialogs.
inline constexpr UINT IDS_CHOOSE_USED_AXIS = 20510;       // "Choose any one as a used axis."
inline constexpr UINT IDS_CHOOSE_INIT_AXIS = 20511;       // "Choose the one to initialize."
inline constexpr UINT IDS_GROUP_FULL = 20512;             // "You cannot choose this group.\n..."
inline constexpr UINT IDS_INIT_AXIS_CAPTION = 20513;      // "Choose the initialized axis"
inline constexpr UINT IDS_INIT_AXIS_PROMPT = 20514;       // "Choose the axis to initialize."
