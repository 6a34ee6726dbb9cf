#pragma once
// Numeric IDs of the grid library: its strings, resources, child windows and the controls of
// its find and replace dialog, and the framework's edit commands that its views handle.
#include "platform/WinTypes.h"

// Find and replace dialog texts (dialog 102)
inline constexpr UINT IDS_FIND_WHAT_LABEL     = 10201;
inline constexpr UINT IDS_REPLACE_WITH_LABEL  = 10202;
inline constexpr UINT IDS_FIND_COLUMN_LABEL   = 10203;
inline constexpr UINT IDS_MATCH_CASE          = 10204;
inline constexpr UINT IDS_WHOLE_CELLS         = 10205;
inline constexpr UINT IDS_FIND_NEXT_BUTTON    = 10206;
inline constexpr UINT IDS_FIND_CLOSE_BUTTON   = 10207;
inline constexpr UINT IDS_REPLACE_BUTTON      = 10208;
inline constexpr UINT IDS_REPLACE_ALL_BUTTON  = 10209;

// Strings (gridlib/strings/en.tsv): find and replace captions and messages, paste messages
inline constexpr UINT IDS_FIND_CAPTION         = 30004;
inline constexpr UINT IDS_REPLACE_CAPTION      = 30005;
inline constexpr UINT IDS_ALL_COLUMNS          = 30006;
inline constexpr UINT IDS_FIND_NO_MORE         = 30007;
inline constexpr UINT IDS_PASTE_REFUSED        = 30008;
inline constexpr UINT IDS_PASTE_SHAPE_DIFFERS  = 30009;
inline constexpr UINT IDS_PASTE_FORMAT_DIFFERS = 30010;
inline constexpr UINT IDS_PASTE_INVALID_CHARS  = 30011;
inline constexpr UINT IDS_REPLACE_ONE_COLUMN   = 30012;
inline constexpr UINT IDS_FIND_ONE_COLUMN      = 30013;

// Edit commands of the framework; the bits of the edit-functions mask stand for them
inline constexpr UINT ID_EDIT_CLEAR   = 57632;
inline constexpr UINT ID_EDIT_COPY    = 57634;
inline constexpr UINT ID_EDIT_CUT     = 57635;
inline constexpr UINT ID_EDIT_FIND    = 57636;
inline constexpr UINT ID_EDIT_PASTE   = 57637;
inline constexpr UINT ID_EDIT_REPLACE = 57641;
inline constexpr UINT ID_EDIT_UNDO    = 57643;

// Resources: find and replace dialog, context menu, images and cursors
inline constexpr UINT IDD_FIND_REPLACE         = 102;
inline constexpr UINT IDB_BAR_BUTTONS          = 103;
inline constexpr UINT IDR_GRID_CONTEXT_MENU    = 104;
inline constexpr UINT IDC_CURSOR_RESIZE_COLUMN = 130;
inline constexpr UINT IDB_TAB_SCROLL           = 139;

// Split-bar cursors of the framework, looked up through the resource chain by the docking bar
inline constexpr UINT IDC_CURSOR_SPLIT_VERT_DOCKED = 30980;
inline constexpr UINT IDC_CURSOR_SPLIT_HORZ_DOCKED = 30981;

// Controls of the find and replace dialog
inline constexpr UINT IDC_FIND_NEXT          = 1004;
inline constexpr UINT IDC_FIND_WHAT          = 1005;
inline constexpr UINT IDC_REPLACE_WITH_LABEL = 1006;
inline constexpr UINT IDC_REPLACE_WITH       = 1007;
inline constexpr UINT IDC_REPLACE            = 1008;
inline constexpr UINT IDC_REPLACE_ALL        = 1009;
inline constexpr UINT IDC_FIND_COLUMN        = 1010;
inline constexpr UINT IDC_MATCH_CASE         = 1011;
inline constexpr UINT IDC_WHOLE_CELLS        = 1012;

// Child windows of the grid view and its in-place controls
inline constexpr UINT IDC_COMBO_CELL    = 1002;
inline constexpr UINT IDC_CELL_EDIT     = 1003;
inline constexpr UINT IDC_LINE_HEADER   = 30001;
inline constexpr UINT IDC_COLUMN_HEADER = 30002;
inline constexpr UINT IDC_SHEET_TAB     = 30003;

// Scroll buttons of the sheet tab window
inline constexpr UINT IDC_TAB_FIRST = 1017;
inline constexpr UINT IDC_TAB_PREV  = 1018;
inline constexpr UINT IDC_TAB_NEXT  = 1019;
inline constexpr UINT IDC_TAB_LAST  = 1020;

// Buttons of the docking bar's caption
inline constexpr UINT IDC_BAR_CLOSE    = 1000;
inline constexpr UINT IDC_BAR_MINIMIZE = 1001;

// Texts of the context menu's items (menu 104, items in order)
inline constexpr UINT IDS_MENU104_UNDO    = 10401;
inline constexpr UINT IDS_MENU104_CUT     = 10402;
inline constexpr UINT IDS_MENU104_COPY    = 10403;
inline constexpr UINT IDS_MENU104_PASTE   = 10404;
inline constexpr UINT IDS_MENU104_FIND    = 10405;
inline constexpr UINT IDS_MENU104_REPLACE = 10406;
