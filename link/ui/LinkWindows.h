#pragma once
// The unit link's windows as widgets, for a link the program shows.
#include "link/UnitLinkWindows.h"

UnitLinkWindows WidgetLinkWindows(LinkDialogProvider* libraryDialogs);
