#pragma once
// The main window's placement record and its values in the "WindowPlacement" section.
#include <QList>
#include <QRect>

#include "platform/WinTypes.h"

inline constexpr UINT SW_SHOWNORMAL = 1;
inline constexpr UINT SW_SHOWMINIMIZED = 2;
inline constexpr UINT SW_SHOWMAXIMIZED = 3;
inline constexpr UINT SW_SHOW = 5;

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct POINT {
    int x = 0;
    int y = 0;
};

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// 80 % of the desktop's width and height, centred on it.
RECT DefaultNormalRect(const QRect& desktop);

// True when enough of the rectangle lies on one of the screens' available areas for the user to
// reach it: at least 64 by 32 pixels of it, or all of a smaller one.
bool IsReachableOnScreens(const RECT& rc, const QList<QRect>& screens);

// Fills the record from the profile, with defaults for absent values; false (and a zeroed record
// of the right size) when the application key cannot be opened. A stored rectangle that no screen
// shows (a monitor unplugged since) gives way to the default one; an empty list of screens
// checks nothing.
bool ReadWindowPlacement(WINDOWPLACEMENT& placement, const QRect& desktop, const QList<QRect>& screens = {});
// Writes all ten values; false when the application key cannot be opened.
bool WriteWindowPlacement(const WINDOWPLACEMENT& placement);
