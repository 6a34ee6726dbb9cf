#pragma once
// String IDs that the framework services load from the program's table.
#include "platform/WinTypes.h"

// The reason given for a path that names a folder, a pipe or a device instead of a file.
inline constexpr UINT IDS_FILE_NOT_REGULAR = 29010;
