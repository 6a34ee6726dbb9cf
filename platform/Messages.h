#pragma once
// Message boxes with the program's caption, through the modal seam.
#include <QString>

#include "platform/WinTypes.h"

int ShowMessage(const QString& text, UINT flags = MB_OK);
int ShowMessageId(UINT stringId, UINT flags = MB_OK);
