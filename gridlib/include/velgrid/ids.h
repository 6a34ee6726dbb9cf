#pragma once
// Numeric IDs of the grid library: child windows, controls, commands and resources.

// Child windows of the grid view and its in-place controls.
inline constexpr int IDC_LINE_HEADER = 30001;
inline constexpr int IDC_COLUMN_HEADER = 30002;
inline constexpr int IDC_SHEET_TAB = 30003;
inline constexpr int IDC_COMBO_CELL = 1002;
inline constexpr int IDC_CELL_EDIT = 1003;
// The sheet tab window's scroll buttons.
inline constexpr int IDC_TAB_FIRST = 1017;
inline constexpr int IDC_TAB_PREV = 1018;
inline constexpr int IDC_TAB_NEXT = 1019;
inline constexpr int IDC_TAB_LAST = 1020;

// Edit commands.
inline constexpr unsigned ID_EDIT_CLEAR = 57632;
inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_FIND = 57636;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_EDIT_REPLACE = 57641;
inline constexpr unsigned ID_EDIT_UNDO = 57643;

// Resources: the grid's context menu, the column resize cursor and the tab scroll images.
inline constexpr int IDR_GRID_CONTEXT_MENU = 104;
inline constexpr int IDC_RESIZE_COLUMN = 130;
inline constexpr int IDB_TAB_SCROLL = 139;
// Texts of the context menu's items (menu 104, items in order).
inline constexpr unsigned IDS_MENU104_UNDO = 10401;
inline constexpr unsigned IDS_MENU104_CUT = 10402;
inline constexpr unsigned IDS_MENU104_COPY = 10403;
inline constexpr unsigned IDS_MENU104_PASTE = 10404;
inline constexpr unsigned IDS_MENU104_FIND = 10405;
inline constexpr unsigned IDS_MENU104_REPLACE = 10406;
