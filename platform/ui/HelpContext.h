#pragma once
// The help context of a window: what F1 opens while that window (or one of its children) is
// active. Dialogs name theirs once; the program's F1 reads it.
#include "platform/WinTypes.h"

class QWidget;

void SetHelpContext(QWidget* window, UINT contextId);
// The context of widget or of the nearest of its parents that has one; 0 when none has.
UINT HelpContextOf(const QWidget* widget);
