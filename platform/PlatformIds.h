#pragma once
// String IDs that the framework services load from the program's table.
#include "platform/WinTypes.h"

// The reason given for a path that names a folder, a pipe or a device instead of a file.
inline constexpr UINT IDS_FILE_NOT_REGULAR = 29010;

// The document's questions and reports on its file.
inline constexpr UINT IDS_ASK_TO_SAVE = 42700;
inline constexpr UINT IDS_FILE_NOT_WRITTEN = 42701;
inline constexpr UINT IDS_FILE_NOT_OPENED = 42702;
inline constexpr UINT IDS_FILE_NOT_READ = 42703;
inline constexpr UINT IDS_FILE_UNNAMED = 42704;
