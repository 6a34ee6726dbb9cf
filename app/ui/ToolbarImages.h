#pragma once
// The toolbar's button images (16 x 15), drawn rather than shipped so that they stay sharp at any
// device pixel ratio.
#include <QIcon>

#include "platform/WinTypes.h"

inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;

// The image of a toolbar command; a null icon for a command without one.
QIcon ToolbarIcon(UINT commandId);
