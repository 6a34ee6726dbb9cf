#pragma once
// The record the find and replace dialog sends its view: the view searches, replaces and moves
// its cursor, and writes what it found back into the same record.
#include <list>
#include <string>

#include "platform/WinTypes.h"
#include "velgrid/GridTypes.h"
#include "velgrid/Notify.h"

// Code of the search request, and of the notice that the dialog narrowed the search to one
// column (idFrom is that column).
inline constexpr int FRN_FIND = -100;
inline constexpr int FRN_COLUMN = 1;

// Flag bits; the upper half is the action.
inline constexpr DWORD FR_WHOLE_CELLS = 0x0001;
inline constexpr DWORD FR_MATCH_CASE = 0x0002;
inline constexpr DWORD FR_ACTION_FIND_NEXT = 0;
inline constexpr DWORD FR_ACTION_REPLACE = 1;
inline constexpr DWORD FR_ACTION_REPLACE_ALL = 2;

constexpr DWORD FindAction(DWORD flags) { return flags >> 16; }
constexpr DWORD FindFlags(DWORD options, DWORD action) { return (options & 0xFFFF) | (action << 16); }

struct NMFINDREPLACE {
    NMHDR hdr;
    int line = -1;
    int column = -1;
    const char* replaceText = nullptr;
    const char* findText = nullptr;
    DWORD flags = 0;
    int matchStart = -1;
    int matchEnd = -1;
    CRect* area = nullptr;
};

// Histories and other text lists, most recent first.
using CStringList = std::list<std::string>;

// How many entries a find or replace history keeps.
inline constexpr int kHistoryMax = 20;
