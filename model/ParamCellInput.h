#pragma once
// A parameter's cell text taken as the parameter grid takes what is typed into it: a choice by
// its whole text, a number in the axis's unit within its range; cells that are shown only take
// nothing but what they show.
#include <QString>

#include "platform/WinTypes.h"

class CParamSet;

// 0 when the value was stored (or a shown-only cell was left as it shows), else the string ID
// of the reason; reasonArg is set for a reason with a %1.
UINT TypeParamCell(CParamSet& params, int param, int axis, const QString& text, QString& reasonArg);
