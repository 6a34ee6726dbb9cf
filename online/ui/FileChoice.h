#pragma once
// The file chooser of the online windows' Save and Load buttons, through the modal seam: a file
// to read must exist, one to write asks before it replaces another.
#include <QString>

#include "platform/WinTypes.h"

// True with path set when the user chose a file; filterId names the resources' filter.
bool AskFileName(UINT filterId, const QString& defaultExt, bool open, QString& path);
